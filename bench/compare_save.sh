#!/usr/bin/env bash
# Saving from the program: SaveFile of a 24-megapixel picture (offscreen) against
# `korimo-cli encode` of the same pixels, alternated in one process (save_timer); then the
# peak resident memory of opening it, masking three layers and saving with a key
# (memory_sequence), against 6 x the picture's bytes + 120 MB.
set -euo pipefail
BUILD=$1
OUT=$2
RUNS=${BENCH_RUNS:-7}
[ "$RUNS" -ge 7 ] || RUNS=7
[ -x "$BUILD/bench/save_timer" ] || exit 0
[ -f "$OUT/photo.ppm" ] || "$BUILD/bench/make_photo" "$OUT/photo.ppm"
[ -f "$OUT/photo.jpg" ] || cjpeg -quality 90 "$OUT/photo.ppm" >"$OUT/photo.jpg"
# The window shows the decoded JPEG: korimo-cli encodes exactly those pixels.
"$BUILD/korimo-cli" decode "$OUT/photo.jpg" "$OUT/photo-shown.ppm"

"$BUILD/bench/save_timer" "$OUT/photo.jpg" "$OUT/photo-shown.ppm" "$BUILD/korimo-cli" "$RUNS" \
  "$OUT" 2>/dev/null >"$OUT/save.txt"
"$BUILD/bench/memory_sequence" "$OUT/photo.jpg" "$OUT/sequence.jpg" 2>/dev/null >"$OUT/memory.txt"

python3 - "$OUT/save.txt" "$OUT/memory.txt" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, ns, faults = line.split()
    runs.setdefault(name, []).append((int(ns), int(faults)))
open_ns, open_faults = runs.pop("open")[0]
med = {n: (statistics.median(v[0] for v in r) / 1e9, int(statistics.median(v[1] for v in r)))
       for n, r in runs.items()}
(save, save_faults), (enc, enc_faults) = med["save"], med["encode"]
print(f"save 24 MP from the window: SaveFile {save:.3f} s, korimo-cli encode {enc:.3f} s, "
      f"ratio {save / enc:.2f} (target <= 1.1); page faults {save_faults} vs {enc_faults} "
      f"(medians of {len(runs['save'])} alternated runs); the LoadFile before it "
      f"{open_ns / 1e9:.3f} s, {open_faults} page faults")
peak_kib, ns, faults, w, h = map(int, open(sys.argv[2]).read().split())
picture = w * h * 3
peak, limit = peak_kib * 1024, 6 * picture + 120e6
print(f"peak memory, open + 3 masked layers + save with key: {peak / 1e6:.0f} MB, limit "
      f"{limit / 1e6:.0f} MB (6 x {picture / 1e6:.0f} MB + 120 MB), ratio {peak / limit:.2f}; "
      f"that save {ns / 1e9:.3f} s, {faults} page faults")
PY
