#!/usr/bin/env bash
# Installs the Debian packages the game needs (only the missing ones), then
# configures a build folder. Sourced by ./play and ./test.
set -euo pipefail

TT_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libepoxy-dev libbullet-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libmeshoptimizer-dev
  xvfb xauth libgl1-mesa-dri
  ccache
  # the checked-in .clang-format is written for this version
  clang-format-19
  # the web build (./web) and its browser test
  emscripten dpkg-dev tcl chromium python3-websocket
)

tt_install_packages() {
  local missing=()
  for p in "${TT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

# tt_configure BUILD_DIR BUILD_TYPE [extra cmake args…]
tt_configure() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$TT_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

tt_jobs() {
  # Leave headroom on small machines: the linker of the big targets is hungry.
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}
