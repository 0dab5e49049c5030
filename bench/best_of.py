#!/usr/bin/env python3
"""best_of.py RUNS COMMAND: runs a shell command RUNS times and prints the best wall time
in nanoseconds and the processor time (user + system, all threads) of that run. On a
machine that other work keeps busy the processor times still compare the work done; the
wall times show what threads gain."""
import resource, subprocess, sys, time

best = None
for _ in range(int(sys.argv[1])):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic_ns()
    subprocess.run(sys.argv[2], shell=True, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    wall = time.monotonic_ns() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) * 1e9
    if best is None or wall < best[0]:
        best = (wall, cpu)
print(int(best[0]), int(best[1]))
