#!/bin/bash
# Start-up of the calculator under Wine, from launch to its first shown
# window (the program's own start-up, closed once the event loop has run),
# against a bare Qt window built the same way, launched alternately in a
# virtual X server with one wineserver kept up for all; and the size of the
# shipped .exe.
# Run as partida.sh BUILD_WINDOWS_FOLDER WINE_RUNNER [times]
set -eu
pasta=$1 wine=$2 vezes=${3:-20}
calculo=$pasta/bench/windows/partida_calculo_windows.exe
base=$pasta/bench/windows/partida_base_windows.exe

# Its own X server, known by the process id it got, and its own Wine prefix
# (made once, beside the build), whose wineserver it may end: other runs on
# the machine keep theirs.
temporaria=$(mktemp -d)
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$temporaria/tela" 2>/dev/null &
servidor=$!
export WINEPREFIX=$pasta/wine-partida
trap 'wineserver -k 2>/dev/null; kill "$servidor" 2>/dev/null; rm -rf "$temporaria"' EXIT
until grep -q . "$temporaria/tela" 2>/dev/null; do
  kill -0 "$servidor" 2>/dev/null || { echo "o servidor X não começou" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=:$(head -n 1 "$temporaria/tela")
unset QT_QPA_PLATFORM
# The wineserver and Wine's own start, once, outside the figures.
"$wine" "$base" >/dev/null 2>&1
wineserver -p 60 2>/dev/null || true

tempo() {
  local t0 t1
  t0=$(date +%s%N)
  "$wine" "$1" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
mediana() { sort -n | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}'; }
: >"$pasta/partida-calculo.ms"
: >"$pasta/partida-base.ms"
for _ in $(seq "$vezes"); do
  tempo "$calculo" >>"$pasta/partida-calculo.ms"
  tempo "$base" >>"$pasta/partida-base.ms"
done
c=$(mediana <"$pasta/partida-calculo.ms") b=$(mediana <"$pasta/partida-base.ms")
echo "partida sob o Wine até a janela mostrada, mediana de $vezes: calculadora $c ms, janela Qt vazia $b ms," \
     "razão $(awk -v c="$c" -v b="$b" 'BEGIN {printf "%.2f", c / b}')"
for f in "$pasta"/packaging/windows/cronoprazometrizador-*/cronoprazometrizador.exe; do
  echo "tamanho do .exe (sem símbolos): $(stat -c %s "$f") bytes"
done
