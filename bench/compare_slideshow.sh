#!/usr/bin/env bash
# A timed slideshow of 30 photos of 24 megapixels at 300 ms a slide: the intervals between
# slides against the display time. The photos are made from a real photograph of the
# mate-backgrounds package when it is installed.
set -euo pipefail
BUILD=$1
OUT=$2
[ -x "$BUILD/bench/slideshow_timer" ] || exit 0
SOURCE=/usr/share/backgrounds/mate/nature/Garden.jpg
[ -f "$SOURCE" ] || SOURCE=
"$BUILD/bench/slideshow_timer" "$OUT/slideshow" $SOURCE
