#!/usr/bin/env bash
# The idle figures, measured side by side in one run: the real clock in a window (--mute) and
# `xclock -update 1`, each on an Xvfb screen of its own, for the same wall seconds. For each program:
# its CPU time (all threads, from the scheduler) as a share of a core, its wakeups a second (the
# voluntary context switches of all its threads), and the X server's CPU beside it. Then, with
# strace on the clock alone (which slows it, so its CPU is not taken from that run), the system
# calls it makes a second that the idle path cares about.
# usage: scripts/idle-figures.sh [BUILD] [SECONDS] [ZUBOCLOCK OPTIONS...]   (default build/default, 60 s)
set -euo pipefail
build=${1:-build/default}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
work=$(mktemp -d /tmp/zubo-idle-XXXXXX)
trap 'kill $(jobs -p) $(cat "$work"/xvfb.* 2>/dev/null) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$work/run" && chmod 700 "$work/run"
mkdir -p "$work/device" && cp -r "$build/device-template/." "$work/device/"

# Starts an Xvfb for NAME: its process in xvfb.NAME, its display number in display_NAME.
start_x() {
    mkfifo "$work/fifo.$1"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/fifo.$1" >/dev/null 2>&1 &
    echo $! >"$work/xvfb.$1"
    read -r -t 10 "display_$1" <"$work/fifo.$1"
}
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {sum += $2} END {print sum}'; }

start_x clock
start_x xclock
DISPLAY=:$display_clock "$build/zuboclock" --device "$work/device" --mute "$@" & clock=$!
DISPLAY=:$display_xclock xclock -update 1 & xclock=$!
sleep 3
declare -A cpu0 sw0 cpu1 sw1 pids
pids=([clock]=$clock [xclock]=$xclock [xclock-X]=$(cat "$work/xvfb.xclock") [clock-X]=$(cat "$work/xvfb.clock"))
for name in "${!pids[@]}"; do cpu0[$name]=$(cpu_ns "${pids[$name]}"); sw0[$name]=$(switches "${pids[$name]}"); done
t0=$(date +%s%N)
sleep "$seconds"
for name in "${!pids[@]}"; do cpu1[$name]=$(cpu_ns "${pids[$name]}"); sw1[$name]=$(switches "${pids[$name]}"); done
t1=$(date +%s%N)
share() { awk -v c=$(( ${cpu1[$1]} - ${cpu0[$1]} )) -v t=$(( t1 - t0 )) 'BEGIN {printf "%.4f%%", 100 * c / t}'; }
rate() { awk -v n=$(( ${sw1[$1]} - ${sw0[$1]} )) -v t=$(( t1 - t0 )) 'BEGIN {printf "%.2f", n * 1e9 / t}'; }
echo "| program | CPU of a core | wakeups a second | its X server's CPU |"
echo "|---|---|---|---|"
echo "| zuboclock --mute $* | $(share clock) | $(rate clock) | $(share clock-X) |"
echo "| xclock -update 1 | $(share xclock) | $(rate xclock) | $(share xclock-X) |"
awk -v a=$(( ${cpu1[clock]} - ${cpu0[clock]} )) -v b=$(( ${cpu1[xclock]} - ${cpu0[xclock]} )) \
    'BEGIN {printf "clock / xclock CPU: %.2f\n", (b > 0 ? a / b : 0)}'

# The clock's system calls, counted by strace over a share of the run.
traced=$(( seconds < 20 ? seconds : 20 ))
strace -f -c -o "$work/strace.txt" -p "$clock" & tracer=$!
sleep "$traced"
kill -INT $tracer; wait $tracer 2>/dev/null || true
echo "system calls a second while traced ($traced s):"
awk -v s="$traced" '$NF ~ /^(poll|ppoll|accept4|openat|newfstatat|stat|read|recvmsg|write|writev|futex|clock_nanosleep|shmat|select)$/ {
    errors = NF == 6 ? $5 : 0
    printf "  %-16s %6.2f calls, %6.2f failed\n", $NF, $4 / s, errors / s }' "$work/strace.txt"
