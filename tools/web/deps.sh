#!/usr/bin/env bash
# The libraries of the web build, compiled to WebAssembly from Debian's source
# packages. Each is built once into a cache outside the work tree (so a fresh
# clone on the same machine reuses it) and again only when the Debian version
# or the build flags change. Sourced by tools/web/setup.sh.

TT_WEB_CACHE=${TT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torquetown-web}
# Every library must be compiled for shared memory: the game's threads run as
# web workers, and wasm-ld refuses to mix objects built with and without it.
TT_WEB_CFLAGS="-O2 -pthread"
TT_WEB_PREFIX="$TT_WEB_CACHE/prefix"

tt_web_source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# tt_web_fetch PKG: prints the folder of the unpacked Debian source.
tt_web_fetch() {
  local pkg=$1 version dir tmp
  version=$(tt_web_source_version "$pkg")
  [ -n "$version" ] || { echo "web: no Debian source package '$pkg' (is the deb-src entry there?)" >&2; return 1; }
  dir="$TT_WEB_CACHE/src/$pkg-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    tmp=$(mktemp -d "$TT_WEB_CACHE/src/.fetch.XXXXXX")
    echo "web: fetching the Debian source of $pkg $version" >&2
    (cd "$tmp" && apt-get source -qq "$pkg=$version" >"$tmp.log" 2>&1) ||
      { cat "$tmp.log" >&2; rm -rf "$tmp" "$tmp.log"; return 1; }
    rm -f "$tmp.log"
    rm -rf "$dir"
    mv "$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir"
    rm -rf "$tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# tt_web_stale PKG STAMP: true when PKG must be (re)built.
tt_web_stale() {
  [ "$(cat "$TT_WEB_PREFIX/.stamps/$1" 2>/dev/null)" != "$2" ]
}
tt_web_done() {
  mkdir -p "$TT_WEB_PREFIX/.stamps"
  echo "$2" >"$TT_WEB_PREFIX/.stamps/$1"
}

# tt_web_pc NAME VERSION LIBS CFLAGS REQUIRES
tt_web_pc() {
  mkdir -p "$TT_WEB_PREFIX/lib/pkgconfig"
  printf '%s\n' "prefix=$TT_WEB_PREFIX" "Name: $1" "Description: $1 for WebAssembly" "Version: $2" \
    "Requires: $5" "Libs: -L\${prefix}/lib $3" "Cflags: -I\${prefix}/include $4" \
    >"$TT_WEB_PREFIX/lib/pkgconfig/$1.pc"
}

tt_web_cmake_lib() {
  local pkg=$1 src=$2 stamp=$3
  shift 3
  local build="$TT_WEB_CACHE/build/$pkg"
  rm -rf "$build"
  echo "web: building $pkg for WebAssembly ($stamp)"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$TT_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$TT_WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$TT_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$TT_WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$TT_WEB_CFLAGS" "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$(tt_jobs)" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 ||
    { echo "web: building $pkg failed; see $build.log" >&2; return 1; }
}

tt_web_build_sdl2() {
  local src stamp
  src=$(tt_web_fetch libsdl2) || return 1
  stamp="$(basename "$src") $TT_WEB_CFLAGS"
  tt_web_stale sdl2 "$stamp" || return 0
  tt_web_cmake_lib sdl2 "$src" "$stamp" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=ON -DSDL_THREADS=ON && tt_web_done sdl2 "$stamp"
}

tt_web_build_mixer() {
  local src stamp
  src=$(tt_web_fetch libsdl2-mixer) || return 1
  stamp="$(basename "$src") $TT_WEB_CFLAGS $(cat "$TT_WEB_PREFIX/.stamps/sdl2")"
  tt_web_stale mixer "$stamp" || return 0
  # Only the decoders built into the library itself: nothing else to port.
  tt_web_cmake_lib mixer "$src" "$stamp" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON || return 1
  # Its CMake install leaves out the pkg-config file the game's build reads.
  local version=${stamp#libsdl2-mixer-}
  tt_web_pc SDL2_mixer "${version%%+*}" "-lSDL2_mixer" "-I\${prefix}/include/SDL2" "sdl2" &&
    tt_web_done mixer "$stamp"
}

tt_web_build_bullet() {
  local src stamp
  src=$(tt_web_fetch bullet) || return 1
  stamp="$(basename "$src") $TT_WEB_CFLAGS"
  tt_web_stale bullet "$stamp" || return 0
  tt_web_cmake_lib bullet "$src" "$stamp" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF && tt_web_done bullet "$stamp"
}

tt_web_build_meshoptimizer() {
  local src stamp
  src=$(tt_web_fetch meshoptimizer) || return 1
  stamp="$(basename "$src") $TT_WEB_CFLAGS"
  tt_web_stale meshoptimizer "$stamp" || return 0
  tt_web_cmake_lib meshoptimizer "$src" "$stamp" -DMESHOPT_BUILD_DEMO=OFF -DMESHOPT_BUILD_GLTFPACK=OFF \
    -DMESHOPT_BUILD_SHARED_LIBS=OFF && tt_web_done meshoptimizer "$stamp"
}

# SQLite's amalgamation is generated by its own makefile (tclsh), then
# compiled as one file.
tt_web_build_sqlite() {
  local src stamp build
  src=$(tt_web_fetch sqlite3) || return 1
  stamp="$(basename "$src") $TT_WEB_CFLAGS"
  tt_web_stale sqlite "$stamp" || return 0
  build="$TT_WEB_CACHE/build/sqlite"
  echo "web: building sqlite for WebAssembly ($stamp)"
  rm -rf "$build" && mkdir -p "$build" "$TT_WEB_PREFIX/include" "$TT_WEB_PREFIX/lib"
  (cd "$build" && "$src/configure" >"$build.log" 2>&1 && make sqlite3.c >>"$build.log" 2>&1 &&
    emcc $TT_WEB_CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o >>"$build.log" 2>&1 &&
    emar rcs "$TT_WEB_PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$TT_WEB_PREFIX/include/") ||
    { echo "web: building sqlite failed; see $build.log" >&2; return 1; }
  local version=${stamp#sqlite3-}
  tt_web_pc sqlite3 "${version%%-*}" "-lsqlite3" "" "" && tt_web_done sqlite "$stamp"
}

tt_web_build_deps() {
  mkdir -p "$TT_WEB_CACHE/src" "$TT_WEB_CACHE/build"
  tt_web_build_sdl2 && tt_web_build_mixer && tt_web_build_bullet && tt_web_build_meshoptimizer &&
    tt_web_build_sqlite
}
