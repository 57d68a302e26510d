#!/bin/sh
# Runs a command under a private Xvfb display of its own, and stops it after.
# With "--openbox" a window manager runs on the display too, so that windows
# get real frames; the command starts once it has taken over the display.
set -eu
gerente=false
if [ "${1:-}" = "--openbox" ]; then
  gerente=true
  shift
  command -v openbox >/dev/null 2>&1 || { echo "missing: openbox" >&2; exit 1; }
fi
numero=$(mktemp)
config=$(mktemp -d)
pidgerente=""
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numero" 2>/dev/null &
pid=$!
# Each step of the clean-up may fail (a process already gone) without
# stopping the rest: a display left running keeps CTest waiting on its output.
trap '[ -n "$pidgerente" ] && kill $pidgerente 2>/dev/null || true; kill $pid 2>/dev/null || true; rm -rf "$numero" "$config"' EXIT INT TERM
i=0
while [ ! -s "$numero" ]; do
  i=$((i + 1))
  if [ $i -gt 100 ]; then echo "Xvfb did not start" >&2; exit 1; fi
  sleep 0.1
done
DISPLAY=":$(head -n1 "$numero")"
export DISPLAY
if $gerente; then
  # Its own configuration folder keeps any user settings out of the test.
  XDG_CONFIG_HOME="$config" openbox --sm-disable >/dev/null 2>&1 &
  pidgerente=$!
  i=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then echo "openbox did not start" >&2; exit 1; fi
    # It has been seen to quit at once on a display just started: once more.
    if ! kill -0 $pidgerente 2>/dev/null; then
      XDG_CONFIG_HOME="$config" openbox --sm-disable >/dev/null 2>&1 &
      pidgerente=$!
    fi
    sleep 0.1
  done
fi
"$@"
