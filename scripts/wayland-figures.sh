#!/bin/bash
# usage: wayland-figures.sh BUILD_DIR [seconds]   (as root: sway refuses root and runs as nobody)
# The same clock, muted, in one run side by side: on X11 (SDL, under Xvfb) and on Wayland (our own
# backend, under headless sway). For each: its CPU per wall second and its display server's (all
# threads, from the scheduler's nanoseconds), its threads, its resident memory (now and at most),
# and how long SIGTERM takes to end it.
set -e
build=$(cd "$1" && pwd); seconds=${2:-30}
[ "$(id -u)" = 0 ] || { echo "run as root: sway runs as nobody" >&2; exit 1; }
work=$(mktemp -d); chmod 755 "$work"
trap 'kill $x11_clock $xvfb $wl_clock $sway 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/x11" "$work/wl/run" "$work/wl/home"
cp -r "$build/device-template/." "$work/x11/"; mkdir -p "$work/wl/device"; cp -r "$build/device-template/." "$work/wl/device/"
printf 'output HEADLESS-1 resolution 800x700\nfor_window [app_id="zuboclock"] floating enable\n' >"$work/wl/sway.conf"
chown -R nobody "$work/wl"; chmod 700 "$work/wl/run"

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null & xvfb=$!
read -r -t 10 number <"$work/display"
as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin HOME="$work/wl/home" \
        XDG_RUNTIME_DIR="$work/wl/run" "$@"
}
as_nobody WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/wl/sway.conf" \
    >/dev/null 2>&1 & sway=$!
for _ in $(seq 100); do [ -S "$work/wl/run/wayland-1" ] && break; sleep 0.1; done
# sway's own process is setpriv's child once it has run; measure sway, not setpriv.
sway=$(pgrep -P $sway || echo $sway)

DISPLAY=:$number HOME="$work/x11" "$build/zuboclock" --backend x11 --device "$work/x11" --mute & x11_clock=$!
as_nobody WAYLAND_DISPLAY=wayland-1 "$build/zuboclock" --device "$work/wl/device" --mute & wl_clock=$!
sleep 2
wl_clock=$(pgrep -P $wl_clock || echo $wl_clock)

cpu_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
status() { awk -v k="$2:" '$1 == k {print $2}' /proc/$1/status; }
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {sum += $2} END {print sum}'; }
c0=$(cpu_ns $x11_clock); x0=$(cpu_ns $xvfb); w0=$(cpu_ns $wl_clock); s0=$(cpu_ns $sway); t0=$(date +%s%N)
v0=$(switches $x11_clock); u0=$(switches $wl_clock)
max_x11=0; max_wl=0
for _ in $(seq "$seconds"); do
    sleep 1
    n=$(status $x11_clock Threads); [ "$n" -gt "$max_x11" ] && max_x11=$n
    n=$(status $wl_clock Threads); [ "$n" -gt "$max_wl" ] && max_wl=$n
done
c1=$(cpu_ns $x11_clock); x1=$(cpu_ns $xvfb); w1=$(cpu_ns $wl_clock); s1=$(cpu_ns $sway); t1=$(date +%s%N)
v1=$(switches $x11_clock); u1=$(switches $wl_clock)
stop_ms() {
    local start; start=$(date +%s%N); kill -TERM "$1"
    while kill -0 "$1" 2>/dev/null; do sleep 0.001; done
    echo $(( ($(date +%s%N) - start) / 1000000 ))
}
x11_rss=$(status $x11_clock VmRSS); x11_peak=$(status $x11_clock VmHWM)
wl_rss=$(status $wl_clock VmRSS); wl_peak=$(status $wl_clock VmHWM)
x11_stop=$(stop_ms $x11_clock); wl_stop=$(stop_ms $wl_clock)
t=$((t1 - t0))
printf '| %-28s | %14s | %14s |\n' "$seconds s idle, muted" "X11 (SDL)" "Wayland (ours)"
printf '|%s|%s|%s|\n' "------------------------------" "----------------" "----------------"
awk -v a=$((c1 - c0)) -v b=$((w1 - w0)) -v t=$t 'BEGIN {printf "| %-28s | %13.3f%% | %13.3f%% |\n", "clock CPU (of a core)", 100*a/t, 100*b/t}'
awk -v a=$((x1 - x0)) -v b=$((s1 - s0)) -v t=$t 'BEGIN {printf "| %-28s | %13.3f%% | %13.3f%% |\n", "display server CPU", 100*a/t, 100*b/t}'
awk -v a=$((c1 - c0)) -v b=$((w1 - w0)) 'BEGIN {printf "| %-28s | %14s | %13.2fx |\n", "clock CPU, Wayland / X11", "", (a > 0 ? b/a : 0)}'
awk -v a=$((v1 - v0)) -v b=$((u1 - u0)) -v t=$t 'BEGIN {printf "| %-28s | %14.2f | %14.2f |\n", "wakeups a second", a*1e9/t, b*1e9/t}'
printf '| %-28s | %14s | %14s |\n' "threads (most seen)" "$max_x11" "$max_wl"
printf '| %-28s | %11s MB | %11s MB |\n' "resident (now)" "$(awk -v k=$x11_rss 'BEGIN{printf "%.1f", k/1024}')" "$(awk -v k=$wl_rss 'BEGIN{printf "%.1f", k/1024}')"
printf '| %-28s | %11s MB | %11s MB |\n' "resident (at most)" "$(awk -v k=$x11_peak 'BEGIN{printf "%.1f", k/1024}')" "$(awk -v k=$wl_peak 'BEGIN{printf "%.1f", k/1024}')"
printf '| %-28s | %11s ms | %11s ms |\n' "SIGTERM to exit" "$x11_stop" "$wl_stop"
