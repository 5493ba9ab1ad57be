#!/usr/bin/env python3
"""Runs the benchmark program and prints one table: the median of every benchmark over five runs,
and each median as a multiple of the memset and memcpy of one 240 x 320 screen from the same run.

usage: bench-table.py ZUBO_BENCH [more benchmark options]
"""
import json
import subprocess
import sys

YARDSTICKS = ("BM_MemsetScreen", "BM_MemcpyScreen")
# Differences set against a peer program in the same run: (what, minuend, subtrahend, peer).
DIFFERENCES = (
    ("start-up's extra time on the big device, as a multiple of find's walk of it",
     "BM_StartUpProcessBigDevice/real_time", "BM_StartUpProcessWithScreenshot/real_time",
     "BM_FindProgramFileInBigDevice/real_time"),
)
NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def run_benchmarks(program, more):
    command = [program, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
               "--benchmark_format=json", *more]
    finished = subprocess.run(command, stdout=subprocess.PIPE, check=False)
    if finished.returncode != 0:
        sys.exit(f"bench-table: {program} failed with status {finished.returncode}")
    return json.loads(finished.stdout)["benchmarks"]


def medians(benchmarks):
    """Each benchmark's median real time in nanoseconds, in the order they ran; None when it failed."""
    found = {}
    for entry in benchmarks:
        name = entry.get("run_name", entry["name"])
        if entry.get("error_occurred"):
            found[name] = None
        elif entry.get("aggregate_name") == "median":
            found.setdefault(name, entry["real_time"] * NANOSECONDS[entry["time_unit"]])
    return found


def readable(nanoseconds):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if nanoseconds >= size:
            return f"{nanoseconds / size:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def ratio(value):
    if value >= 100:
        return f"{value:,.0f}"
    return f"{value:.3g}"


def table(found):
    sticks = [found.get(name) for name in YARDSTICKS]
    if None in sticks:
        sys.exit("bench-table: the memset and memcpy yardsticks did not run")
    width = max(len(name) for name in found)
    lines = [f"{'benchmark':<{width}}  {'median':>10}  {'x memset':>9}  {'x memcpy':>9}"]
    ordered = [*YARDSTICKS, *(name for name in found if name not in YARDSTICKS)]
    for name in ordered:
        time = found[name]
        if time is None:
            lines.append(f"{name:<{width}}  {'failed':>10}")
            continue
        ratios = "  ".join(f"{ratio(time / stick):>9}" for stick in sticks)
        lines.append(f"{name:<{width}}  {readable(time):>10}  {ratios}")
    return "\n".join(lines)


def differences(found):
    lines = []
    for what, minuend, subtrahend, peer in DIFFERENCES:
        times = [found.get(name) for name in (minuend, subtrahend, peer)]
        if None in times:
            continue
        extra = times[0] - times[1]
        lines.append(f"{what}: {readable(extra)} / {readable(times[2])} = {ratio(extra / times[2])}")
    return "\n".join(lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    found = medians(run_benchmarks(sys.argv[1], sys.argv[2:]))
    print(table(found))
    notes = differences(found)
    if notes:
        print(notes)
    return 1 if None in found.values() else 0


if __name__ == "__main__":
    sys.exit(main())
