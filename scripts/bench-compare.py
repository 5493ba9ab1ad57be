#!/usr/bin/env python3
"""Runs two builds' benchmark programs side by side, taking turns benchmark by benchmark and run by
run so that both see the same load, and prints one table: each median over five runs, as a multiple
of the same build's memcpy of one 240 x 320 screen, and the second build's time over the first's.

usage: bench-compare.py OLD_ZUBO_BENCH NEW_ZUBO_BENCH [benchmark filter regex]
"""
import importlib.util
import json
import pathlib
import re
import statistics
import subprocess
import sys

ROUNDS = 5


def load_table_module():
    path = pathlib.Path(__file__).with_name("bench-table.py")
    spec = importlib.util.spec_from_file_location("bench_table", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def names_of(program):
    listed = subprocess.run([program, "--benchmark_list_tests"], stdout=subprocess.PIPE, check=True, text=True)
    return listed.stdout.split()


def run_once(program, name, nanoseconds):
    """The real time of one run of one benchmark in nanoseconds; None when it failed."""
    command = [program, f"--benchmark_filter=^{re.escape(name)}$", "--benchmark_format=json"]
    finished = subprocess.run(command, stdout=subprocess.PIPE, check=False)
    if finished.returncode != 0:
        return None
    for entry in json.loads(finished.stdout)["benchmarks"]:
        if entry.get("error_occurred"):
            return None
        return entry["real_time"] * nanoseconds[entry["time_unit"]]
    return None


def medians(programs, names, nanoseconds):
    times = [{name: [] for name in names} for _ in programs]
    for name in names:
        for _ in range(ROUNDS):
            for found, program in zip(times, programs):
                if name in programs[program]:
                    found[name].append(run_once(program, name, nanoseconds))
    return [{name: (None if None in runs or not runs else statistics.median(runs)) for name, runs in found.items() if runs}
            for found in times]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    table = load_table_module()
    old, new = sys.argv[1], sys.argv[2]
    wanted = re.compile(sys.argv[3]) if len(sys.argv) > 3 else None
    programs = {old: set(names_of(old)), new: set(names_of(new))}
    names = list(dict.fromkeys([*table.YARDSTICKS, *names_of(old), *names_of(new)]))
    names = [n for n in names if n in table.YARDSTICKS or not wanted or wanted.search(n)]
    before, after = medians(programs, names, table.NANOSECONDS)
    sticks = [found.get("BM_MemcpyScreen") for found in (before, after)]
    if None in sticks:
        sys.exit("bench-compare: the memcpy yardstick did not run")
    width = max(len(name) for name in names)
    print(f"{'benchmark':<{width}}  {'old':>10}  {'x memcpy':>9}  {'new':>10}  {'x memcpy':>9}  {'new/old':>7}")
    for name in names:
        cells = []
        for found, stick in zip((before, after), sticks):
            time = found.get(name)
            cells.append(f"{'-' if time is None else table.readable(time):>10}  "
                         f"{'-' if time is None else table.ratio(time / stick):>9}")
        pair = (before.get(name), after.get(name))
        change = f"{pair[1] / pair[0]:.2f}" if None not in pair else "-"
        print(f"{name:<{width}}  {'  '.join(cells)}  {change:>7}")
    for label, found in (("old", before), ("new", after)):
        notes = table.differences(found)
        if notes:
            print(f"{label}: {notes}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
