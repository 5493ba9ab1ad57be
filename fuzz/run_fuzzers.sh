#!/usr/bin/env bash
# Runs every fuzz target of BUILD for SECONDS each on its corpus (seeded from the generated seeds),
# then prints how many runs each made. A crash, a leak, a sanitizer report or an input that takes
# longer than 10 s fails the run; the input that did it is kept in BUILD/crashes/.
set -euo pipefail
build=${1:?usage: run_fuzzers.sh BUILD SECONDS}
seconds=${2:?usage: run_fuzzers.sh BUILD SECONDS}
mkdir -p "$build/corpus" "$build/crashes" "$build/logs"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
printf '%-20s %12s %8s\n' target runs seconds
while read -r target; do
  [ -n "$target" ] || continue
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/logs/$target.log"
  if "$build/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$target-" "$corpus" "$build/seeds/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    printf '%-20s %12s %8s\n' "$target" "${runs:-?}" "$seconds"
  else
    printf '%-20s %12s %8s   FAILED, see %s\n' "$target" - "$seconds" "$log"
    failed+=("$target")
  fi
done < "$build/fuzz_targets.txt"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
