#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once normally, then the fuzzer briefly, then
# every test again with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Fuzzing: the remote-play message codec and dispatcher, briefly, in its own build folder (clang, libFuzzer).
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTUMBRELVANE_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_remote
mkdir -p build-fuzz/corpus
QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ./build-fuzz/fuzz_remote -max_total_time=25 -detect_leaks=0 -print_final_stats=1 \
  -dict=tests/fuzz/remote.dict build-fuzz/corpus tests/fuzz/corpus

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUMBRELVANE_SANITIZE=ON -DTUMBRELVANE_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
