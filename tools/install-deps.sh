#!/usr/bin/env bash
# Installs the Debian packages that are missing: "play" those that the game's build and the game need,
# "test" those and the test tools (GoogleTest, Google Benchmark, clang with its fuzzer runtime).
# Usage: tools/install-deps.sh play|test
set -euo pipefail

play=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libasound2-dev libsndfile1-dev libxcb1-dev
  fonts-dejavu-core
)
test=(libgtest-dev libgmock-dev libbenchmark-dev clang)

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
updated=false

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! $updated; then
    "${sudo[@]}" apt-get update -q
    updated=true
  fi
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

case "${1:-}" in
  play) install_missing "${play[@]}" ;;
  test)
    install_missing "${play[@]}" "${test[@]}"
    # The fuzzer runtime comes in a package named after clang's major version.
    install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
