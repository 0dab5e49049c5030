#!/usr/bin/env bash
# Runs every benchmark of a bench build and prints the ratios the project tracks:
# engine operations against a memcpy of the same picture, our programs against
# libjpeg-turbo's tools, each pair measured in this one run.
set -euo pipefail
BUILD=${1:-build-bench}
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# The codec's figures are taken on a real photograph scaled to 24 megapixels (Debian's
# mate-backgrounds, installed for `make bench`); without it, on a picture made here.
PHOTO_SOURCE=${KORIMO_BENCH_PHOTO_SOURCE:-/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg}
if [ -f "$PHOTO_SOURCE" ]; then
  "$BUILD/bench/make_photo" "$OUT/photo.ppm" --from "$PHOTO_SOURCE"
else
  echo "photograph $PHOTO_SOURCE missing: the codec figures use a picture made here"
  "$BUILD/bench/make_photo" "$OUT/photo.ppm"
fi
cjpeg -quality 90 "$OUT/photo.ppm" >"$OUT/photo.jpg"
export KORIMO_BENCH_PHOTO="$OUT/photo.ppm"

"$BUILD/bench/korimo_bench" --benchmark_format=json --benchmark_out="$OUT/engine.json" \
  --benchmark_out_format=json --benchmark_min_time=0.5 >/dev/null
python3 "$HERE/ratios.py" "$OUT/engine.json"

if [ -x "$BUILD/bench/korimo_gui_bench" ]; then
  QT_QPA_PLATFORM=offscreen "$BUILD/bench/korimo_gui_bench" --benchmark_format=json \
    --benchmark_out="$OUT/gui.json" --benchmark_out_format=json >/dev/null
  python3 "$HERE/ratios.py" "$OUT/gui.json"
fi

for script in "$HERE"/compare_*.sh; do
  [ -e "$script" ] && "$script" "$BUILD" "$OUT"
done
