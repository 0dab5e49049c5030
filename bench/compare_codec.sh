#!/usr/bin/env bash
# Whole-program comparison with libjpeg-turbo's tools on a 24-megapixel photo-like picture,
# both sides measured in this one run (best of several runs each): decoding against djpeg,
# encoding at quality 90 against cjpeg with the same sampling and integer DCT.
set -euo pipefail
BUILD=$1
OUT=$2
CLI="$BUILD/korimo-cli"
RUNS=${BENCH_RUNS:-5}

"$BUILD/bench/make_photo" "$OUT/photo.ppm"
cjpeg -quality 90 "$OUT/photo.ppm" > "$OUT/photo.jpg"

# Best wall time in nanoseconds of RUNS runs of a command. Every output of the comparison
# goes to a fresh file: replacing an existing file makes korimo-cli wait for the new
# contents to reach the disk, which a plain shell redirection never does.
best() {
  local best_ns=0
  for _ in $(seq "$RUNS"); do
    rm -f "$OUT"/ours.* "$OUT"/theirs.* "$OUT"/plain.* "$OUT"/protected.jpg "$OUT"/restored.ppm
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    local ns=$((end - start))
    if [ "$best_ns" = 0 ] || [ "$ns" -lt "$best_ns" ]; then best_ns=$ns; fi
  done
  echo "$best_ns"
}

ratio() { python3 -c "print(f'{$1 / $2:.2f}')"; }
secs() { python3 -c "print(f'{$1 / 1e9:.3f}')"; }

ours=$(best "$CLI" decode "$OUT/photo.jpg" "$OUT/ours.ppm")
theirs=$(best sh -c "djpeg '$OUT/photo.jpg' > '$OUT/theirs.ppm'")
echo "decode 24 MP: korimo-cli $(secs "$ours") s, djpeg $(secs "$theirs") s, ratio $(ratio "$ours" "$theirs")"

ours=$(best "$CLI" encode "$OUT/photo.ppm" "$OUT/ours.jpg" --quality 90)
theirs=$(best sh -c "cjpeg -quality 90 -sample 1x1 -dct int '$OUT/photo.ppm' > '$OUT/theirs.jpg'")
echo "encode 24 MP q90: korimo-cli $(secs "$ours") s, cjpeg $(secs "$theirs") s, ratio $(ratio "$ours" "$theirs")"

# Restore data on top: protecting a 160 x 160 area and restoring it, against the plain
# encode and decode of the same picture.
plain=$(best "$CLI" encode "$OUT/photo.ppm" "$OUT/plain.jpg" --quality 90)
"$CLI" protect "$OUT/photo.ppm" "$OUT/keep-protected.jpg" --rect 2000,1500,2160,1660 \
  --mask fl --key benchmark --quality 90
prot=$(best "$CLI" protect "$OUT/photo.ppm" "$OUT/protected.jpg" --rect 2000,1500,2160,1660 \
  --mask fl --key benchmark --quality 90)
echo "protect 24 MP, 160x160 masked: $(secs "$prot") s, encode $(secs "$plain") s, ratio $(ratio "$prot" "$plain")"
plain=$(best "$CLI" decode "$OUT/keep-protected.jpg" "$OUT/plain.ppm")
rest=$(best "$CLI" restore "$OUT/keep-protected.jpg" "$OUT/restored.ppm" --key benchmark)
echo "restore 24 MP, 160x160 masked: $(secs "$rest") s, decode $(secs "$plain") s, ratio $(ratio "$rest" "$plain")"
