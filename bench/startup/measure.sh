#!/bin/sh
# Start-up time and memory of a program that quits once its first window is shown.
# Usage: measure.sh PROGRAM [RUNS] — runs it RUNS times (default 7) under the offscreen platform
# and prints the median wall time and the median peak resident set size.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 PROGRAM [RUNS]" >&2
  exit 2
fi
program=$1
runs=${2:-7}
[ -x "$program" ] || { echo "$0: $program is not an executable program" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "$0: /usr/bin/time is missing (apt-get install -y time)" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen
report=$(mktemp)
walls=$(mktemp)
rss=$(mktemp)
trap 'rm -f "$report" "$walls" "$rss"' EXIT

i=0
while [ "$i" -lt "$runs" ]; do
  # time's own wall clock has 10 ms steps; the clock read around it gives milliseconds.
  start=$(date +%s%N)
  /usr/bin/time -v -o "$report" "$program" >/dev/null 2>&1 || {
    echo "$0: $program failed" >&2
    cat "$report" >&2
    exit 1
  }
  end=$(date +%s%N)
  echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) / 1e9 }' >>"$walls"
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$report" >>"$rss"
  i=$((i + 1))
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "$program: $runs runs"
echo "median wall time: $(median "$walls") s"
echo "median peak RSS: $(median "$rss") KB"
