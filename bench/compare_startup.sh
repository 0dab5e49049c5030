#!/usr/bin/env bash
# Start-up time: from process start to the first painted main window, `korimo` (with an
# empty settings folder) against an empty Qt main window, both under one X server, each
# run several times; prints the medians and their ratio (target: at most 1.5).
set -euo pipefail

measure() { # name command...: one line "name microseconds" per run
  local name=$1
  shift
  for _ in $(seq "$RUNS"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$name $(((end - start) / 1000))"
  done
}

if [ "${1:-}" = --inside-display ]; then
  KORIMO=$2 BASELINE=$3 CONFIG=$4 RUNS=$5
  # One warm-up of each, so that neither pays for a cold disk cache.
  env KORIMO_QUIT_AFTER_PAINT=1 "$BASELINE" >/dev/null 2>&1
  env KORIMO_QUIT_AFTER_PAINT=1 "$KORIMO" --config-dir "$CONFIG" >/dev/null 2>&1
  for _ in 1 2; do # interleaved halves, so drift of the machine hits both
    # Both through env, so both pay for the same extra exec.
    measure baseline env KORIMO_QUIT_AFTER_PAINT=1 "$BASELINE"
    rm -rf "${CONFIG:?}"/*
    measure korimo env KORIMO_QUIT_AFTER_PAINT=1 "$KORIMO" --config-dir "$CONFIG"
  done
  exit 0
fi

BUILD=${1:-build-bench}
OUT=${2:-$(mktemp -d)}
RUNS=${STARTUP_RUNS:-8}
KORIMO="$BUILD/korimo"
BASELINE="$BUILD/bench/korimo_startup_baseline"
if [ ! -x "$KORIMO" ] || [ ! -x "$BASELINE" ]; then
  echo "startup: skipped ($KORIMO or $BASELINE not built)"
  exit 0
fi
CONFIG=$(mktemp -d)
trap 'rm -rf "$CONFIG"' EXIT
SELF=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
ARGS=(--inside-display "$KORIMO" "$BASELINE" "$CONFIG" "$RUNS")
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x800x24" "$SELF" "${ARGS[@]}" >"$OUT/startup.txt"
else
  QT_QPA_PLATFORM=offscreen "$SELF" "${ARGS[@]}" >"$OUT/startup.txt"
fi

python3 - "$OUT/startup.txt" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    name, us = line.split()
    times.setdefault(name, []).append(int(us) / 1000.0)
k, b = statistics.median(times["korimo"]), statistics.median(times["baseline"])
print(f"startup to first paint: korimo {k:.1f} ms, empty Qt window {b:.1f} ms "
      f"(medians of {len(times['korimo'])} runs each), ratio {k / b:.2f} (target <= 1.5)")
PY
