#!/bin/sh
# Runs each test program given in shuffled order under the given seed; fails when one fails.
seed=$1
shift
status=0
for program in "$@"; do
    if ! "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1; then
        echo "shuffled with seed $seed: $program failed" >&2
        status=1
    fi
done
exit $status
