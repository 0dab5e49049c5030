#!/usr/bin/env bash
# Writes the seed corpus of the JPEG loader's fuzzer from small pictures: our encoder's
# files (plain, with comment, protected with a typed and with a stored key), libjpeg's
# progressive, grey and restart-marker files, and a truncated one. The key "fuzz" is the
# one the fuzzer types.
set -euo pipefail
CLI=${1:?usage: make_seeds.sh path/to/korimo-cli}
OUT=$(cd "$(dirname "$0")" && pwd)/corpus/jpeg
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
python3 - "$TMP/p.ppm" <<'PY'
import math, sys
w, h = 37, 29
data = bytearray()
for y in range(h):
    for x in range(w):
        data += bytes([int(255 * x / (w - 1)), int(255 * y / (h - 1)),
                       int(128 + 100 * math.sin((x + y) / 5.0))])
open(sys.argv[1], 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + data)
PY
mkdir -p "$OUT"
"$CLI" encode "$TMP/p.ppm" "$OUT/plain.jpg" --quality 75
"$CLI" encode "$TMP/p.ppm" "$OUT/comment.jpg" --quality 50 --comment "fuzz memo"
"$CLI" protect "$TMP/p.ppm" "$OUT/typed-key.jpg" --rect 0,0,20,16 --rect 30,20,37,29 \
  --key fuzz --quality 60
"$CLI" protect "$TMP/p.ppm" "$OUT/stored-key.jpg" --rect 8,8,24,24 --key other \
  --store-key --quality 60
cjpeg -quality 60 -progressive "$TMP/p.ppm" > "$OUT/progressive.jpg"
cjpeg -quality 60 -grayscale "$TMP/p.ppm" > "$OUT/grey.jpg"
cjpeg -quality 60 -restart 1 -sample 2x2 "$TMP/p.ppm" > "$OUT/restart.jpg"
head -c 400 "$OUT/plain.jpg" > "$OUT/truncated.jpg"
