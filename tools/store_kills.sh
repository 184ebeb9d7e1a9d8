#!/usr/bin/env bash
# store_kills.sh [KILLS] [CUTS] [BUILD]: the store's kill test and power-cut
# test at full length (500 kills and 300 cuts unless given), on a built tree
# (build/dev unless given). Prints the figures of each: kills, steps checked,
# where the kills landed, probes left behind; cuts, what they dropped or tore,
# what was lost.
set -eu
kills=${1:-500}
cuts=${2:-300}
build=${3:-build/dev}
TT_DURABILITY_KILLS=$kills TT_POWER_CUTS=$cuts "$build/tests/platform/store/tests_store" \
  --gtest_filter='Durability.*:PowerCut.*' --gtest_brief=1
