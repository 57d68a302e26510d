#!/bin/bash
# The installer under Wine, as a person without administrator rights meets
# it, in a Wine prefix and a virtual X server of its own (both ended by what
# this script started, nothing else): installed quietly, its files (the
# .zip's own), the Start menu's shortcut, the case files' association and the
# entry of the installed programs are there; a case opened by the
# association's command opens in the window of several convictions; the
# command line from the installed folder answers as the Debian build; a newer
# version installs over it and leaves one entry; uninstalled, no file and no
# key of it is left.
# Run as testar_msi.sh DEBIAN_PROGRAM X.msi X.zip WINE_RUNNER
set -u
debian=$1 msi=$2 zip=$3 wine=$4
aqui=$(cd "$(dirname "$0")" && pwd)
wxs=$aqui/../../packaging/windows/cronoprazometrizador.wxs
trabalho=$(mktemp -d)
export WINEPREFIX=$trabalho/wine WINEDEBUG=-all
# Wine's menu builder would copy the shortcut and the association into this
# machine's own desktop menus and file types.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled:
unset QT_QPA_PLATFORM DISPLAY
servidor=
terminar() {
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
  rm -rf "$trabalho"
}
trap terminar EXIT
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }
ok() { echo "ok: $*"; }

# A registry value as Wine's reg prints it (the value's text alone), or
# nothing when the key or the value is not there.
valor() { # KEY [VALUE NAME; the default value when absent]
  local nome=(/ve)
  [ $# -gt 1 ] && nome=(/v "$2")
  "$wine" reg query "$1" "${nome[@]}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    .*    REG_[A-Z_]*    //p' | head -n 1
}
chave_existe() { "$wine" reg query "$1" >/dev/null 2>&1; }
entradas() { "$wine" uninstaller --list 2>/dev/null | tr -d '\r' | grep '|||Cronoprazometrizador$'; }
# The uninstall entry's key, in whichever hive the installer wrote it.
entrada() { # PRODUCT CODE
  local h
  for h in HKCU HKLM; do
    chave_existe "$h\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" &&
      { echo "$h\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; return; }
  done
}

# One server for the whole run: Debian's Wine ends it, and starts Wine's
# services again, after every command otherwise.
mkdir -p "$WINEPREFIX"
wineserver -p

versao=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
IFS=. read -r maior menor remendo <<<"$versao"
seguinte=$maior.$menor.$((remendo + 1))

# ---- Installed quietly, per user --------------------------------------------
"$wine" msiexec /i "$msi" /qn
s=$?
[ "$s" -eq 0 ] && ok "msiexec /i /qn (versão $versao)" || falha "msiexec /i terminou com $s"
usuario=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
perfil=$WINEPREFIX/drive_c/users/$usuario
pasta=$perfil/AppData/Local/Programs/Cronoprazometrizador
atalho="$perfil/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Cronoprazometrizador.lnk"
pasta_windows="C:\\users\\$usuario\\AppData\\Local\\Programs\\Cronoprazometrizador"

# The same files as the .zip, byte for byte, and nothing else.
mkdir -p "$trabalho/zip"
unzip -q "$zip" -d "$trabalho/zip"
portatil=$(echo "$trabalho"/zip/*)
versao_zip=${portatil##*/cronoprazometrizador-}
if [ "$(cd "$portatil" && ls)" != "$(cd "$pasta" 2>/dev/null && ls)" ]; then
  falha "arquivos instalados diferentes dos do .zip"; diff <(cd "$portatil" && ls) <(cd "$pasta" 2>/dev/null && ls)
else
  antes=$falhas
  for f in "$portatil"/*; do
    cmp -s "$f" "$pasta/$(basename "$f")" || falha "$(basename "$f") instalado difere do .zip"
  done
  [ "$falhas" -eq "$antes" ] && ok "os arquivos do .zip em %LOCALAPPDATA%\\Programs\\Cronoprazometrizador: $(cd "$pasta" && ls | tr '\n' ' ')"
fi

# The launcher is small and for the console; the program is the window's.
subsistema() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p'; }
[ "$(subsistema "$pasta/cronoprazometrizador.exe")" = "(Windows GUI)" ] || falha "o .exe não é um programa de janela"
[ "$(subsistema "$pasta/cronoprazometrizador.com")" = "(Windows CUI)" ] || falha "o .com não é um programa de console"
tam_exe=$(stat -c %s "$pasta/cronoprazometrizador.exe") tam_com=$(stat -c %s "$pasta/cronoprazometrizador.com")
if [ $((tam_com * 20)) -gt "$tam_exe" ]; then
  falha "o .com tem $tam_com bytes, mais de 1/20 do .exe ($tam_exe): leva o programa dentro"
else
  ok "o .com é um lançador de console de $tam_com bytes; o .exe, de janela, $tam_exe"
fi
# The version information is UTF-16 text in the file: "frações" there, not
# its UTF-8 bytes read as another code page.
utf16() { LC_ALL=C grep -qaP "$1" "$2"; }
for f in exe com; do
  if ! utf16 'r\x00a\x00\xe7\x00\xf5\x00e\x00s\x00 \x00d\x00e\x00 \x00p\x00e\x00n\x00a\x00' "$pasta/cronoprazometrizador.$f" ||
     utf16 'r\x00a\x00\xc3\x00\xa7\x00\xc3\x00' "$pasta/cronoprazometrizador.$f"; then
    falha "a versão do .$f não diz \"frações de pena\""
  fi
done
# The README reads right in Notepad and with "type": UTF-16 with its mark,
# Windows line ends, the text of the source with the version in.
leiame=$pasta/LEIA-ME.txt
if [ "$(head -c 2 "$leiame" | od -An -tx1 | tr -d ' ')" != "fffe" ]; then
  falha "LEIA-ME.txt não começa com a marca do UTF-16"
elif ! cmp -s <(tail -c +3 "$leiame" | iconv -f UTF-16LE -t UTF-8) \
             <(sed "s/@VERSAO@/$versao_zip/g; s/\$/\r/" "$aqui/../../packaging/windows/LEIA-ME.txt"); then
  falha "LEIA-ME.txt não é o texto da fonte em UTF-16 com fins de linha do Windows"
else
  ok "LEIA-ME.txt em UTF-16 com a marca ($(grep -c . <(iconv -f UTF-16 -t UTF-8 "$leiame")) linhas)"
fi

if [ -f "$atalho" ] && tr -d '\0' <"$atalho" | grep -aqi 'cronoprazometrizador\.exe'; then
  ok "atalho no menu Iniciar: Cronoprazometrizador.lnk"
else
  falha "falta o atalho Cronoprazometrizador.lnk no menu Iniciar"
fi

# The association, as the shell reads it.
classe=$(valor 'HKCU\Software\Classes\.crono')
comando=$(valor 'HKCU\Software\Classes\Cronoprazometrizador.Caso\shell\open\command')
icone=$(valor 'HKCU\Software\Classes\Cronoprazometrizador.Caso\DefaultIcon')
verbo=$(valor 'HKCU\Software\Classes\Cronoprazometrizador.Caso\shell\open')
[ "$classe" = "Cronoprazometrizador.Caso" ] || falha ".crono aponta para \"$classe\""
[ "$comando" = "\"$pasta_windows\\cronoprazometrizador.exe\" \"%1\"" ] || falha "o comando de abrir é \"$comando\""
[ "$icone" = "\"$pasta_windows\\cronoprazometrizador.exe\",0" ] || falha "o ícone dos casos é \"$icone\""
[ "$verbo" = "Abrir" ] || falha "o verbo de abrir se chama \"$verbo\""
ok "associação: .crono → $classe, \"$verbo\": $comando"

# One entry in the installed programs, with its name, version, publisher and
# icon.
codigo=$(entradas | cut -d'|' -f1)
if [ "$(entradas | wc -l)" -ne 1 ]; then
  falha "$(entradas | wc -l) entradas na lista de programas instalados"
else
  chave=$(entrada "$codigo")
  [ "$(valor "$chave" DisplayVersion)" = "$versao" ] || falha "a entrada diz a versão $(valor "$chave" DisplayVersion)"
  [ "$(valor "$chave" Publisher)" = "Os autores do Cronoprazometrizador" ] || falha "a entrada diz o editor $(valor "$chave" Publisher)"
  icone_entrada=$( (for h in HKCU HKLM; do "$wine" reg query "$h\\Software\\Microsoft\\Installer\\Products" /s 2>/dev/null; done) |
                   tr -d '\r' | sed -n 's/^    ProductIcon    REG_SZ    //p' | grep -i cronoprazometrizador | head -n 1)
  arquivo_icone=$(WINEDEBUG=-all winepath -u "$icone_entrada" 2>/dev/null)
  if [ -z "$icone_entrada" ] || ! cmp -s "$arquivo_icone" "$aqui/../../packaging/windows/cronoprazometrizador.ico"; then
    falha "a entrada não tem o ícone do programa ($icone_entrada)"
  fi
  ok "uma entrada ($chave): $(valor "$chave" DisplayName) $(valor "$chave" DisplayVersion), $(valor "$chave" Publisher), ícone $icone_entrada"
fi

# ---- The command line from the installed folder ----------------------------
# Through the launcher, from the folder the installer made: the Debian build's
# output, messages and exit status (the usage without the manual's line,
# which Windows has none of).
comparar() { # what it checks -- ARGUMENTS
  local nome=$1; shift
  "$debian" "$@" >"$trabalho/deb.out" 2>"$trabalho/deb.err"
  local s_deb=$?
  (cd "$pasta" && "$wine" ./cronoprazometrizador.com "$@" >"$trabalho/win.out" 2>"$trabalho/win.err")
  local s_win=$?
  [ "$nome" = "--help" ] && sed -i '/^Veja também: man cronoprazometrizador$/d' "$trabalho/deb.out"
  if [ "$s_deb" != "$s_win" ]; then
    falha "$nome: situação de saída $s_win no Windows, $s_deb no Debian"
  elif ! cmp -s "$trabalho/deb.out" <(tr -d '\r' <"$trabalho/win.out") ||
       ! cmp -s "$trabalho/deb.err" <(tr -d '\r' <"$trabalho/win.err"); then
    falha "$nome: saída diferente da do Debian"
    diff "$trabalho/deb.out" <(tr -d '\r' <"$trabalho/win.out") | head -n 10
    diff "$trabalho/deb.err" <(tr -d '\r' <"$trabalho/win.err") | head -n 10
  else
    ok "$nome da pasta instalada, pelo .com: o mesmo que no Debian (saída $s_deb)"
  fi
}
comparar "calcular" calcular 8a5m20d --inicio 01/02/2020 --remidos 30
comparar "calcular com erro" calcular 8a --inicio 31/02/2020
comparar "--help" --help
grep -q "Veja também: man" "$trabalho/win.out" && falha "o uso no Windows manda ver a página de manual"

# ---- A case opened through the association ----------------------------------
caso="$trabalho/Caso de José.crono"
"$debian" condenacoes --pena 8a:1/6 --inicio 01/01/2020 --salvar-caso "$caso" >/dev/null ||
  falha "o programa do Debian não gravou o caso"
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$trabalho/tela" 2>/dev/null &
servidor=$!
for _ in $(seq 100); do [ -s "$trabalho/tela" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$trabalho/tela")
# The visible window with this title, compared whole (xdotool's own search
# reads a legacy name that loses accents).
janela() {
  local w
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && return 0
    done
    sleep 0.1
  done
  return 1
}
# Wine 8 does not show HKCU\Software\Classes through HKCR, where Windows
# merges it for the user: its shell finds no per-user association ("wine
# start" says none is registered). The command the association registers is
# run as the shell runs it, with the case's path for %1.
programa_windows=$(sed -n 's/^"\([^"]*\)" "%1"$/\1/p' <<<"$comando")
# Wine's desktop process, started with the prefix's first programs when
# there was no X server, would take this window too and show it nowhere:
# the prefix's programs end first, and the next start with the display.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
"$wine" "$programa_windows" "$(winepath -w "$caso" 2>/dev/null)" >/dev/null 2>&1 &
aberto=$!
if janela "Várias condenações — Caso de José.crono"; then
  ok "dois cliques no caso: \"Várias condenações — Caso de José.crono\""
else
  falha "o caso aberto pela associação não abriu a janela de várias condenações"
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do xdotool getwindowname "$w"; done
fi
# Every program of this prefix ends: the prefix is this script's own.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
wait "$aberto" 2>/dev/null

# Started with no argument, the launcher starts the window and returns at
# once (a bound, in case it waits for the window instead).
(cd "$pasta" && timeout 120 "$wine" ./cronoprazometrizador.com)
s=$?
if [ "$s" -ne 0 ]; then
  falha "o .com sem argumentos terminou com $s (124: esperou a janela fechar)"
elif janela "Cronoprazometrizador"; then
  ok "o .com sem argumentos abriu a janela e voltou logo"
else
  falha "o .com sem argumentos não abriu a janela"
fi
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
kill "$servidor" 2>/dev/null
wait "$servidor" 2>/dev/null
servidor=
unset DISPLAY

# ---- A newer version over it -------------------------------------------------
# Built from the files this installer carries, as the next version.
mkdir -p "$trabalho/extraido"
(cd "$trabalho/extraido" && msiextract "$msi" >/dev/null)
cp "$aqui/../../packaging/windows/cronoprazometrizador.ico" "$trabalho/extraido/"
(cd "$trabalho/extraido" &&
  wixl -a x64 -D Versao="$seguinte" -D VersaoSeguinte="$maior.$menor.$((remendo + 2))" \
    -D Pasta=Programs/Cronoprazometrizador -D Icone=cronoprazometrizador.ico -o "$trabalho/seguinte.msi" "$wxs") ||
  falha "wixl não fez o instalador da versão $seguinte"
"$wine" msiexec /i "$trabalho/seguinte.msi" /qn
s=$?
codigo2=$(entradas | cut -d'|' -f1)
if [ "$s" -ne 0 ]; then
  falha "a versão $seguinte não se instalou por cima (saída $s)"
elif [ "$(entradas | wc -l)" -ne 1 ] || [ "$codigo2" = "$codigo" ]; then
  falha "depois da versão $seguinte, a lista tem: $(entradas | tr '\n' ' ')"
elif [ "$(valor "$(entrada "$codigo2")" DisplayVersion)" != "$seguinte" ] || [ ! -f "$pasta/cronoprazometrizador.exe" ]; then
  falha "a versão $seguinte ficou sem a sua entrada ou sem o programa"
else
  ok "a versão $seguinte tomou o lugar da $versao: uma entrada, $codigo2"
fi

# ---- Uninstalled: nothing left -----------------------------------------------
"$wine" msiexec /x "$trabalho/seguinte.msi" /qn
s=$?
[ "$s" -eq 0 ] || falha "msiexec /x terminou com $s"
wineserver -w 2>/dev/null
restos=$( (cd "$WINEPREFIX/drive_c" && find . -iname '*cronoprazometrizador*' -o -iname '*.crono') )
[ -d "$perfil/AppData/Local/Programs" ] && restos="$restos AppData/Local/Programs"
[ -z "$restos" ] || falha "arquivos deixados: $restos"
# Wine writes the registry to its files when its server ends.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
chaves=$(grep -aHi 'cronoprazometrizador\|\.crono' "$WINEPREFIX"/*.reg)
[ -z "$chaves" ] || { falha "chaves deixadas no registro:"; echo "$chaves" | head -n 20; }
[ -z "$restos$chaves" ] && [ "$s" -eq 0 ] && ok "msiexec /x não deixou arquivo nem chave"

if [ "$falhas" -gt 0 ]; then
  echo "$falhas falhas no instalador sob o Wine"
  exit 1
fi
echo "O instalador passou sob o Wine"
