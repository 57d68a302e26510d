#!/bin/sh
# Runs a Windows program under Wine in the project's own Wine prefix (made
# once, beside the Windows libraries' cache), quietly, with no prompt to
# install Wine's .NET or HTML engines. Used by ctest as the cross-compiled
# tests' emulator and by the comparisons with the Debian build.
set -eu
raiz=${XDG_CACHE_HOME:-$HOME/.cache}/cronoprazometrizador-windows
export WINEPREFIX=${WINEPREFIX:-$raiz/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# The lock is the prefix's own (an installer's test makes a prefix of its own
# beside a suite's), and the services wineboot leaves running must not
# inherit it: they outlive this script and would hold it for good, every
# later program waiting on it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.trava"
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || DISPLAY= wineboot -i >/dev/null 2>&1 9>&- || true
  exec 9>&-
fi
# One wineserver for a run of many programs (a suite, a comparison): started
# by the first, it stays a while after the last ends (CRONO_WINESERVER_ESPERA
# seconds) and then ends by itself, so no run ends another's. Where one is
# running already, it serves this program too.
wineserver -p"${CRONO_WINESERVER_ESPERA:-30}" >/dev/null 2>&1 || true
# Wine keeps the host's QT_ variables (meant for the host's Qt) from Windows
# programs and hands on WINEQT_ ones as QT_: the tests' platform passes so.
for v in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$v=\"\$$v\""
done
exec wine "$@"
