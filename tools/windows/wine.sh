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
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$raiz"
  exec 9>"$raiz/wine.trava"
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || DISPLAY= wineboot -i >/dev/null 2>&1 || true
  exec 9>&-
fi
exec wine "$@"
