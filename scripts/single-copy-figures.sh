#!/usr/bin/env bash
# The single-copy figures, measured with the real program (run as root: another user is nobody):
#   - starts against a frozen first copy (SIGSTOP): how many, and the longest wait
#   - copies left running of 20 pairs started at the same moment
#   - an hour of headless device time with no flood, under nobody's flood of an owner's clock,
#     and with the roles turned (nobody's clock, a flood that can reach its socket)
# usage: scripts/single-copy-figures.sh [BUILD]   (default build/default; needs copy_intruder built)
set -euo pipefail
build=${1:-build/default}
program=$build/zuboclock
intruder=$build/tests/platform/runtime/copy_intruder
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
[ "$(id -u)" = 0 ] || { echo "run as root (another user is played by nobody)" >&2; exit 2; }

work=$(mktemp -d /tmp/zubo-figures-XXXXXX)
chmod 755 "$work"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
device=$work/device
mkdir -p "$device/My Documents/ZuboClock/skins/a" "$work/run"
touch "$device/My Documents/ZuboClock/ZuboClock.exe"
chmod 700 "$work/run"
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run

now() { date +%s.%N; }
socket_of() { while ! ls "$1"/zuboclock/*.sock >/dev/null 2>&1; do sleep 0.005; done; ls "$1"/zuboclock/*.sock; }

# Starts against a frozen first copy, one after the other.
"$program" --headless --device "$device" & first=$!
socket_of "$work/run" >/dev/null
kill -STOP $first
longest=0 count=0 failed=0
for _ in $(seq 30); do
  start=$(now)
  "$program" --headless --device "$device" 2>/dev/null && failed=$((failed + 1)) || true
  took=$(echo "$(now) - $start" | bc)
  count=$((count + 1))
  longest=$(echo "if ($took > $longest) $took else $longest" | bc)
done
kill -CONT $first; kill $first; wait $first || true
printf 'starts against a frozen first copy: %d, longest wait %.3f s, %d ended as if raised\n' $count "$longest" $failed

# Pairs started at the same moment.
left=0
for _ in $(seq 20); do
  "$program" --headless --device "$device" & a=$!
  "$program" --headless --device "$device" & b=$!
  sleep 1.5
  for pid in $a $b; do kill -0 $pid 2>/dev/null && left=$((left + 1)); done
  kill $a $b 2>/dev/null || true
  wait $a $b 2>/dev/null || true
done
echo "copies left running of 20 pairs started at the same moment: $left"

# An hour of headless device time.
printf 'wait 3600000\nclose\n' > "$work/hour.txt"
hour() { # RUNTIME_DIR FLOODER... : the seconds an hour takes while the flooder runs against the socket
  local runtime=$1; shift
  local start; start=$(now)
  XDG_RUNTIME_DIR=$runtime "${clock[@]}" --headless --device "$device" --script "$work/hour.txt" & local pid=$!
  local flood=
  if [ $# -gt 0 ]; then
    "$@" flood "$(socket_of "$runtime")" 60000 >/dev/null & flood=$!
  fi
  wait $pid
  [ -z "$flood" ] || kill $flood
  echo "$(now) - $start" | bc
}
clock=("$program")
printf 'an hour of headless device time, no flood: %.2f s\n' "$(hour "$work/run")"
printf 'an hour under nobody'"'"'s flood (its socket out of reach): %.2f s\n' "$(hour "$work/run" "${as_nobody[@]}" "$intruder")"
chown -R nobody:nogroup "$device" "$work/run"
clock=("${as_nobody[@]}" "$program")
printf 'nobody'"'"'s clock for an hour, no flood: %.2f s\n' "$(hour "$work/run")"
printf 'nobody'"'"'s clock for an hour under root'"'"'s flood (reaches the socket, refused): %.2f s\n' "$(hour "$work/run" "$intruder")"
