#!/usr/bin/env bash
# Packing a folder of 100 photographs of 3 megapixels into a ZIP archive at level 6, as the
# ZIP creation command does, against `bsdtar --format zip` (deflate at its default level)
# of the same files (target: ratio at most 1.1); and what reading the archive back before
# deleting the files costs on top (pack + check against pack alone).
set -euo pipefail
# shellcheck source=bench/photo_set.sh
. "$(dirname "$0")/photo_set.sh"
BUILD=$(cd "$1" && pwd)
OUT=$2
RUNS=${BENCH_RUNS:-3}
COUNT=100
[ -x "$BUILD/bench/zip_timer" ] || exit 0
if ! command -v bsdtar >/dev/null || ! command -v vipsthumbnail >/dev/null; then
  echo "zip: skipped (bsdtar or vipsthumbnail missing: KORIMO_BENCH_DEPS=1 scripts/install-deps.sh)"
  exit 0
fi

SET="$OUT/zip-photos"
if [ ! -d "$SET/files" ]; then
  make_photo_set "$BUILD" "$SET" $COUNT
fi

export SET OUT
cat "$SET"/files/*.jpg >/dev/null # both start from the page cache
read -r ours checked < <("$BUILD/bench/zip_timer" "$SET/files" "$OUT/ours.zip" "$RUNS")
read -r theirs theirscpu < <(python3 "$(dirname "$0")/best_of.py" "$RUNS" 'rm -f "$OUT/theirs.zip" && cd "$SET/files" && bsdtar --format zip -cf "$OUT/theirs.zip" ./*.jpg')
rm -f "$OUT/ours.zip" "$OUT/theirs.zip"
python3 -c "print(f'ZIP of $COUNT photos of 3 MP at level 6: {$ours / 1e9:.3f} s, bsdtar --format zip {$theirs / 1e9:.3f} s ({$theirscpu / 1e9:.2f} s of processor time), ratio {$ours / $theirs:.2f}; packed and read back {$checked / 1e9:.3f} s, {$checked / $ours:.2f} x packing alone')"
