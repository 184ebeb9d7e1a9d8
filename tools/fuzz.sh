#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers over the whole tree) in build-fuzz/ and fuzzes each for SECONDS
# (default 60), from seed inputs made of the shipped content. A crash leaves
# its input in build-fuzz/<target>/.
#   tools/fuzz.sh [SECONDS] [TARGET ...]
# Targets: composite import open_save options languages catalogue body music.
set -euo pipefail
TT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_TO_RUN=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(composite import open_save options languages catalogue body music)
BUILD="$TT_ROOT/build-fuzz"
# (clang 14 cannot build coroutines under -fsanitize=function with coverage.)
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer -gline-tables-only -O1"
CC=clang CXX=clang++ cmake -S "$TT_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTT_TESTS=OFF -DTT_FUZZ=ON -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target "${TARGETS[@]/#/fuzz_}" torquetown-save

seed() {  # seed TARGET: writes the seed inputs of a target into its corpus
  local corpus="$BUILD/$1/corpus" content="$TT_ROOT/content"
  mkdir -p "$corpus"
  case $1 in
    composite)
      printf 'AAAAgD8AAABAAABAQA==' >"$corpus/vector3"; printf 'AAAAgD8AAABA' >"$corpus/vector2"
      printf 'AM3MTD/NzEw/zcxMPwAAgD8=' >"$corpus/colour"; printf 'AA==' >"$corpus/empty" ;;
    import)
      printf '{"torquetown-save": 1, "values": [{"key": "Money", "type": "int", "value": 10000}, {"key": "car0Pos", "type": "vector3", "value": [12.5, 0.25, -40]}, {"key": "Sensibility", "type": "float", "value": "inf"}, {"key": "name", "type": "text", "value": "x"}]}' >"$corpus/backup" ;;
    open_save)
      local d; d=$(mktemp -d)
      "$BUILD/tools/save/torquetown-save" --save-dir "$d" set Money int 5 >/dev/null 2>&1 || true
      [ -f "$d/save.db" ] && cp "$d/save.db" "$corpus/save"
      printf 'SQLite format 3\0' >"$corpus/header"; rm -rf "$d" ;;
    options)
      printf -- '--headless\0--scene\0Menu\0--frames\0120\0--seed\0' >"$corpus/args" ;;
    languages)
      { cat "$content/languages/languages.json"; printf '\n--\n'; cat "$content/languages/en.json"; } >"$corpus/en" ;;
    catalogue)
      { cat "$content/catalogue/cars.json"; printf '\n--\n'; cat "$content/catalogue/wheels.json"; printf '\n--\n'
        cat "$content/catalogue/packs/car1.json"; } >"$corpus/car1" ;;
    body)
      python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["body"]))' \
        "$content/catalogue/packs/car1.json" >"$corpus/car1" ;;
    music)
      printf '\x02RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0' >"$corpus/wav"
      # What the fuzzer found before, kept as hex (NAME.ENDING.hex); the first
      # byte of an input picks its ending, as music_fuzz.cpp reads it.
      local endings=(ogg mp3 wav flac xm mod it s3m aiff) hex name i
      for hex in "$TT_ROOT"/tools/fuzz/music_findings/*.hex; do
        name=$(basename "$hex" .hex)
        for i in "${!endings[@]}"; do
          if [ "${name##*.}" = "${endings[$i]}" ]; then
            python3 -c 'import sys; sys.stdout.buffer.write(bytes([int(sys.argv[1])]) + bytes.fromhex(open(sys.argv[2]).read()))' \
              "$i" "$hex" >"$corpus/$name"
          fi
        done
      done ;;
  esac
}

# TT_FUZZ_JOBS targets run at once (default 1).
run() {
  local t=$1
  seed "$t"
  cd "$BUILD/$t"
  local env=()
  # The music decoding libraries lose memory on some damaged files: those leaks
  # are ignored by library name (the full malloc stacks show whose they are).
  [ "$t" = music ] && env=(LSAN_OPTIONS="suppressions=$TT_ROOT/tools/fuzz/music_leaks.supp"
                           ASAN_OPTIONS="fast_unwind_on_malloc=0")
  env "${env[@]}" "$BUILD/tools/fuzz/fuzz_$t" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 \
    -print_final_stats=1 corpus >"$BUILD/$t/log.txt" 2>&1 || true
  echo "$t: $(grep -oE 'number_of_executed_units: [0-9]+' log.txt | tail -1)" \
       "$(grep -E 'SUMMARY|deadly signal' log.txt | head -1)"
}
export -f run seed
export BUILD TT_ROOT SECONDS_TO_RUN
printf '%s\n' "${TARGETS[@]}" | xargs -P "${TT_FUZZ_JOBS:-1}" -I{} bash -c 'run {}' 
