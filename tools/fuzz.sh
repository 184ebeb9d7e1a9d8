#!/usr/bin/env bash
# Builds the libFuzzer target for the composite decoder and the store's
# composite getters with clang (address and undefined-behaviour sanitizers),
# then fuzzes for SECONDS (default 60). A crash leaves its input in build-fuzz/.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
TT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_TO_RUN=${1:-60}
BUILD="$TT_ROOT/build-fuzz"
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
CC=clang CXX=clang++ cmake -S "$TT_ROOT/tools/fuzz" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD" --target fuzz_composite -j "$(nproc)"

# A few well-formed values to start from: (1, 2, 3), a vector2, a colour.
CORPUS="$BUILD/corpus"
mkdir -p "$CORPUS"
printf 'AAAAgD8AAABAAABAQA==' >"$CORPUS/vector3"
printf 'AAAAgD8AAABA' >"$CORPUS/vector2"
printf 'AM3MTD/NzEw/zcxMPwAAgD8=' >"$CORPUS/colour"
printf 'AA==' >"$CORPUS/empty"

cd "$BUILD"
./fuzz_composite -max_total_time="$SECONDS_TO_RUN" -max_len=256 -print_final_stats=1 "$CORPUS"
