#!/usr/bin/env bash
# Builds the game for the browser: the libraries once (tools/web/deps.sh),
# the loading pictures with the desktop build's painter, then the page in
# build/web/app. Sourced by ./web and ./test after tools/setup.sh.

source "$TT_ROOT/tools/web/deps.sh"

# The libraries come as Debian source packages: apt needs a deb-src entry for
# the suite the machine runs.
tt_web_sources() {
  [ -n "$(tt_web_source_version libsdl2)" ] && return 0
  local suite sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "web: adding Debian's source packages for $suite to apt"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $suite $suite-updates" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    $sudo tee /etc/apt/sources.list.d/torquetown-src.sources >/dev/null
  $sudo apt-get update -q >/dev/null
}

# tt_web_build: prints nothing but progress; the page ends up in build/web/app.
tt_web_build() {
  # emscripten's JavaScript optimizer needs Debian's acorn.
  export NODE_PATH=/usr/share/nodejs
  export EM_PKG_CONFIG_PATH="$TT_WEB_PREFIX/lib/pkgconfig"
  tt_web_sources
  tt_web_build_deps
  tt_configure "$TT_ROOT/build/release" Release -DTT_TESTS=OFF
  cmake --build "$TT_ROOT/build/release" -j "$(tt_jobs)" --target tt_loading_pictures >/dev/null
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S "$TT_ROOT" -B "$TT_ROOT/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTT_TESTS=OFF \
    -DTT_WEB_PREFIX="$TT_WEB_PREFIX" -DTT_WEB_HOST_GENERATED="$TT_ROOT/build/release/generated" \
    "${launcher[@]}" >/dev/null
  cmake --build "$TT_ROOT/build/web" -j "$(tt_jobs)" --target torquetown
  tt_web_sizes "$TT_ROOT/build/web/app"
}

# What a player downloads, as served and compressed (gzip -9, as a web
# server would send it).
tt_web_sizes() {
  local dir=$1 f raw gz total_raw=0 total_gz=0
  echo "web: download sizes (raw / gzip):"
  for f in torquetown.html torquetown.js torquetown.worker.js torquetown.wasm torquetown.data loading.png; do
    [ -f "$dir/$f" ] || continue
    raw=$(stat -c %s "$dir/$f")
    gz=$(gzip -9 -c "$dir/$f" | wc -c)
    total_raw=$((total_raw + raw))
    total_gz=$((total_gz + gz))
    printf '  %-22s %9d / %9d bytes\n' "$f" "$raw" "$gz"
  done
  printf '  %-22s %9d / %9d bytes\n' "in all" "$total_raw" "$total_gz"
}

# tt_web_test SAVE_TOOL: the page in headless Chromium (tests/web).
tt_web_test() {
  # Debian's own Python: the DevTools client is Debian's python3-websocket.
  /usr/bin/python3 "$TT_ROOT/tests/web/browser_test.py" "$TT_ROOT/build/web/app" --save-tool "$1" "${@:2}"
}
