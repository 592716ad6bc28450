#!/usr/bin/env bash
# Watches a test run: a test process that has run for longer than a few minutes gets its threads'
# stacks and its process tree printed once, so a hang names its place in the run's output.
# Usage: hang-report.sh SECONDS PID-OF-THE-RUN
set -uo pipefail
limit=$1
run=$2
reported=" "
while kill -0 "$run" 2>/dev/null; do
  sleep 15
  for pid in $(pgrep -x 'core_tests|ui_tests'); do
    age=$(ps -o etimes= -p "$pid" 2>/dev/null | tr -d ' ')
    [ -n "$age" ] && [ "$age" -ge "$limit" ] || continue
    case "$reported" in *" $pid "*) continue ;; esac
    reported+="$pid "
    {
      echo "=== test process $pid has run for $age s: $(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null)"
      ps -o pid,ppid,etimes,stat,wchan:24,args --forest -g "$(ps -o sid= -p "$pid" | tr -d ' ')" 2>/dev/null
      if command -v gdb > /dev/null; then
        timeout 60 gdb -p "$pid" -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 30' 2>&1 |
          grep -E '^(Thread|#)'
      fi
      echo "=== end of report on $pid"
    } >&2
  done
done
