#!/usr/bin/env bash
# tools/install-deps.sh on a machine that has none of its packages: which ones "play" and "test" ask
# apt-get for, the clang runtime named after the installed clang, and nothing asked when all are there.
# Usage: install_deps.sh PATH-OF-install-deps.sh
set -euo pipefail
script=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

# apt-get notes each call; dpkg-query knows only the packages in $fake/installed; clang is release 17;
# sudo runs its command.
cat > "$fake/apt-get" <<'END'
#!/bin/sh
echo "$*" >> "$FAKE/calls"
END
cat > "$fake/dpkg-query" <<'END'
#!/bin/sh
for last; do :; done
grep -qx "$last" "$FAKE/installed" && printf 'install ok installed'
exit 0
END
cat > "$fake/clang" <<'END'
#!/bin/sh
[ "$1" = -dumpversion ] && echo 17.0.6
END
printf '#!/bin/sh\nexec "$@"\n' > "$fake/sudo"
chmod +x "$fake/apt-get" "$fake/dpkg-query" "$fake/clang" "$fake/sudo"
export FAKE=$fake PATH="$fake:$PATH"

play="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libasound2-dev libsndfile1-dev libxcb1-dev fonts-dejavu-core"
tools="libgtest-dev libgmock-dev libbenchmark-dev clang"
failed=0
expect() {  # expect WHAT ARGUMENT EXPECTED-CALLS
  : > "$fake/calls"
  "$script" "$2" > /dev/null
  if [ "$(cat "$fake/calls")" != "$3" ]; then
    printf '%s: apt-get was called with\n%s\ninstead of\n%s\n' "$1" "$(cat "$fake/calls")" "$3"
    failed=1
  fi
}

: > "$fake/installed"
expect "play, nothing installed" play "update -q
install -y -q --no-install-recommends $play"
expect "test, nothing installed" test "update -q
install -y -q --no-install-recommends $play $tools
install -y -q --no-install-recommends libclang-rt-17-dev"
printf '%s\n' $play > "$fake/installed"
expect "test after play" test "update -q
install -y -q --no-install-recommends $tools
install -y -q --no-install-recommends libclang-rt-17-dev"
printf '%s\n' $play $tools libclang-rt-17-dev > "$fake/installed"
expect "test, all installed" test ""
expect "play, all installed" play ""

if "$script" > /dev/null 2>&1; then
  echo "no argument: the script did not refuse"
  failed=1
fi
exit "$failed"
