#!/bin/bash
# The window of the Windows program, under Wine in a virtual X server,
# against the Debian build's: it opens, keys give the same panels, the
# window of several convictions opens, and each screenshot has the Debian
# one's size with under 3 % of its pixels differing by more than 30 %.
# Run as comparar_janela.sh DEBIAN_PROGRAM WINDOWS_PROGRAM.exe WINE_RUNNER [FOLDER_FOR_SHOTS]
set -u
debian=$1 windows=$2 wine=$3
trabalho=${4:-$(mktemp -d)}
mkdir -p "$trabalho"
falhas=0

exec 8< <(Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>&1 2>/dev/null)
read -r -u 8 tela
export DISPLAY=:$tela
servidor=$(pgrep -n -f "Xvfb -displayfd 7")
export XDG_RUNTIME_DIR=$trabalho/xdg DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
trap 'kill "$servidor" 2>/dev/null' EXIT

# The visible window with this title (compared whole: xdotool's own search
# reads a legacy name that loses accents).
janela() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
foto() { sleep 1; import -window "$1" "$2"; }
clicar() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

# The same steps on each program: the window as it opens, after keys, and
# the window of several convictions.
passos() {
  local nome=$1 w c
  w=$(janela "Cronoprazometrizador") || { echo "FALHA: a janela não abriu ($nome)"; return 1; }
  xdotool windowfocus --sync "$w" 2>/dev/null
  foto "$w" "$trabalho/$nome-inicial.png"
  # 1, 9, 9 on the keypad and the period key: the panels the keys give.
  clicar "$w" 56 54; clicar "$w" 92 88; clicar "$w" 92 88
  foto "$w" "$trabalho/$nome-teclas.png"
  clicar "$w" 139 401
  c=$(janela "Várias condenações") || { echo "FALHA: a janela de várias condenações não abriu ($nome)"; return 1; }
  foto "$c" "$trabalho/$nome-condenacoes.png"
}

"$debian" >/dev/null 2>&1 &
p=$!
passos debian || falhas=$((falhas + 1))
kill $p 2>/dev/null; wait $p 2>/dev/null

"$wine" "$windows" >/dev/null 2>&1 &
p=$!
passos windows || falhas=$((falhas + 1))
kill $p 2>/dev/null; wait $p 2>/dev/null
WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/cronoprazometrizador-windows/wine wineserver -k 2>/dev/null

for f in inicial teclas condenacoes; do
  d=$trabalho/debian-$f.png w=$trabalho/windows-$f.png
  [ -f "$d" ] && [ -f "$w" ] || { echo "FALHA: $f: falta uma das fotos"; falhas=$((falhas + 1)); continue; }
  td=$(identify -format '%wx%h' "$d") tw=$(identify -format '%wx%h' "$w")
  if [ "$td" != "$tw" ]; then
    echo "FALHA: $f: $tw no Windows, $td no Debian"; falhas=$((falhas + 1)); continue
  fi
  diferentes=$(compare -fuzz 30% -metric AE "$d" "$w" "$trabalho/diferenca-$f.png" 2>&1 >/dev/null)
  total=$(( ${td%x*} * ${td#*x} ))
  if [ $((diferentes * 100)) -ge $((total * 3)) ]; then
    echo "FALHA: $f: $diferentes de $total pixels diferem mais de 30 %"; falhas=$((falhas + 1))
  else
    echo "ok: $f ($td, $diferentes de $total pixels diferem mais de 30 %)"
  fi
done
[ "$falhas" -eq 0 ] || { echo "Fotos em $trabalho"; exit 1; }
