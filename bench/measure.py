"""Whole-process measurements for the comparisons of `make bench`: several commands run
in turn, round after round (so that drift of a shared machine hits every side alike),
and for each the median wall time and minor page faults and the largest peak resident
memory of its runs, from wait4()."""
import os
import statistics
import subprocess
import time


class Command:
    def __init__(self, name, argv, stdout=None, env=None, outputs=()):
        self.name = name
        self.argv = [str(a) for a in argv]
        self.stdout = stdout  # file that receives the command's standard output
        self.env = env  # variables added to the environment
        # Files removed before every run: replacing an existing file makes korimo wait
        # for the new contents to reach the disk, which a fresh file never does.
        self.outputs = list(outputs) + ([stdout] if stdout else [])


def run_once(command):
    for path in command.outputs:
        if os.path.exists(path):
            os.remove(path)
    env = dict(os.environ, **(command.env or {}))
    out = open(command.stdout, "wb") if command.stdout else subprocess.DEVNULL
    start = time.perf_counter_ns()
    proc = subprocess.Popen(command.argv, stdout=out, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter_ns() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if command.stdout:
        out.close()
    if proc.returncode != 0:
        raise SystemExit(f"{command.name} failed ({proc.returncode}): {' '.join(command.argv)}\n{err}")
    return wall, usage.ru_minflt, usage.ru_maxrss * 1024


class Result:
    def __init__(self, walls, faults, peaks):
        self.wall = statistics.median(walls) / 1e9  # seconds
        self.faults = int(statistics.median(faults))
        self.peak = max(peaks) / 1e6  # MB
        self.runs = len(walls)


def alternate(commands, runs):
    """Runs every command once per round, runs rounds; one warm-up round first."""
    for command in commands:
        run_once(command)
    samples = {c.name: ([], [], []) for c in commands}
    for _ in range(runs):
        for command in commands:
            for bucket, value in zip(samples[command.name], run_once(command)):
                bucket.append(value)
    return {name: Result(*s) for name, s in samples.items()}


def runs_from_environment(default=7):
    return max(7, int(os.environ.get("BENCH_RUNS", default)))


def line(label, ours, theirs, ours_name, theirs_name, target=None):
    text = (f"{label}: {ours_name} {ours.wall:.3f} s, {theirs_name} {theirs.wall:.3f} s, "
            f"ratio {ours.wall / theirs.wall:.2f}")
    if target:
        text += f" (target <= {target})"
    text += (f"; page faults {ours.faults} vs {theirs.faults}, peak RSS {ours.peak:.0f} MB vs "
             f"{theirs.peak:.0f} MB (medians of {ours.runs} alternated runs)")
    return text
