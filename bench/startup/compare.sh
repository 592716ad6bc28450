#!/bin/sh
# Start-up of the game beside a bare Qt window, offscreen.
# Usage: compare.sh BUILD_DIR [RUNS]
# Runs, interleaved RUNS times each (default 7): the bare window; the bare window with a menu bar
# and a line of text (what any window that shows text pays); the game with QuikHelp off (a
# settings file as a finished game leaves it, "SetShowQuikHelp" 0); the game at a first start (no
# settings file, QuikHelp page 1 shown). Prints, as medians, the time from the start of the
# process to its first window shown (the moment the bench quits) and the resident memory then, the
# whole run's wall time (exit included: the game writes its settings file as it exits) and peak
# resident memory, with their ratios to the bare window; with valgrind installed, also the
# instructions of one run of each under callgrind (exact, unlike the clock), to the first window
# shown and for the whole run. The platform is offscreen unless QT_QPA_PLATFORM says otherwise
# (QT_QPA_PLATFORM=xcb with DISPLAY set runs it on an X server).
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
fi
build=$1
runs=${2:-7}
for p in bench_bare_window bench_text_window bench_game_startup; do
  [ -x "$build/$p" ] || { echo "$0: $build/$p is missing (build with -DTUMBRELVANE_BENCH=ON)" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "$0: /usr/bin/time is missing (apt-get install -y time)" >&2; exit 2; }

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program folder is the program file's own, so each case gets a copy in a folder of its own.
for case in bare text off first; do
  mkdir "$work/$case"
  case $case in
    bare) cp "$build/bench_bare_window" "$work/$case/program" ;;
    text) cp "$build/bench_text_window" "$work/$case/program" ;;
    *) cp "$build/bench_game_startup" "$work/$case/program" ;;
  esac
done
"$work/off/program" >/dev/null 2>&1  # a first start writes the whole settings file
sed -i 's/^SetShowQuikHelp=.*/SetShowQuikHelp=0/' "$work/off/tumbrelvane.INI"
cp "$work/off/tumbrelvane.INI" "$work/off.ini"

# One start of a case: "shown_seconds shown_rss_kb wall_seconds peak_rss_kb" on stdout.
run() {
  rm -f "$work/first/tumbrelvane.INI"
  cp "$work/off.ini" "$work/off/tumbrelvane.INI"
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$work/$1/program" >"$work/out" 2>/dev/null || { echo "$0: $1 failed" >&2; exit 1; }
  end=$(date +%s%N)
  shown=$(sed -n 's/^shown //p' "$work/out")
  [ -n "$shown" ] || { echo "$0: $1 reported no shown window" >&2; exit 1; }
  echo "$start $shown $end $(tail -n 1 "$work/rss")" |
    awk '{ printf "%.4f %d %.4f %d\n", ($2 - $1) / 1e9, $3, ($4 - $1) / 1e9, $5 }'
}

i=0
while [ "$i" -lt "$runs" ]; do
  for case in bare text off first; do run "$case" >>"$work/$case.times"; done
  i=$((i + 1))
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for case in bare text off first; do
  line=""
  for field in 1 2 3 4; do line="$line $(cut -d' ' -f$field "$work/$case.times" | median)"; done
  echo $line >"$work/$case.median"
done

# Instructions of one run: "to_shown whole_run".
count() {
  rm -f "$work/first/tumbrelvane.INI" "$work"/cg*
  cp "$work/off.ini" "$work/off/tumbrelvane.INI"
  valgrind --tool=callgrind --dump-before=StartupShown --callgrind-out-file="$work/cg" "$work/$1/program" \
    >/dev/null 2>&1
  shown=$(sed -n 's/^summary: //p' "$work/cg.1")
  rest=$(sed -n 's/^summary: //p' "$work/cg")
  echo "$shown $((shown + rest))"
}
have_valgrind=no
command -v valgrind >/dev/null 2>&1 && have_valgrind=yes
for case in bare text off first; do
  if [ "$have_valgrind" = yes ]; then count "$case" >"$work/$case.ir"; else echo "0 0" >"$work/$case.ir"; fi
done

echo "$QT_QPA_PLATFORM, $runs interleaved starts each, medians; x: ratio to the bare window; +MB: over it"
printf '%-33s %-18s %-18s %-16s %-12s' "" "first window ms" "resident MB then" "whole run ms" "peak MB"
[ "$have_valgrind" = yes ] && printf ' %-22s %-22s' "instructions to shown" "instructions, whole"
echo
read -r b1 b2 b3 b4 <"$work/bare.median"
read -r bi1 bi2 <"$work/bare.ir"
for case in bare text off first; do
  case $case in
    bare) label="bare Qt window" ;;
    text) label="bare window, menu bar and text" ;;
    off) label="game, QuikHelp off" ;;
    first) label="game, first start, QuikHelp 1" ;;
  esac
  read -r v1 v2 v3 v4 <"$work/$case.median"
  read -r i1 i2 <"$work/$case.ir"
  awk -v l="$label" -v v1="$v1" -v v2="$v2" -v v3="$v3" -v v4="$v4" -v b1="$b1" -v b2="$b2" -v b3="$b3" -v b4="$b4" \
    'BEGIN { printf "%-33s %6.1f %5.2fx      %5.1f %+5.1f      %6.1f %5.2fx    %5.1f %+5.1f", l, v1 * 1000, v1 / b1, v2 / 1024, (v2 - b2) / 1024, v3 * 1000, v3 / b3, v4 / 1024, (v4 - b4) / 1024 }'
  if [ "$have_valgrind" = yes ]; then
    awk -v i1="$i1" -v i2="$i2" -v b1="$bi1" -v b2="$bi2" \
      'BEGIN { printf "  %7.1f M %5.2fx          %7.1f M %5.2fx", i1 / 1e6, i1 / b1, i2 / 1e6, i2 / b2 }'
  fi
  echo
done
