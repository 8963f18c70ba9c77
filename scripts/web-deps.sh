#!/usr/bin/env bash
# Builds the libraries the web build needs and Debian ships no web package of
# (zlib, libpng, libdeflate, libjpeg-turbo, pugixml, googletest) from Debian's own source
# packages, with Emscripten, into a cache folder:
#   scripts/web-deps.sh CACHE
# CACHE/src holds the unpacked sources, CACHE/prefix the installed libraries;
# CACHE/prefix/.done-<package> marks each one finished, so a second run is free.
# apt-get here uses a private state folder inside CACHE with a deb-src list for
# the machine's own mirror: the system's apt setup is left as it is.
set -euo pipefail
cache=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${VELMORA_JOBS:-$(nproc)}
prefix=$cache/prefix
mkdir -p "$cache/src" "$prefix"

sources=(zlib libpng1.6 libdeflate libjpeg-turbo pugixml googletest)
todo=()
for p in "${sources[@]}"; do [ -f "$prefix/.done-$p" ] || todo+=("$p"); done
[ ${#todo[@]} -eq 0 ] && exit 0

# ---------------------------------------------------------------- the sources
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
# The deb lines of the machine's own Debian mirror, as deb-src lines (one-line
# and deb822 forms). Only the main archive: the security mirrors here serve no
# sources, and these libraries only ever read our own asset files.
{
  grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /' || true
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; uris = ""; suites = ""; comps = ""; keyring = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = substr($i, 7)
          else if ($i ~ /^URIs:/) uris = substr($i, 6)
          else if ($i ~ /^Suites:/) suites = substr($i, 8)
          else if ($i ~ /^Components:/) comps = substr($i, 12)
          else if ($i ~ /^Signed-By:/) keyring = substr($i, 11)
        }
        gsub(/^ +| +$/, "", keyring)
        if (types !~ /deb/) next
        n = split(uris, u, " "); m = split(suites, s, " ")
        for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) {
          opt = keyring != "" ? "[signed-by=" keyring "] " : ""
          print "deb-src " opt u[a] " " s[b] " " comps
        }
      }' "$f"
  done
} | sed 's/  */ /g' | grep -e '/debian ' | sort -u > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
          -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
echo "web libraries: fetching Debian sources of ${todo[*]}"
apt-get "${apt_opts[@]}" update -qq
cd "$cache/src"
for p in "${todo[@]}"; do
  rm -rf "$cache/src/$p"
  mkdir -p "$cache/src/$p"
  (cd "$cache/src/$p" && apt-get "${apt_opts[@]}" source -qq --download-only "$p" >/dev/null &&
     dpkg-source --no-check -x ./*.dsc tree >/dev/null)
done

# ---------------------------------------------------------------- the builds
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
export NODE_PATH=/usr/share/nodejs
build() {  # build NAME [cmake options...]: configure, build and install one source tree
  local name=$1; shift
  local src=$cache/src/$name/tree
  echo "web libraries: building $name"
  cmake -S "$src" -B "$cache/src/$name/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE=$toolchain -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$cache/src/$name/configure.log" 2>&1 ||
    { tail -30 "$cache/src/$name/configure.log"; exit 1; }
  cmake --build "$cache/src/$name/build" -j"$jobs" >"$cache/src/$name/build.log" 2>&1 ||
    { tail -30 "$cache/src/$name/build.log"; exit 1; }
  cmake --install "$cache/src/$name/build" >/dev/null
  touch "$prefix/.done-$name"
}
for p in "${todo[@]}"; do
  case $p in
    # Debian's zlib source leaves out the Windows files its CMake list names: its own configure.
    zlib) echo "web libraries: building zlib"
          (cd "$cache/src/zlib/tree" && emconfigure ./configure --static --prefix="$prefix" &&
             emmake make -j"$jobs" libz.a && emmake make install) >"$cache/src/zlib/build.log" 2>&1 ||
            { tail -30 "$cache/src/zlib/build.log"; exit 1; }
          touch "$prefix/.done-zlib" ;;
    libpng1.6) build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
                 -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    # libdeflate 1.14 has only its Makefile: the static library, its header, and its pkg-config file as its install writes it.
    libdeflate) echo "web libraries: building libdeflate"
                (cd "$cache/src/libdeflate/tree" &&
                   emmake make -j"$jobs" CC=emcc AR=emar DISABLE_SHARED=1 libdeflate.a &&
                   version=$(sed -n 's/^#define LIBDEFLATE_VERSION_STRING[[:space:]]*"\(.*\)"/\1/p' libdeflate.h) &&
                   install -D -m644 libdeflate.a "$prefix/lib/libdeflate.a" &&
                   install -D -m644 libdeflate.h "$prefix/include/libdeflate.h" &&
                   mkdir -p "$prefix/lib/pkgconfig" &&
                   sed -e "s|@PREFIX@|$prefix|" -e "s|@INCDIR@|$prefix/include|" -e "s|@LIBDIR@|$prefix/lib|" \
                       -e "s|@VERSION@|$version|" libdeflate.pc.in >"$prefix/lib/pkgconfig/libdeflate.pc") \
                  >"$cache/src/libdeflate/build.log" 2>&1 || { tail -30 "$cache/src/libdeflate/build.log"; exit 1; }
                touch "$prefix/.done-libdeflate" ;;
    # CMake's type-size checks misfire under this toolchain: wasm32 sizes given.
    libjpeg-turbo) build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
                     -DWITH_JAVA=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE ;;
    pugixml) build pugixml -DPUGIXML_BUILD_TESTS=OFF ;;
    googletest) build googletest -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON ;;
  esac
done
