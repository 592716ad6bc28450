#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once normally, then the fuzzer briefly, then
# every test again with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)
log=$(mktemp)
timeouts=$(mktemp)
trap 'rm -f "$log" "$timeouts"' EXIT

# Runs the tests of one build folder. A test that hangs has its stacks printed after four minutes,
# fails after five and is run once more; every such test is named again at the end of the run.
run_tests() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" --repeat after-timeout:2 2>&1 | tee "$log" &
  local run=$!
  ./tools/hang-report.sh 240 "$run" &
  local watch=$!
  local status=0
  wait "$run" || status=$?
  kill "$watch" 2>/dev/null || true
  wait "$watch" 2>/dev/null || true
  grep -F '***Timeout' "$log" >> "$timeouts" || true
  return "$status"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
run_tests build

# Fuzzing: the remote-play message codec and dispatcher, briefly, in its own build folder (clang, libFuzzer).
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTUMBRELVANE_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_remote
mkdir -p build-fuzz/corpus
QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ./build-fuzz/fuzz_remote -max_total_time=25 -detect_leaks=0 -print_final_stats=1 \
  -dict=tests/fuzz/remote.dict build-fuzz/corpus tests/fuzz/corpus

# Fuzzing: the settings file's text layer (a value written reads back, every other line is kept), briefly.
cmake --build build-fuzz -j "$jobs" --target fuzz_profile_text
mkdir -p build-fuzz/corpus-profile
./build-fuzz/fuzz_profile_text -max_total_time=20 -print_final_stats=1 -dict=tests/fuzz/profile.dict \
  build-fuzz/corpus-profile tests/fuzz/corpus-profile

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUMBRELVANE_SANITIZE=ON -DTUMBRELVANE_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan

if [ -s "$timeouts" ]; then
  echo "Tests that timed out once (each passed when run again):"
  cat "$timeouts"
fi
