#!/bin/sh
# Printing through a real print queue: a print server of the test's own, a
# cups-pdf queue as the default printer, and the check of what comes out.
# Also the dialog with no printer at all, before the queue exists.
set -eu
teste=$1

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: starting a print server of its own needs root"
  exit 77
fi
for c in cupsd lpadmin lpstat pdfinfo pdftoppm; do
  command -v "$c" >/dev/null 2>&1 || [ -x "/usr/sbin/$c" ] || { echo "missing: $c" >&2; exit 1; }
done

servidor=""
fila="CronoTeste$$"
fila2="CronoA4Carta$$"
limpar() {
  lpadmin -x "$fila" 2>/dev/null || true
  lpadmin -x "$fila2" 2>/dev/null || true
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null || true
}
trap limpar EXIT INT TERM

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  /usr/sbin/cupsd -f &
  servidor=$!
  i=0
  until lpstat -r 2>/dev/null | grep -q "is running"; do
    i=$((i + 1))
    [ $i -gt 100 ] && { echo "cupsd did not start" >&2; exit 1; }
    sleep 0.1
  done
fi

# With no printer at all (only where this machine has none of its own).
if ! lpstat -v 2>/dev/null | grep -q .; then
  "$teste" sem_impressora
fi

lpadmin -p "$fila" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -d "$fila"
"$teste" fila_pdf

# A queue that offers only A4 and letter paper (a PostScript printer whose
# description lists just those two), writing through cups-pdf so that the
# paper it used can be read back.
lpadmin -p "$fila2" -v cups-pdf:/ -E -P "$(dirname "$0")/so-a4-carta.ppd" 2>/dev/null
lpadmin -d "$fila2"
"$teste" fila_so_a4_carta
