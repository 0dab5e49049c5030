#!/usr/bin/env python3
"""Prints each benchmark's time and, where it names a baseline, the ratio to it.

A benchmark states its baseline in its name after "/vs:", for example
"BM_FLMask/vs:BM_MemcpyPicture"; the ratio printed is its real time over the
baseline's, both from the same run."""
import json
import sys

data = json.load(open(sys.argv[1]))
times = {}
for b in data["benchmarks"]:
    if b.get("run_type", "iteration") != "iteration":
        continue
    times[b["name"]] = (b["real_time"], b["time_unit"])

def to_ns(value, unit):
    return value * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]

for name, (value, unit) in times.items():
    line = f"{name:60s} {value:12.3f} {unit}"
    if "/vs:" in name:
        base = name.split("/vs:")[1].split("/")[0]
        match = next((n for n in times if n == base or n.startswith(base + "/")), None)
        if match:
            ratio = to_ns(value, unit) / to_ns(*times[match])
            line += f"   ratio {ratio:6.2f}"
    print(line)
