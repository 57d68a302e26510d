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

# Unpacked as installed, the program finds its commands' module in its place
# (nothing beside it in bin/), and the package asks for the libraries only
# the module links.
raiz="$pasta/instalado"
dpkg-deb -x "$deb" "$raiz"
modulo=$(find "$raiz" -name comandos.so)
test -n "$modulo" || { echo "o pacote não tem comandos.so"; dpkg-deb -c "$deb"; exit 1; }
test "$(ls "$raiz/usr/bin")" = cronoprazometrizador || { ls -l "$raiz/usr/bin"; exit 1; }
saida=$(env -u DISPLAY -u WAYLAND_DISPLAY "$raiz/usr/bin/cronoprazometrizador" calcular 6a --inicio 01/01/2020)
echo "$saida" | grep -q "1/6" || { echo "o programa instalado não calculou: $saida"; exit 1; }
dependencias=$(dpkg-deb -f "$deb" Depends)
for b in libzip libxlsxwriter; do
  echo "$dependencias" | grep -q "$b" || { echo "Depends sem $b: $dependencias"; exit 1; }
done
echo "instalado: $(dpkg-deb -c "$deb" | grep -o '\./usr/[^ ]*comandos.so')"
