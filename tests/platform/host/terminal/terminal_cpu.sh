#!/bin/bash
# usage: terminal_cpu.sh BUILD_DIR [seconds]
# The real clock ticking in a 100 x 50 tmux pane, in every output the terminal backend has: its CPU
# time per wall second (all threads, in nanoseconds from the scheduler), and tty-clock's in the same
# kind of pane when it is installed.
set -e
build=$1; seconds=${2:-20}
folder=$(mktemp -d)
server=zubo_cpu_$$
trap 'tmux -L $server kill-server 2>/dev/null; rm -rf "$folder"' EXIT
# A device of its own for each run: a clock still closing must not turn the next start into a second copy.
device() {
    local device; device=$(mktemp -d "$folder/device.XXXX")
    cp -r "$build/device-template/." "$device/"
    echo "$device"
}
cpu_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
# Starts a command in a fresh pane, lets it settle, and prints its share of a core.
measure() {
    local label=$1; shift
    tmux -L $server -f /dev/null new-session -d -s cpu -x 100 -y 50 "exec env $*"
    sleep 2
    local pid; pid=$(tmux -L $server list-panes -t cpu -F '#{pane_pid}')
    local c0 t0 c1 t1
    c0=$(cpu_ns "$pid"); t0=$(date +%s%N)
    sleep "$seconds"
    c1=$(cpu_ns "$pid"); t1=$(date +%s%N)
    tmux -L $server kill-server 2>/dev/null || true
    awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v l="$label" 'BEGIN {printf "%-28s %.3f%% of a core\n", l, 100 * c / t}'
}
for mode in truecolor 256 240 16 8 fgbg sixel kitty; do
    measure "zuboclock $mode" TERM=xterm-256color ZUBO_TERMINAL_MODE=$mode "$build/zuboclock" --terminal --mute --device "$(device)"
done
measure "zuboclock TERM=screen" TERM=screen "$build/zuboclock" --terminal --mute --device "$(device)"
if command -v tty-clock >/dev/null; then
    measure "tty-clock -s" TERM=xterm-256color tty-clock -s
fi
