#!/usr/bin/env bash
# Long random play: runs `torquetown --monkey SEED` headless for MINUTES of
# real time (default 30), JOBS runs at a time (default 4), each FRAMES frames
# (default 18000, five minutes of play) from a fresh save, cycling through the
# playable scenes and counting seeds up from FIRST_SEED (default 1). Every run
# keeps its script and output in OUT (default build/monkey/<date>); a run that
# breaks an invariant or crashes is listed at the end with its replay line.
# A race or the parking challenge started on its own has no fuel handed over
# from the city, so those runs start from a save with 40 litres in car 0 (the replay needs the same).
#   tools/monkey.sh [MINUTES] [JOBS] [FRAMES] [FIRST_SEED]
# Environment: TT_PROGRAM (default build/dev/app/torquetown), TT_SAVE_TOOL
# (default: the save tool of the same build as TT_PROGRAM), OUT.
set -uo pipefail
TT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
MINUTES=${1:-30}
JOBS=${2:-4}
FRAMES=${3:-18000}
SEED=${4:-1}
PROGRAM=${TT_PROGRAM:-$TT_ROOT/build/dev/app/torquetown}
SAVE_TOOL=${TT_SAVE_TOOL:-$(dirname "$(dirname "$PROGRAM")")/tools/save/torquetown-save}
OUT=${OUT:-$TT_ROOT/build/monkey/$(date -u +%Y%m%d-%H%M%S)}
# Every run ends up in the menu and the city, so the others start twice as often.
SCENES=(Menu Garage Garage Tuning Tuning Game Drag Drag Drift Drift TimeRace TimeRace Parking Parking)
[ -x "$PROGRAM" ] || { echo "monkey.sh: no program at $PROGRAM (build first)" >&2; exit 2; }
mkdir -p "$OUT"
END=$(( $(date +%s) + MINUTES * 60 ))

run() {  # run SEED SCENE: one random run; its status goes into OUT/SEED.status
  local seed=$1 scene=$2 dir="$OUT/run-$1"
  rm -rf "$dir" && mkdir -p "$dir/save"
  case $scene in Drag|Drift|TimeRace|Parking) "$SAVE_TOOL" --save-dir "$dir/save" set car0Fuel float 40 >/dev/null ;; esac
  "$PROGRAM" --headless --scene "$scene" --frames "$FRAMES" --save-dir "$dir/save" \
    --monkey "$seed" --monkey-script "$dir/moves.txt" >"$dir/output.txt" 2>&1
  echo "$? $scene" >"$dir/status"
}

runs=0
while [ "$(date +%s)" -lt "$END" ]; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  run "$SEED" "${SCENES[$(( SEED % ${#SCENES[@]} ))]}" &
  SEED=$((SEED + 1))
  runs=$((runs + 1))
done
wait

frames=0 broken=0 quits=0
declare -A byScene
for dir in "$OUT"/run-*; do
  read -r status scene <"$dir/status"
  summary=$(grep -h '^monkey: seed' "$dir/output.txt" | tail -1)
  done_frames=$(sed -n 's/^monkey: seed [0-9]*, \([0-9]*\) frames.*/\1/p' <<<"$summary")
  grep -q "the game was quit" <<<"$summary" && quits=$((quits + 1))
  frames=$((frames + ${done_frames:-0}))
  while read -r name count; do
    byScene[$name]=$(( ${byScene[$name]:-0} + count ))
  done < <(sed -n 's/.*frames by scene: \([^;]*\);.*/\1/p' <<<"$summary" | tr ',' '\n' | sed 's/^ *//')
  if [ "$status" != 0 ]; then
    broken=$((broken + 1))
    echo "run ${dir##*/run-} ($scene) ended with status $status:"
    grep -h '^monkey: frame\|^torquetown:\|Assertion\|AddressSanitizer' "$dir/output.txt" | head -5 | sed 's/^/  /'
    case $scene in Drag|Drift|TimeRace|Parking) echo "  on a save made by: torquetown-save --save-dir DIR set car0Fuel float 40" ;; esac
    echo "  replay: $(sed -n 's/^#   //p' "$dir/moves.txt")"
  fi
done
echo "monkey.sh: $runs runs (seeds from ${4:-1}), $frames frames ($((frames / 3600)) min of play) in $MINUTES min," \
     "$broken broken, $quits quit by a move before their last frame; out: $OUT"
for name in "${!byScene[@]}"; do echo "  $name: ${byScene[$name]} frames ($(( byScene[$name] / 3600 )) min)"; done | sort
[ "$broken" -eq 0 ]
