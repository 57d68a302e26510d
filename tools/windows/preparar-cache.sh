#!/bin/sh
# Builds, once per machine, what the Windows program is linked with: a static
# Qt (qtbase) and static libzip, libxlsxwriter and expat, all from Debian's own
# source packages, cross-compiled with Debian's mingw-w64. The result lives
# outside the tree, in ${XDG_CACHE_HOME:-~/.cache}/cronoprazometrizador-windows/<key>,
# the key naming the source versions, the compiler and this script's contents
# (its flags), so that a change to any of them builds a new cache beside the old.
# Prints the prefix on its last line. The machine's package sources are not
# touched: the deb-src entries live in a private apt configuration.
set -eu

aqui=$(cd "$(dirname "$0")" && pwd)
raiz_cache=${XDG_CACHE_HOME:-$HOME/.cache}/cronoprazometrizador-windows
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

versao_fonte() { # source version of the Debian source package behind a binary package
  apt-cache show --no-all-versions "$1" | sed -n 's/^Source: [^ ]* (\(.*\))$/\1/p;s/^Version: //p' | head -1 |
    sed 's/+b[0-9]*$//'
}
# A Source: line with a version comes first when the binary was rebuilt (+bN);
# otherwise the binary's version is the source's.
v_qt=$(versao_fonte qt6-base-dev)
v_zip=$(versao_fonte libzip-dev)
v_xlsx=$(versao_fonte libxlsxwriter-dev)
v_expat=$(versao_fonte libexpat1-dev)
v_gcc=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
assinatura=$(cat "$0" "$aqui/mingw-w64.cmake" | sha256sum | cut -c1-10)
chave="qt$v_qt-zip$v_zip-xlsx$v_xlsx-expat$v_expat-gcc$v_gcc-$assinatura"
cache="$raiz_cache/$chave"
prefixo="$cache/prefixo"

mkdir -p "$raiz_cache"
# Two builds at once (make windows beside make test) wait for one another.
exec 9>"$raiz_cache/$chave.trava"
flock 9
if [ -f "$cache/pronto" ]; then
  echo "$prefixo"
  exit 0
fi
echo "Construindo as bibliotecas para Windows em $cache (uma vez; ~15 min em 2 núcleos)" >&2
# A build cut short resumes: the sources extracted and the libraries built
# (each marked done in obra/) are kept until the whole is ready.
mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/fontes" "$cache/obra" \
  "$raiz_cache/baixados"

# The release this machine runs, with deb-src entries (other mirrors through
# CRONO_DEBIAN_ESPELHO and CRONO_DEBIAN_SEGURANCA).
. /etc/os-release
espelho=${CRONO_DEBIAN_ESPELHO:-http://deb.debian.org/debian}
cat >"$cache/apt/sources.list" <<FIM
deb-src $espelho $VERSION_CODENAME main
deb-src $espelho $VERSION_CODENAME-updates main
deb-src ${CRONO_DEBIAN_SEGURANCA:-http://deb.debian.org/debian-security} $VERSION_CODENAME-security main
FIM
apt_privado="-o Dir::Etc::SourceList=$cache/apt/sources.list -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists=$cache/apt/lists -o Dir::Cache=$cache/apt/cache -o APT::Sandbox::User=root"
# shellcheck disable=SC2086
apt-get $apt_privado -qq update
# What was downloaded once stays (baixados/), whatever the key.
cd "$raiz_cache/baixados"
for p in qt6-base=$v_qt libzip=$v_zip libxlsxwriter=$v_xlsx expat=$v_expat; do
  nome=${p%%=*} versao=${p#*=}
  # The version this machine runs; when the archive no longer serves it (a
  # security update superseded, a mirror behind), the newest one it does serve.
  for v in $versao $(apt-cache $apt_privado showsrc "$nome" 2>/dev/null | sed -n 's/^Version: //p' | sort -rV); do
    # shellcheck disable=SC2086
    if [ -f "${nome}_${v#*:}.dsc" ] || apt-get $apt_privado -qq source --download-only "$nome=$v" 2>/dev/null; then
      versao=$v
      break
    fi
  done
  if [ ! -d "$cache/fontes/$nome-$versao" ]; then
    rm -rf "$cache/fontes/extraindo"
    dpkg-source --no-check -x "${nome}_${versao#*:}.dsc" "$cache/fontes/extraindo" >/dev/null 2>&1
    mv "$cache/fontes/extraindo" "$cache/fontes/$nome-$versao"
  fi
  echo "$nome $versao" >>"$cache/versoes.novo"
done
mv "$cache/versoes.novo" "$cache/versoes"
fonte() { find "$cache/fontes" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -1; }

# What the builds print goes to a log, shown in part when one fails.
registro="$cache/obra/registro.log"
trap 'c=$?; [ $c -eq 0 ] || { tail -n 30 "$registro" >&2; echo "Falhou; o registro completo está em $registro" >&2; }' EXIT
cp "$aqui/mingw-w64.cmake" "$cache/mingw-w64.cmake"
comum="-G Ninja -DCMAKE_TOOLCHAIN_FILE=$cache/mingw-w64.cmake -DCRONO_WINDOWS_PREFIX=$prefixo
  -DCMAKE_INSTALL_PREFIX=$prefixo -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF"

# expat, libzip and libxlsxwriter: static, without their tools, tests and docs.
# The workbooks need no DTD (and Debian's expat patches do not build with it
# through CMake).
if [ ! -f "$cache/obra/expat.feito" ]; then
  # shellcheck disable=SC2086
  cmake -S "$(fonte expat)/expat" -B "$cache/obra/expat" $comum -DEXPAT_SHARED_LIBS=OFF \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_DTD=OFF >>"$registro" 2>&1
  cmake --build "$cache/obra/expat" -j "$JOBS" >>"$registro" 2>&1
  cmake --install "$cache/obra/expat" >>"$registro" 2>&1
  touch "$cache/obra/expat.feito"
fi
if [ ! -f "$cache/obra/libzip.feito" ]; then
  # shellcheck disable=SC2086
  cmake -S "$(fonte libzip)" -B "$cache/obra/libzip" $comum -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF >>"$registro" 2>&1
  cmake --build "$cache/obra/libzip" -j "$JOBS" >>"$registro" 2>&1
  cmake --install "$cache/obra/libzip" >>"$registro" 2>&1
  touch "$cache/obra/libzip.feito"
fi
if [ ! -f "$cache/obra/libxlsxwriter.feito" ]; then
  # shellcheck disable=SC2086
  cmake -S "$(fonte libxlsxwriter)" -B "$cache/obra/libxlsxwriter" $comum -DBUILD_TESTS=OFF \
    -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF >>"$registro" 2>&1
  cmake --build "$cache/obra/libxlsxwriter" -j "$JOBS" >>"$registro" 2>&1
  cmake --install "$cache/obra/libxlsxwriter" >>"$registro" 2>&1
  touch "$cache/obra/libxlsxwriter.feito"
fi

# qtbase: static, optimised for size, with only what the program and its tests
# use (Core, Gui, Widgets, PrintSupport, Test; the windows and offscreen
# platforms). Its build-time tools are the host's, from qt6-base-dev, the same
# version. Debian's tarball lacks the bundled wintab (no tablet events); turning
# direct2d off breaks 6.4.2's own link, so only direct2d 1.1 goes.
# shellcheck disable=SC2086
cmake -S "$(fonte qt6-base)" -B "$cache/obra/qtbase" $comum -DCMAKE_BUILD_TYPE=Release \
  -DFEATURE_optimize_size=ON -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_direct2d1_1=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_system_zlib=ON \
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
  -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
  >>"$registro" 2>&1
cmake --build "$cache/obra/qtbase" -j "$JOBS" >>"$registro" 2>&1
cmake --install "$cache/obra/qtbase" >>"$registro" 2>&1

# The sources' licences go with the program's notices.
mkdir -p "$prefixo/licencas"
for p in qt6-base libzip libxlsxwriter expat; do
  cp "$(fonte "$p")/debian/copyright" "$prefixo/licencas/$p.copyright"
done
for l in LGPL-3.0-only GPL-3.0-only; do cp "$(fonte qt6-base)/LICENSES/$l.txt" "$prefixo/licencas/qt6-base.$l.txt"; done
cp "$cache/versoes" "$prefixo/licencas/versoes-debian.txt"
echo "$chave" >"$cache/pronto"
rm -rf "$cache/obra" "$cache/fontes" "$cache/apt"
echo "$prefixo"
