#!/usr/bin/env bash
# Opening a ZIP archive of 200 photographs of 3 megapixels from the folder tree, until the
# first screen of thumbnails (1280 × 800) is painted, against `bsdtar -xf` of the same
# archive into an empty folder followed by `korimo-cli thumbnail` of that screen's files
# (target: ratio at most 1.2).
set -euo pipefail
# shellcheck source=bench/photo_set.sh
. "$(dirname "$0")/photo_set.sh"
BUILD=$(cd "$1" && pwd)
OUT=$2
RUNS=${BENCH_RUNS:-3}
COUNT=200
[ -x "$BUILD/bench/archive_timer" ] || exit 0
if ! command -v bsdtar >/dev/null || ! command -v vipsthumbnail >/dev/null; then
  echo "archive: skipped (bsdtar or vipsthumbnail missing: KORIMO_BENCH_DEPS=1 scripts/install-deps.sh)"
  exit 0
fi

SET="$OUT/archive-photos"
if [ ! -f "$SET/photos.zip" ]; then
  make_photo_set "$BUILD" "$SET" $COUNT
  # Deflated, as archivers write photo archives by default.
  (cd "$SET/files" && bsdtar --format zip -cf "$SET/photos.zip" ./*.jpg)
  rm -rf "$SET/files"
fi

best_of() {
  python3 "$(dirname "$0")/best_of.py" "$RUNS" "$1"
}

export BUILD OUT SET
cat "$SET/photos.zip" >/dev/null # both start from the page cache
read -r ours visible < <("$BUILD/bench/archive_timer" "$SET/photos.zip" "$RUNS" "$OUT/archive-visible.txt")
read -r theirs theirscpu < <(best_of 'rm -rf "$OUT/bsdtar" && mkdir -p "$OUT/bsdtar" && bsdtar -xf "$SET/photos.zip" -C "$OUT/bsdtar" && (cd "$OUT/bsdtar" && xargs -d "\n" "$BUILD/korimo-cli" thumbnail --size 80 --out "$OUT/bsdtar-thumbs" < "$OUT/archive-visible.txt")')
rm -rf "$OUT/bsdtar" "$OUT/bsdtar-thumbs"
python3 -c "print(f'archive of $COUNT photos of 3 MP opened from the tree, first screen of {$visible} thumbnails: {$ours / 1e9:.3f} s, bsdtar -xf + korimo-cli thumbnail {$theirs / 1e9:.3f} s ({$theirscpu / 1e9:.2f} s of processor time), ratio {$ours / $theirs:.2f}')"
