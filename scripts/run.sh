#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. The build goes under build/ in the
# checkout, or under PM_BUILD_DIR when it is set: the same folder the test command builds in, so
# only the game is built here and the test suite stays configured.
set -euo pipefail
build=$(realpath -m "${PM_BUILD_DIR:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/release" -j "$(nproc)" --target pellowmere
exec "$build/release/src/pellowmere" "$@"
