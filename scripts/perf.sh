#!/usr/bin/env bash
# The performance suite: builds in release mode and prints one Markdown table of medians,
# 99th percentiles, ratios against references measured in the same run, and budgets.
#   bash scripts/perf.sh                  # the table
#   bash scripts/perf.sh --check          # and "over budget" rows; exits 1 when there are any
#   bash scripts/perf.sh --instructions   # and callgrind instruction counts (slow)
# Not part of scripts/test.sh: timings are never a test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPM_BUILD_BENCH=ON >/dev/null
ninja -C build/release -j "${PM_JOBS:-4}" pm_perf >/dev/null
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
exec build/release/bench/pm_perf "$@"
