#!/bin/sh
# Runs a command under a private Xvfb display of its own, and stops it after.
set -eu
numero=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numero" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null; rm -f "$numero"' EXIT INT TERM
i=0
while [ ! -s "$numero" ]; do
  i=$((i + 1))
  if [ $i -gt 100 ]; then echo "Xvfb did not start" >&2; exit 1; fi
  sleep 0.1
done
DISPLAY=":$(head -n1 "$numero")"
export DISPLAY
"$@"
