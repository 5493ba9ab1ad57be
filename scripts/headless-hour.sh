#!/usr/bin/env bash
# The seconds an hour of headless device time takes, for each program given, five rounds taking
# turns so that every program sees the same load; each on a fresh device, muted, no flood.
# usage: scripts/headless-hour.sh ZUBOCLOCK... (e.g. build/default/zuboclock ../old/build/default/zuboclock)
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 ZUBOCLOCK..." >&2; exit 2; }
work=$(mktemp -d /tmp/zubo-hour-XXXXXX)
trap 'rm -rf "$work"' EXIT
printf 'wait 3600000\nclose\n' > "$work/hour.txt"
mkdir -m 700 "$work/run"
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
declare -A times
for round in 1 2 3 4 5; do
  for index in $(seq $#); do
    program=${!index}
    device=$work/device-$round-$index
    mkdir -p "$device/My Documents/ZuboClock"
    touch "$device/My Documents/ZuboClock/ZuboClock.exe"
    start=$(date +%s.%N)
    "$program" --headless --mute --device "$device" --script "$work/hour.txt"
    times[$index]+=" $(echo "$(date +%s.%N) - $start" | bc)"
  done
done
for index in $(seq $#); do
  printf '%s: an hour in %s s (median %s)\n' "${!index}" "$(echo ${times[$index]} | tr ' ' '\n' | sort -n | xargs printf '%.2f ')" \
    "$(echo ${times[$index]} | tr ' ' '\n' | sort -n | sed -n 3p | xargs printf '%.2f')"
done
