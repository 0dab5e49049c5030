#!/usr/bin/env bash
# Thumbnails of 200 JPEG photographs of 12 megapixels, made here from a real photograph:
#  - `korimo-cli thumbnail --size 80` against `vipsthumbnail --size 80` over the same files
#    (target: ratio at most 0.5);
#  - the grid (offscreen, 1280 × 800) from SetDirectory to the first screen of thumbnails
#    painted, against djpeg decoding those cells' files one after the other at 1/8
#    (target: ratio at most 0.7);
#  - the longest time the grid's GUI thread is busy in one event meanwhile (target: 30 ms);
#  - the folder opened a second time with the thumbnails in a (private) shared thumbnail
#    cache, against the first opening that made them (target: ratio at most 0.1).
set -euo pipefail
BUILD=$1
OUT=$2
RUNS=${BENCH_RUNS:-3}
COUNT=200
if ! command -v vipsthumbnail >/dev/null || ! command -v djpeg >/dev/null; then
  echo "thumbnails: skipped (vipsthumbnail or djpeg missing: KORIMO_BENCH_DEPS=1 scripts/install-deps.sh)"
  exit 0
fi

SET="$OUT/thumbnail-photos"
if [ ! -d "$SET" ]; then
  mkdir -p "$SET/src"
  # Real photographs where the desktop backgrounds are installed, a synthetic one otherwise;
  # each made 4000 × 3000 (12 MP) at quality 90.
  mapfile -t photos < <(find /usr/share/backgrounds -name '*.jpg' -size +200k 2>/dev/null | sort | head -n 8)
  if [ ${#photos[@]} -eq 0 ]; then
    "$BUILD/bench/make_photo" "$SET/src/photo.ppm" 4000 3000
    cjpeg -quality 90 "$SET/src/photo.ppm" > "$SET/src/photo0.jpg"
    rm "$SET/src/photo.ppm"
  else
    i=0
    for p in "${photos[@]}"; do
      vipsthumbnail "$p" --size '4000x3000!' -o "$SET/src/photo$i.jpg[Q=90]"
      i=$((i + 1))
    done
  fi
  mapfile -t sources < <(ls "$SET"/src/*.jpg)
  for n in $(seq -w 1 $COUNT); do
    cp "${sources[$((10#$n % ${#sources[@]}))]}" "$SET/photo$n.jpg"
  done
fi

# The best wall time of RUNS runs of a shell command, in nanoseconds, and the processor
# time (user + system, all threads) of that run. On a machine that other work keeps busy
# the processor times still compare the work done; the wall times show what threads gain.
best_of() {
  python3 "$(dirname "$0")/best_of.py" "$RUNS" "$1"
}

export BUILD OUT SET
cat "$SET"/photo*.jpg >/dev/null # both start from the page cache
read -r ours ourscpu < <(best_of 'rm -rf "$OUT/thumbs-korimo" && "$BUILD/korimo-cli" thumbnail "$SET"/photo*.jpg --size 80 --out "$OUT/thumbs-korimo"')
read -r theirs theirscpu < <(best_of 'rm -rf "$OUT/thumbs-vips" && mkdir -p "$OUT/thumbs-vips" && vipsthumbnail --size 80 -o "$OUT/thumbs-vips/%s.jpg" "$SET"/photo*.jpg')
python3 -c "print(f'thumbnails of $COUNT photos of 12 MP: korimo-cli {$ours / 1e9:.3f} s, vipsthumbnail {$theirs / 1e9:.3f} s, ratio {$ours / $theirs:.2f} (processor time {$ourscpu / 1e9:.2f} s against {$theirscpu / 1e9:.2f} s)')"

if [ -x "$BUILD/bench/grid_timer" ]; then
  read -r grid busy busycpu visible < <("$BUILD/bench/grid_timer" "$SET" "$RUNS" "$OUT/visible.txt")
  read -r serial serialcpu < <(best_of 'while read -r f; do djpeg -scale 1/8 -dct fast -outfile /dev/null "$f"; done < "$OUT/visible.txt"')
  python3 -c "print(f'grid, first screen of {$visible} thumbnails: {$grid / 1e9:.3f} s, djpeg one by one {$serial / 1e9:.3f} s ({$serialcpu / 1e9:.2f} s of processor time), ratio {$grid / $serial:.2f}')"
  python3 -c "print(f'grid, longest GUI-thread event while the folder loads: {$busy / 1e6:.1f} ms ({$busycpu / 1e6:.1f} ms of processor time)')"
fi

if [ -x "$BUILD/bench/grid_timer" ]; then
  # First openings each start from an empty cache; the second openings read what the last
  # first opening wrote.
  CACHE="$OUT/thumbnail-cache"
  first=
  for _ in $(seq "$RUNS"); do
    rm -rf "$CACHE"
    read -r t _ _ _ < <("$BUILD/bench/grid_timer" "$SET" 1 "$OUT/visible.txt" "$CACHE")
    if [ -z "$first" ] || [ "$t" -lt "$first" ]; then first=$t; fi
  done
  read -r second _ _ _ < <("$BUILD/bench/grid_timer" "$SET" "$RUNS" "$OUT/visible.txt" "$CACHE")
  python3 -c "print(f'grid, first screen opened again from the shared thumbnail cache: {$second / 1e9:.3f} s, first opening {$first / 1e9:.3f} s, ratio {$second / $first:.3f}')"
fi
