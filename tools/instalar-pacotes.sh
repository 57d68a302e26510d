#!/bin/sh
# Installs the Debian packages named in $PKGS that are not installed yet.
set -eu
falta=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || falta="$falta $p"
done
[ -z "$falta" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Faltam pacotes:$falta" >&2
  echo "Esta máquina não parece ser Debian (não há apt-get): instale-os com o gerenciador de pacotes dela." >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "Faltam pacotes:$falta" >&2
  echo "Rode como root ou instale o sudo para que eles sejam instalados." >&2
  exit 1
fi
echo "Instalando:$falta"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $falta
