#!/usr/bin/env bash
# Opening a 24-megapixel JPEG in the main window (LoadFile up to the composed display,
# offscreen) against `korimo-cli decode` of the same file, in one run.
set -euo pipefail
BUILD=$1
OUT=$2
RUNS=${BENCH_RUNS:-5}
[ -x "$BUILD/bench/open_timer" ] || exit 0
if [ ! -f "$OUT/photo.jpg" ]; then
  "$BUILD/bench/make_photo" "$OUT/photo.ppm"
  cjpeg -quality 90 "$OUT/photo.ppm" > "$OUT/photo.jpg"
fi

ours=$("$BUILD/bench/open_timer" "$OUT/photo.jpg" "$RUNS")
best=0
for _ in $(seq "$RUNS"); do
  start=$(date +%s%N)
  "$BUILD/korimo-cli" decode "$OUT/photo.jpg" "$OUT/open-decoded.ppm"
  end=$(date +%s%N)
  ns=$((end - start))
  if [ "$best" = 0 ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
done
python3 -c "print(f'open 24 MP in the window: {$ours / 1e9:.3f} s, korimo-cli decode {$best / 1e9:.3f} s, ratio {$ours / $best:.2f}')"
