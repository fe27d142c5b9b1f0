#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build. The builds go under build/ in the
# checkout, or under PM_BUILD_DIR when it is set (any folder, inside the checkout or not).
set -euo pipefail
build=$(realpath -m "${PM_BUILD_DIR:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null

echo "== style (clang-format)"
# The checkout's files; a copy without git (an unpacked archive) checks the same folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp'
else
    find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 -r clang-format --dry-run --Werror

echo "== normal build"
cmake -S . -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPM_BUILD_TESTS=ON -DPM_BUILD_BENCH=ON >/dev/null
cmake --build "$build/release" -j "$jobs"
ctest --test-dir "$build/release" --output-on-failure -j "$jobs" --timeout 300

echo "== sanitizer build (ASan + UBSan)"
cmake -S . -B "$build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPM_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build/asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
    ctest --test-dir "$build/asan" --output-on-failure -j "$jobs" --timeout 600

echo "== art: the committed pictures are the generator's output, every picture the data names exists, every text reads"
PM_GAME="$build/release/src/pellowmere" python3 tools/art/test_art.py

echo "== fuzzing (libFuzzer, bounded)"
cmake -S . -B "$build/fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPM_FUZZ=ON -DPM_BUILD_TESTS=OFF \
    -DPM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build/fuzz" -j "$jobs" --target data_fuzz script_fuzz
fuzz_seconds=${PM_FUZZ_SECONDS:-30}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$corpus/data" "$corpus/script"
# A crash, a sanitizer report or an input slower than 5 s fails the run.
"$build/fuzz/fuzz/data_fuzz" -max_total_time="$fuzz_seconds" -timeout=5 -dict=fuzz/data.dict \
    -print_final_stats=1 "$corpus/data" assets/Data 2>&1 | tail -n 4
"$build/fuzz/fuzz/script_fuzz" -max_total_time="$fuzz_seconds" -timeout=5 -dict=fuzz/script.dict \
    -print_final_stats=1 "$corpus/script" tests/scripts 2>&1 | tail -n 4
echo "fuzzing: no findings"
