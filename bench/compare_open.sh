#!/usr/bin/env bash
# Opening a 24-megapixel JPEG in the main window (LoadFile up to the composed display,
# offscreen) against `korimo-cli decode` of the same file, alternated in one run.
set -euo pipefail
BUILD=$1
OUT=$2
RUNS=${BENCH_RUNS:-7}
[ "$RUNS" -ge 7 ] || RUNS=7
[ -x "$BUILD/bench/open_timer" ] || exit 0
[ -f "$OUT/photo.ppm" ] || "$BUILD/bench/make_photo" "$OUT/photo.ppm"
[ -f "$OUT/photo.jpg" ] || cjpeg -quality 90 "$OUT/photo.ppm" >"$OUT/photo.jpg"

"$BUILD/bench/open_timer" "$OUT/photo.jpg" "$BUILD/korimo-cli" "$RUNS" "$OUT" 2>/dev/null \
  >"$OUT/open.txt"
python3 - "$OUT/open.txt" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, ns, faults = line.split()
    runs.setdefault(name, []).append((int(ns), int(faults)))
med = {n: (statistics.median(v[0] for v in r) / 1e9, int(statistics.median(v[1] for v in r)))
       for n, r in runs.items()}
(o, of), (d, df) = med["open"], med["decode"]
print(f"open 24 MP in the window: LoadFile {o:.3f} s, korimo-cli decode {d:.3f} s, "
      f"ratio {o / d:.2f} (target <= 1.1); page faults {of} vs {df} "
      f"(medians of {len(runs['open'])} alternated runs)")
PY
