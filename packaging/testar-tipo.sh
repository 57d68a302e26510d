#!/bin/sh
# Builds a MIME database of the case file's type alone, as the desktop does
# after the package is installed, and checks that *.crono leads to it and
# that nothing in the description was complained about.
set -eu
update="$1"
xml="$2"
pasta="$3"
rm -rf "$pasta"
mkdir -p "$pasta/mime/packages"
cp "$xml" "$pasta/mime/packages/br.app.cronoprazometrizador.xml"
XDG_DATA_DIRS="$pasta" XDG_DATA_HOME="$pasta" "$update" "$pasta/mime" >"$pasta/saida.log" 2>&1
if [ -s "$pasta/saida.log" ]; then
  cat "$pasta/saida.log"
  exit 1
fi
grep -qx '50:application/x-cronoprazometrizador-caso:\*\.crono' "$pasta/mime/globs2"
grep -qx 'application/x-cronoprazometrizador-caso application/json' "$pasta/mime/subclasses"
echo "tipo do caso: *.crono é application/x-cronoprazometrizador-caso"
