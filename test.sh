#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once normally, then the fuzzer briefly, then
# every test again with the sanitizers. The run ends with one line for each of these stages.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh test
jobs=$(nproc)
log=$(mktemp)
timeouts=$(mktemp)
summary=$(mktemp)
stage=""
recorded=""

# A stage of the run: its name heads its line of the summary.
begin() {
  stage=$1
  stage_start=$SECONDS
}

# The stage's line of the summary, with the time the stage took.
record() {
  printf '%-14s %s (%d s)\n' "$stage:" "$1" $((SECONDS - stage_start)) >> "$summary"
  recorded=$stage
}

# Closes the run, also one that a failing step ends: the tests that timed out, then the stages' lines.
finish() {
  local status=$?
  [ "$status" -eq 0 ] || [ "$recorded" = "$stage" ] || record "failed (status $status)"
  if [ -s "$timeouts" ]; then
    echo "Tests that timed out once (each passed when run again):"
    cat "$timeouts"
  fi
  if [ -s "$summary" ]; then
    echo
    cat "$summary"
  fi
  rm -f "$log" "$timeouts" "$summary"
}
trap finish EXIT

# Runs the tests of one build folder and records ctest's count. A test that hangs has its stacks printed
# after four minutes, fails after five and is run once more; every such test is named again at the end
# of the run. The line ctest prints as each test starts is left out: the test's result line follows.
run_tests() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" --repeat after-timeout:2 2>&1 | tee "$log" |
    sed -u '/^ *Start  *[0-9]*: /d' &
  local run=$!
  ./tools/hang-report.sh 240 "$run" &
  local watch=$!
  local status=0
  wait "$run" || status=$?
  kill "$watch" 2>/dev/null || true
  wait "$watch" 2>/dev/null || true
  grep -F '***Timeout' "$log" >> "$timeouts" || true
  record "$(grep -E '^[0-9]+% tests passed' "$log" || echo "ctest ended with status $status")"
  return "$status"
}

# Runs a fuzz target (the command and its arguments) and records its runs and the inputs it added, or
# what it found. Its progress lines, its suggested dictionary and the offscreen platform's note on each
# window are left out.
run_fuzz() {
  local status=0
  "$@" 2>&1 | tee "$log" |
    sed -u -e '/^#[0-9]*[[:space:]]*\(NEW\|REDUCE\|pulse\) /d' -e '/^[[:space:]]*NEW_FUNC\[/d' \
      -e '/^###### Recommended dictionary/,/^###### End of recommended dictionary/d' \
      -e '/^This plugin does not support propagateSizeHints()$/d' || status=$?
  if [ "$status" -eq 0 ]; then
    record "$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second(s)$/\1 runs in \2 s/p' "$log"), $(
      sed -n 's/^stat::new_units_added: *//p' "$log") inputs added, nothing found"
  else
    record "failed (status $status): $(grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY)' "$log" || echo "see above")"
  fi
  return "$status"
}

begin normal
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBRELVANE_TESTS=ON -DTUMBRELVANE_BENCH=ON
cmake --build build -j "$jobs"
run_tests build

# Fuzzing: the remote-play message codec and dispatcher, briefly, in its own build folder (clang, libFuzzer).
begin "fuzz remote"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTUMBRELVANE_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_remote
mkdir -p build-fuzz/corpus
QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  run_fuzz ./build-fuzz/fuzz_remote -max_total_time=25 -detect_leaks=0 -print_final_stats=1 \
  -dict=tests/fuzz/remote.dict build-fuzz/corpus tests/fuzz/corpus

# Fuzzing: the settings file's text layer (a value written reads back, every other line is kept), briefly.
begin "fuzz profile"
cmake --build build-fuzz -j "$jobs" --target fuzz_profile_text
mkdir -p build-fuzz/corpus-profile
run_fuzz ./build-fuzz/fuzz_profile_text -max_total_time=20 -print_final_stats=1 -dict=tests/fuzz/profile.dict \
  build-fuzz/corpus-profile tests/fuzz/corpus-profile

begin sanitizers
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUMBRELVANE_SANITIZE=ON -DTUMBRELVANE_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan
