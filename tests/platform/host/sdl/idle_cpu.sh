#!/bin/bash
# usage: idle_cpu.sh BUILD_DIR [seconds] [zuboclock options]
# The real clock in a window under Xvfb: its CPU time per wall second, and the X server's beside it
# (all threads, in nanoseconds from the scheduler, so short runs are still exact).
set -e
build=$1; seconds=${2:-20}; shift 2 || shift $#
device=$(mktemp -d)
mkfifo "$device.display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$device.display" 2>/dev/null & xvfb=$!
read -r -t 10 number <"$device.display"
rm -f "$device.display"
cp -r "$build/device-template/." "$device/"
DISPLAY=:$number "$build/zuboclock" --device "$device" --mute "$@" & clock=$!
sleep 2
cpu_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
c0=$(cpu_ns $clock); x0=$(cpu_ns $xvfb); t0=$(date +%s%N)
sleep "$seconds"
c1=$(cpu_ns $clock); x1=$(cpu_ns $xvfb); t1=$(date +%s%N)
awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v t=$((t1 - t0)) -v o="$*" \
    'BEGIN {printf "cpu %.5f s per wall second (%.3f%% of a core), X server %.3f%%  %s\n", c / t, 100 * c / t, 100 * x / t, o}'
kill $clock; wait $clock || true
kill $xvfb
rm -rf "$device"
