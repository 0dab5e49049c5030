#!/usr/bin/env bash
# Whole-program comparison with libjpeg-turbo's tools (compare_codec.py) on the benchmarks'
# 24-megapixel photograph, made here when run.sh has not made it.
set -euo pipefail
BUILD=$1
OUT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
[ -f "$OUT/photo.ppm" ] || "$BUILD/bench/make_photo" "$OUT/photo.ppm"
[ -f "$OUT/photo.jpg" ] || cjpeg -quality 90 "$OUT/photo.ppm" >"$OUT/photo.jpg"
python3 "$HERE/compare_codec.py" "$BUILD" "$OUT"
