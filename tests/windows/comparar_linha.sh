#!/bin/bash
# The command line of the Windows program (the console companion, under
# Wine) against the Debian build's, on a corpus of commands: every option of
# each command (and every value of condenacoes' choices), rosters with event
# rows, case files and folders whose names have accents, and every way a
# command ends in error: rows in error (1), and usage, files that cannot be
# read and places that cannot be written (2). The same exit status,
# the same standard output apart from line ends, the same messages, the same
# files written under the same names: a case file to the byte, the same
# sheet and shared strings in an .xlsx, the same text (the date and time of
# issue aside) and the same faces and weights in a PDF.
# Run as comparar_linha.sh DEBIAN_PROGRAM WINDOWS_PROGRAM.com WINE_RUNNER
set -u
debian=$1 windows=$2 wine=$3
aqui=$(cd "$(dirname "$0")" && pwd)
fixtures=$aqui/../cli
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
falhas=0

# Each command: its arguments, one per line, with {D} for the folder of the
# run (each build runs in its own, so that the files they write compare).
# Blank lines separate commands.
corpus=$(cat <<'FIM'
calcular
8a5m20d
--inicio
01/02/2020

calcular
8a5m20d
--inicio
2001-01-01
--interrupcao
1m10d
--remidos
30
--remir
depois
--fracao
40%
--formato
csv

calcular
1a
--inicio
29/02/2020
--formato
json
--pdf
{D}/resumo de José.pdf

calcular
8a
--inicio
31/02/2020

calcular
99x
--inicio
01/01/2020

condenacoes
--pena
5a4m:2/5:1/2:roubo
--pena
6a:1/6::furto qualificado
--inicio
10/03/2021
--detracao
15
--nome
José da Conceição
--processo
0001/2021
--pdf
{D}/plano.pdf

condenacoes
--pena
8a:50%:vedado:latrocínio
--inicio
01/06/2021
--formato
csv

condenacoes
--pena
8a
--inicio
01/06/2021

lote
{F}/planilha_ptbr.csv

lote
{F}/planilha_ptbr.csv
--formato
json

lote
{F}/rol_ptbr.csv
--agrupar
processo

lote
{F}/roster_libreoffice.xlsx

lote
{F}/roster_libreoffice.ods
--formato
json

lote
{F}/roster_libreoffice.ods
--agrupar
processo

lote
{F}/planilha_ptbr.csv
--saida
{D}/José.xlsx

lote
{F}/planilha_ptbr.csv
--saida
{D}/José.xlsx

lote
{D}/não existe.csv

lote
{F}/planilha_ptbr.csv
--formato
xlsx

condenacoes
--pena
8a:1/6:1/3:roubo
--pena
2a6m:2/5::tráfico
--inicio
01/01/2020
--regime
semiaberto
--detracao
10
--detracao-periodo
01/06/2019..30/06/2019
--interrupcao
1m
--interrupcao-periodo
01/02/2021..15/02/2021
--formato
json

condenacoes
--pena
8a:1/6:1/3
--inicio
01/01/2020
--remidos
20
--trabalho
100:01/03/2020
--trabalho
200:01/06/2020
--estudo
250:01/07/2020:medio
--estudo
120:01/08/2020
--exame
fundamental:01/09/2020
--leitura
2:01/10/2020
--formato
csv

condenacoes
--pena
8a:1/6:1/3
--inicio
01/01/2020
--remidos
60:01/06/2020
--falta
01/03/2021:10:fechado
--falta
01/03/2022
--formato
json

condenacoes
--pena
30a:1/6
--pena
20a:1/6:vedado
--inicio
01/01/2020
--limite
30
--desconto
proporcional
--data-base
01/06/2025
--cumprida
5a2m

condenacoes
--pena
30a:1/6
--pena
20a:1/6
--inicio
01/01/2020
--limite
40
--nome
Inês Conceição
--processo
0007/2020
--folha
A4
--pdf
{D}/Presos de São Paulo/plano de Inês.pdf

condenacoes
--pena
5a4m:2/5:1/2:roubo
--inicio
10/03/2021
--nome
José da Conceição
--salvar-caso
{D}/Caso de José Conceição.crono

condenacoes
--caso
{D}/Caso de José Conceição.crono
--formato
json

condenacoes
--caso
{D}/Caso de José Conceição.crono
--pena
9a:1/6
--trabalho
90:01/01/2022
--salvar-caso
{D}/Caso de José Conceição (2).crono

condenacoes
--caso
{D}/Caso de José Conceição (2).crono

lote
{D}/Presos de São Paulo/rol com eventos.csv
--agrupar
processo

lote
{D}/Presos de São Paulo/rol com eventos.csv
--agrupar
processo
--formato
json
--pdf
{D}/Presos de São Paulo/Planos de execução

lote
{D}/Presos de São Paulo/rol com eventos.csv
--agrupar
processo
--saida
{D}/Presos de São Paulo/Cálculos.xlsx

lote
{F}/planilha_ptbr.csv
--pdf
{D}/Resumos de José

lote
{D}/Presos de São Paulo/Cópia de presos.csv
--saida
{D}/Presos de São Paulo/Cópia de presos.csv

lote
{D}/Presos de São Paulo/Cópia de presos.csv
--saida
{D}/Presos de São Paulo/../Presos de São Paulo/Cópia de presos.csv

condenacoes
--caso
{D}/não existe.crono

condenacoes
--caso
{D}/Presos de São Paulo/Cópia de presos.csv

condenacoes
--caso

condenacoes
--pena
1a:1/6
--inicio
01/01/2020
--salvar-caso

condenacoes
--pena
1a:1/6
--inicio
01/01/2020
--salvar-caso
{D}/pasta que não há/caso.crono

condenacoes
--pena
1a:1/6
--inicio
01/01/2020
--pdf
{D}/pasta que não há/plano.pdf

condenacoes
--pena
30a:1/6
--pena
1a:1/6
--inicio
01/01/2020

condenacoes
--pena
8a:1/6
--inicio
01/01/2020
--falta
31/02/2021

condenacoes
--pena
8a:1/6
--inicio
01/01/2020
--estudo
12:01/01/2021:doutorado

condenacoes
--pena
8a:1/6
--inicio
01/01/2020
--regime
domiciliar

condenacoes
--pena
8a:1/6
--inicio
01/01/2020
--desconto
metade

condenacoes
--pena
8a
--inicio

condenacoes
--pena
8a:1/6
--inicio
01/01/2020
--inexistente
1

condenacoes
--pena
8a:1/6
sobra

condenacoes
--inicio
01/01/2020

condenacoes
--pena
8a:1/6
--inicio
01/01/2020
--formato
xml

condenacoes
--help

calcular
--help

lote
-h

--help

--version

desconhecido

calcular
--inicio
01/01/2020

calcular
8a
--inicio
01/01/2020
--folha
A3
--pdf
{D}/x.pdf

calcular
8a
--inicio
01/01/2020
--pdf
{D}/pasta que não há/x.pdf

lote

lote
a.csv
b.csv

lote
{F}/planilha_ptbr.csv
--formato
xml

lote
{F}/planilha_ptbr.csv
--agrupar
{SP}

lote
{F}/planilha_ptbr.csv
--agrupar
coluna que não há

lote
{F}/roster_libreoffice.xlsx
--planilha
Folha que não há

lote
{F}/planilha_ptbr.csv
--saida
{D}/pasta que não há/saida.csv

lote
{F}/planilha_ptbr.csv
--pdf
{D}/Presos de São Paulo/Cópia de presos.csv

condenacoes
--pena
8a:40%:50%:roubo
--pena
2a:1/6:vedado
--inicio
01/01/2020
--regime
aberto
--limite
nenhum
--desconto
mais-alta
--estudo
24:01/02/2020:superior
--formato
texto

lote
{F}/planilha_ptbr.csv
--pdf
{D}/Resumos em A4
--folha
A4

condenacoes
--pena
8a:1/6
--inicio
01/01/2020
--salvar-caso
{D}/Presos de São Paulo

lote
{F}/planilha_ptbr.csv
--saida
{D}/Presos de São Paulo

calcular
8a
--inicio
01/01/2020
--pdf
{D}/Presos de São Paulo

lote
{D}/Presos de São Paulo/planilha quebrada.xlsx
FIM
)

# Runs one command with each program in its own folder; the folders are kept
# from one command to the next, so that a command may write over a file an
# earlier one wrote. Each folder starts with a roster of cases with event rows
# and a copy of a roster, in a folder whose name has accents.
for lado in debian windows; do
  mkdir -p "$trabalho/$lado/Presos de São Paulo"
  cp "$fixtures/planilha_ptbr.csv" "$trabalho/$lado/Presos de São Paulo/Cópia de presos.csv"
  printf 'PK\003\004quebrada' >"$trabalho/$lado/Presos de São Paulo/planilha quebrada.xlsx"
  cat >"$trabalho/$lado/Presos de São Paulo/rol com eventos.csv" <<'ROL'
processo;nome;pena;progressao;livramento;inicio;regime;limite;evento;data_evento;quantidade;detalhe
A;José Conceição;8a;1/6;1/3;01/01/2020;;;;;;
A;;;;;;;;falta;01/03/2021;;
B;Inês Araújo;8a;1/6;1/3;01/01/2020;;;;;;
B;;;;;;;;Remidos;01/06/2021;60;
B;;;;;;;;falta;01/03/2021;;semiaberto
C;João;8a;1/6;1/3;01/01/2020;fechado;;;;;
C;;;;;;;;trabalho;01/03/2020;100;
C;;;;;;;;estudo;01/07/2020;250;médio
C;;;;;;;;leitura;01/08/2020;2;
C;;;;;;;;exame;01/09/2020;;fundamental
D;Ana;30a;1/6;;01/01/2020;;30;;;;
D;;20a;1/6;;;;30;;;;
E;Maria;30a;1/6;;01/01/2020;;;;;;
E;;20a;1/6;;;;;;;;
G;Luís;8a;1/6;1/3;01/01/2020;;;;;;
G;;;;;;;;fuga;01/03/2021;;
ROL
done
n=0
comparar() {
  local -a args=("$@") a_deb=() a_win=()
  local x
  for x in "${args[@]}"; do
    x=${x//\{F\}/$fixtures}
    x=${x//\{SP\}/ }
    a_deb+=("${x//\{D\}/$trabalho/debian}")
    a_win+=("${x//\{D\}/$trabalho/windows}")
  done
  n=$((n + 1))
  (cd "$trabalho/debian" && env -u DISPLAY -u QT_QPA_PLATFORM "$debian" "${a_deb[@]}" >"$trabalho/$n.deb.out" 2>"$trabalho/$n.deb.err")
  local s_deb=$?
  # The usage's pointer to the manual page is Debian's alone: Windows has
  # no manual pages, and its usage ends at the exit statuses.
  sed -i '/^Veja também: man cronoprazometrizador$/d' "$trabalho/$n.deb.out"
  (cd "$trabalho/windows" && env -u DISPLAY -u QT_QPA_PLATFORM "$wine" "$windows" "${a_win[@]}" >"$trabalho/$n.win.out" 2>"$trabalho/$n.win.err")
  local s_win=$?
  local nome="${args[*]}" antes=$falhas
  if [ "$s_deb" != "$s_win" ]; then
    echo "FALHA [$nome]: situação de saída $s_win no Windows, $s_deb no Debian"; falhas=$((falhas + 1))
  fi
  if ! cmp -s <(tr -d '\r' <"$trabalho/$n.deb.out") <(tr -d '\r' <"$trabalho/$n.win.out"); then
    echo "FALHA [$nome]: saída padrão diferente"; falhas=$((falhas + 1))
    diff <(tr -d '\r' <"$trabalho/$n.deb.out") <(tr -d '\r' <"$trabalho/$n.win.out") | head -n 10
  fi
  # The messages name the program's own paths: compared with those in place.
  if ! cmp -s <(sed "s|$trabalho/debian|D|g" "$trabalho/$n.deb.err") \
              <(tr -d '\r' <"$trabalho/$n.win.err" | sed "s|$trabalho/windows|D|g"); then
    echo "FALHA [$nome]: erros diferentes"; falhas=$((falhas + 1))
    diff <(sed "s|$trabalho/debian|D|g" "$trabalho/$n.deb.err") \
         <(tr -d '\r' <"$trabalho/$n.win.err" | sed "s|$trabalho/windows|D|g") | head -n 10
  fi
  [ "$falhas" -eq "$antes" ] && echo "ok $n: $nome (saída $s_deb)"
}

arquivos() {
  (cd "$trabalho/$1" && find . -type f | sort)
}

while IFS= read -r -d '' bloco; do
  mapfile -t linha <<<"$bloco"
  comparar "${linha[@]}"
done < <(printf '%s\n\n' "$corpus" | awk 'BEGIN{RS=""; ORS="\0"} {print}')

# The files each wrote: the same names, and the same contents where they count.
if [ "$(arquivos debian)" != "$(arquivos windows)" ]; then
  echo "FALHA: arquivos gravados diferentes"; falhas=$((falhas + 1))
  diff <(arquivos debian) <(arquivos windows)
fi
while IFS= read -r f; do
  d="$trabalho/debian/$f" w="$trabalho/windows/$f"
  [ -f "$w" ] || continue
  case "$f" in
    *.xlsx)
      # A workbook that is no zip (the broken one the folders start with) is
      # the same to the byte.
      if ! unzip -Z1 "$d" >/dev/null 2>&1; then
        if cmp -s "$d" "$w"; then echo "ok: $f (o mesmo)"; else
          echo "FALHA: $f: conteúdo diferente"; falhas=$((falhas + 1))
        fi
        continue
      fi
      # The same parts; the sheet and the shared strings (when the writer
      # makes them) the same to the byte. docProps/core.xml has the time.
      partes() { unzip -Z1 "$1" | sort; }
      if [ "$(partes "$d")" != "$(partes "$w")" ]; then
        echo "FALHA: $f: partes diferentes"; falhas=$((falhas + 1))
      fi
      antes=$falhas
      for parte in xl/worksheets/sheet1.xml xl/sharedStrings.xml; do
        partes "$d" | grep -qx "$parte" || continue
        if ! cmp -s <(unzip -p "$d" "$parte") <(unzip -p "$w" "$parte"); then
          echo "FALHA: $f: $parte diferente"; falhas=$((falhas + 1))
        fi
      done
      [ "$falhas" -eq "$antes" ] && echo "ok: $f (folha e textos)";;
    *.crono | *.csv)
      # A case file and a roster are the same to the byte.
      if cmp -s "$d" "$w"; then echo "ok: $f (o mesmo)"; else
        echo "FALHA: $f: conteúdo diferente"; falhas=$((falhas + 1))
      fi;;
    *.pdf)
      antes=$falhas
      # The date and time of issue is the one line that may differ; the
      # text line by line, each run of spaces as one (a column may sit a
      # point apart, which -layout turns into one space more or less).
      # The words in order: a paragraph may break a line one word earlier
      # where the two systems' glyph widths differ by a fraction of a point.
      texto() {
        pdftotext -layout "$1" - |
          sed -E 's|[0-9]{2}/[0-9]{2}/[0-9]{4},? (às )?[0-9]{2}:[0-9]{2}(:[0-9]{2})?|DATA|g' | tr -s ' \n' '\n\n'
      }
      if ! cmp -s <(texto "$d") <(texto "$w"); then
        echo "FALHA: $f: texto diferente"; falhas=$((falhas + 1))
        diff <(texto "$d") <(texto "$w") | head -n 10
      fi
      # Faces by name (the subset prefix aside) and type.
      faces() { pdffonts "$1" | tail -n +3 | awk '{sub(/^[A-Z]{6}\+/, "", $1); print $1, $2, $3}' | sort -u; }
      if [ "$(faces "$d")" != "$(faces "$w")" ] || [ -z "$(faces "$d")" ]; then
        echo "FALHA: $f: faces diferentes"; falhas=$((falhas + 1))
        diff <(faces "$d") <(faces "$w")
      fi
      [ "$falhas" -eq "$antes" ] && echo "ok: $f (texto e faces)";;
  esac
done < <(arquivos debian)

if [ "$falhas" -gt 0 ]; then
  echo "$falhas diferenças entre o programa para Windows e o do Debian"
  exit 1
fi
echo "O programa para Windows e o do Debian deram o mesmo em $n comandos"
