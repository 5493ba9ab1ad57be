#!/bin/bash
# usage: sixel_cpu.sh BUILD_DIR [seconds]
# The real clock ticking with forced sixel output in tmux panes of 100 x 50, 200 x 60 and 300 x 100
# cells, and tty-clock in panes of the same sizes, all measured over the same seconds: each one's
# share of a core from /proc/PID/stat (user and system ticks) and, finer, from the scheduler.
set -e
build=$1; seconds=${2:-60}
folder=$(mktemp -d)
server=zubo_sixel_$$
# The clocks write their skin choice as they close: wait for that before removing their devices.
trap 'tmux -L $server kill-server 2>/dev/null; sleep 1; rm -rf "$folder"' EXIT
sizes="100x50 200x60 300x100"
ticks=$(getconf CLK_TCK)
stat_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sched_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
start() {
    local name=$1 size=$2; shift 2
    tmux -L $server -f /dev/null new-session -d -s "$name" -x "${size%x*}" -y "${size#*x}" "exec env $*"
}
for size in $sizes; do
    # A device of its own for each clock: two clocks on one device would be a second copy.
    device=$(mktemp -d "$folder/device.XXXX")
    cp -r "$build/device-template/." "$device/"
    start "zubo_$size" "$size" TERM=xterm-256color ZUBO_TERMINAL_MODE=sixel "$build/zuboclock" --terminal --mute --device "$device"
    if command -v tty-clock >/dev/null; then start "tty_$size" "$size" TERM=xterm-256color tty-clock -s; fi
done
sleep 3
declare -A pid s0 n0
sessions=$(tmux -L $server list-sessions -F '#{session_name}')
for name in $sessions; do
    pid[$name]=$(tmux -L $server list-panes -t "$name" -F '#{pane_pid}')
    s0[$name]=$(stat_ticks "${pid[$name]}"); n0[$name]=$(sched_ns "${pid[$name]}")
done
t0=$(date +%s%N)
sleep "$seconds"
t1=$(date +%s%N)
printf '%-22s %14s %14s\n' "program, cells" "stat % core" "sched % core"
for name in $sessions; do
    s1=$(stat_ticks "${pid[$name]}"); n1=$(sched_ns "${pid[$name]}")
    awk -v s=$((s1 - s0[$name])) -v n=$((n1 - n0[$name])) -v t=$((t1 - t0)) -v k="$ticks" -v l="$name" \
        'BEGIN {printf "%-22s %13.3f%% %13.3f%%\n", l, 100 * s / k / (t / 1e9), 100 * n / t}'
done
