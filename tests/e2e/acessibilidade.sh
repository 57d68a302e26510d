#!/bin/sh
# The program on a session bus of its own with accessibility on, read by the
# AT-SPI script. Runs inside xvfb.sh.
set -eu
programa=$1
script=$2
exec dbus-run-session -- sh -c '
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$0" &
  pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  /usr/bin/python3 "$1"
' "$programa" "$script"
