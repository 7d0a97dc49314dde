#!/usr/bin/env bash
# The C libraries of the WebAssembly build (zlib, libxlsxwriter, GMP with its
# C++ class gmpxx, MPFR), built with Emscripten from Debian's source packages
# into a cache folder:
#
#   wasm_bibliotheken.sh CACHE
#
# leaves CACHE/prefix/{include,lib} with libz.a, libxlsxwriter.a, libgmp.a,
# libgmpxx.a and libmpfr.a. The
# sources come through `apt-get source` with a sources list of their own under
# CACHE/quellen/ (deb-src lines for the machine's Debian release, its own
# package lists and download cache): the machine's apt configuration is
# neither read for sources nor changed. A second run finds CACHE/prefix/fertig
# naming this script's set of libraries and does nothing; a cache of another
# set (an older script) is built anew once; delete CACHE to build them anew.
# Messages go to standard error.
set -euo pipefail
exec 1>&2

cache=$(realpath -m "${1:?Aufruf: wasm_bibliotheken.sh CACHE}")
prefix=$cache/prefix
# The set of libraries, first line of the marker: a change builds anew.
satz="Bibliotheken: zlib libxlsxwriter gmp mpfr4"
[ -f "$prefix/fertig" ] && [ "$(head -n 1 "$prefix/fertig")" = "$satz" ] && exit 0

for werkzeug in apt-get apt-cache dpkg-source emcc emar emcmake emconfigure emmake make m4 cmake ninja; do
  command -v "$werkzeug" >/dev/null || { echo "FEHLER: $werkzeug fehlt (Pakete apt, dpkg-dev, emscripten, make, m4, cmake, ninja-build)"; exit 1; }
done

# The release the machine runs (bookworm on Debian 12), its main archive and
# its security archive.
. /etc/os-release
release=${VERSION_CODENAME:?/etc/os-release nennt keine Version}
quellen=$cache/quellen
mkdir -p "$quellen/lists/partial" "$quellen/cache/archives/partial" "$quellen/quelltext"
cat >"$quellen/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $release main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $release-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $release-security main
EOF
apt_optionen=(-o "Dir::Etc::SourceList=$quellen/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$quellen/lists" -o "Dir::Cache=$quellen/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)")
echo "Quellpakete für WebAssembly (zlib, libxlsxwriter, gmp, mpfr4) aus Debians Archiv ..."
apt-get "${apt_optionen[@]}" -qq update

# Fetches and unpacks source package $1 into $2: the newest version first,
# then the older ones the lists name (a mirror may lack the newest files).
hole() {
  local paket=$1 ziel=$2 version
  rm -rf "$ziel"
  for version in $(apt-cache "${apt_optionen[@]}" showsrc "$paket" | sed -n 's/^Version: //p' | sort -u -r -V); do
    local dsc
    (cd "$quellen/quelltext" &&
      apt-get "${apt_optionen[@]}" -qq source --download-only "$paket=$version" >/dev/null 2>&1) || continue
    dsc=$quellen/quelltext/${paket}_${version#*:}.dsc
    [ -f "$dsc" ] || continue
    dpkg-source --no-check -x "$dsc" "$ziel" >/dev/null
    echo "$paket $version"
    return 0
  done
  echo "FEHLER: kein Quellpaket $paket erreichbar"
  return 1
}

bau=$cache/bau
rm -rf "$bau" "$prefix"
mkdir -p "$bau" "$prefix/include" "$prefix/lib"
hole zlib "$bau/zlib" >"$bau/zlib.version"
hole libxlsxwriter "$bau/libxlsxwriter" >"$bau/libxlsxwriter.version"
hole gmp "$bau/gmp" >"$bau/gmp.version"
hole mpfr4 "$bau/mpfr4" >"$bau/mpfr4.version"

# Like the suite's own code: no contraction into fused multiply-add.
cflags=(-O2 -ffp-contract=off)

# zlib: its library sources alone (its own CMake file names the static and
# the shared library alike, which Emscripten builds both as libz.a).
(
  cd "$bau/zlib"
  objekte=()
  for q in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc "${cflags[@]}" -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$q.c" -o "$q.o"
    objekte+=("$q.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objekte[@]}"
  cp zlib.h zconf.h "$prefix/include/"
)

# libxlsxwriter with the minizip it carries (Debian's build takes the
# system's minizip, which has no WebAssembly build here).
emcmake cmake -S "$bau/libxlsxwriter" -B "$bau/libxlsxwriter/bau" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="${cflags[*]}" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
  -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
cmake --build "$bau/libxlsxwriter/bau" >/dev/null
cmake --install "$bau/libxlsxwriter/bau" >/dev/null

# GMP in generic C (no assembly for an unknown processor), with gmpxx for the
# Lupe's exact rationals; MPFR over it. Static only; their own tests are not
# built (each would be a program of its own under Node.js). The configure
# scripts try programs of their own, which Emscripten makes into .js files.
# The linker's JavaScript optimizer finds Debian's acorn only through
# NODE_PATH (as in cmake/wasm.cmake). Debian's GMP source has no manual
# (doc/ is left out of its tarball): an empty Makefile stands in for it.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
(
  cd "$bau/gmp"
  mkdir -p doc
  printf 'all install install-data install-exec uninstall check clean distclean mostlyclean:\n\t@:\n' >doc/Makefile.in
  emconfigure ./configure --host=none --build="$(./config.guess)" --disable-assembly \
    --disable-shared --enable-static --enable-cxx --prefix="$prefix" \
    CFLAGS="${cflags[*]}" CXXFLAGS="${cflags[*]} -fexceptions" >/dev/null
  emmake make -j"$jobs" >/dev/null
  emmake make install >/dev/null
)
(
  cd "$bau/mpfr4"
  emconfigure ./configure --host=none --build="$(./config.guess)" \
    --disable-shared --enable-static --with-gmp="$prefix" --prefix="$prefix" \
    CFLAGS="${cflags[*]}" >/dev/null
  emmake make -j"$jobs" -C src >/dev/null
  emmake make -C src install >/dev/null
)

{
  echo "$satz"
  cat "$bau/zlib.version" "$bau/libxlsxwriter.version" "$bau/gmp.version" "$bau/mpfr4.version"
} >"$prefix/fertig"
echo "Für WebAssembly gebaut: $(tail -n +2 "$prefix/fertig" | tr '\n' ' ')in $prefix"
