#!/usr/bin/env bash
# Installs what the game needs, builds it, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh play
# A build folder made here builds the game alone; one that ./test.sh made keeps its tests.
game_only=()
[ -f build/CMakeCache.txt ] || game_only=(-DTUMBRELVANE_TESTS=OFF -DTUMBRELVANE_BENCH=OFF)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${game_only[@]}"
cmake --build build -j "$(nproc)" --target tumbrelvane sounds help_document
exec ./build/tumbrelvane
