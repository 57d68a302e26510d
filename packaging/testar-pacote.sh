#!/bin/sh
# Builds the .deb into a folder of its own and runs lintian over it; fails on
# any error or warning, and shows the explanation of every tag it finds.
set -eu
cpack="$1"
config="$2"
pasta="$3"
rm -rf "$pasta"
mkdir -p "$pasta"
"$cpack" --config "$config" -B "$pasta" >"$pasta/cpack.log" 2>&1 || { cat "$pasta/cpack.log"; exit 1; }
deb=$(ls "$pasta"/*.deb)
lintian -i --fail-on error,warning "$deb"
