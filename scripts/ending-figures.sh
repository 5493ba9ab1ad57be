#!/usr/bin/env bash
# How runs end, measured with the real program in a window under Xvfb:
#   - the clock's threads 1.5 s after its start (the start-up beep has played), muted or not
#   - the time from SIGTERM to the process's end, muted or not, and with SIGTERM while a sound plays
#   - idle CPU per wall second, muted and not (all threads, from the scheduler's counts)
#   - a start against a copy that is closing (its fsync held for 2 s by strace): its wait and status
# SDL_AUDIODRIVER=dummy in the environment stands in for a sound card where there is none.
# usage: scripts/ending-figures.sh [BUILD] [seconds of idle]   (default build/default, 10)
set -euo pipefail
build=${1:-build/default}
seconds=${2:-10}
program=$build/zuboclock
work=$(mktemp -d /tmp/zubo-figures-XXXXXX)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null & xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
read -r -t 10 number <"$work/display"
export DISPLAY=:$number HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/device"
chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$build/device-template/." "$work/device/"

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
cpu_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }

for options in "--mute" ""; do
  for wait in 1.5 0.05; do
    for run in 1 2 3 4 5; do
      "$program" --device "$work/device" $options & clock=$!
      sleep $wait
      threads=$(ls /proc/$clock/task | wc -l)
      start=$(date +%s%N); kill -TERM $clock; status=0; wait $clock || status=$?
      echo "options '${options}' SIGTERM after ${wait}s: threads $threads, ended in $(ms_since $start) ms, status $status"
    done
  done
  "$program" --device "$work/device" $options & clock=$!
  sleep 2
  c0=$(cpu_ns $clock); t0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ns $clock); t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v o="$options" 'BEGIN {printf "options %s idle: %.3f%% of a core\n", "'"'"'" o "'"'"'", 100 * c / t}'
  kill -TERM $clock; wait $clock || true
done

if strace -qq -o /dev/null true 2>/dev/null; then
  strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=2000000 \
    "$program" --headless --device "$work/device" & tracer=$!
  sleep 1
  first=$(cat /proc/$tracer/task/$tracer/children)
  kill -TERM "$first"
  sleep 0.3
  start=$(date +%s%N)
  status=0; "$program" --headless --device "$work/device" --script <(echo close) 2>"$work/second.err" || status=$?
  echo "a start against a closing copy: ended after $(ms_since $start) ms, status $status $(cat "$work/second.err")"
  wait $tracer || true
fi
