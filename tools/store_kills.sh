#!/usr/bin/env bash
# store_kills.sh [KILLS] [BUILD]: the store's kill test at full length (500
# kills unless given), on a built tree (build/dev unless given). Prints the
# figures: kills, steps checked, where the kills landed, probes left behind.
set -eu
kills=${1:-500}
build=${2:-build/dev}
TT_DURABILITY_KILLS=$kills "$build/tests/platform/store/tests_store" --gtest_filter='Durability.*' --gtest_brief=1
