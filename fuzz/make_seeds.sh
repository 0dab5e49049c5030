#!/usr/bin/env bash
# Writes the seed corpora of the fuzzers from small files made here:
#   jpeg/     our encoder's files (plain, with comment, protected with a typed and with a
#             stored key), libjpeg's progressive, grey and restart-marker files, a
#             truncated one, and files whose headers promise more than they hold
#   restore/  records of our encoder in the restore fuzzer's plain form
#   bmp/      every bitmap layout; ppm/ binary PPM files; midi/ MIDI heads with titles;
#   settings/ settings files
# The key "fuzz" is the one the fuzzers type. Files that found a fault stay in the
# corpora as regression seeds (regression-*); this script does not touch them.
set -euo pipefail
CLI=${1:?usage: make_seeds.sh path/to/korimo-cli path/to/fuzz-build}
FUZZ_BUILD=${2:?usage: make_seeds.sh path/to/korimo-cli path/to/fuzz-build}
CORPUS=$(cd "$(dirname "$0")" && pwd)/corpus
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$CORPUS"/{jpeg,restore,bmp,ppm,midi,settings}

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
OUT=$CORPUS/jpeg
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

python3 - "$CORPUS" <<'PY'
import struct, sys
corpus = sys.argv[1]

def empty_scans_jpeg(side, progressive, scans, fill=0):
    b = bytearray([0xFF, 0xD8, 0xFF, 0xDB, 0, 0x43, 0]) + bytes([1]) * 64
    hi, lo = side >> 8, side & 255
    b += bytes([0xFF, 0xC2 if progressive else 0xC0, 0, 0x11, 8, hi, lo, hi, lo,
                3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0])
    for table_class in (0, 0x10):
        b += bytes([0xFF, 0xC4, 0, 0x14, table_class, 1]) + bytes(15) + bytes([0])
    b += bytes([0xFF, 0xDA, 0, 0x0C, 3, 1, 0, 2, 0, 3, 0, 0, 0 if progressive else 63, 0])
    b += bytes(fill)
    for _ in range(1, scans):
        b += bytes([0xFF, 0xDA, 0, 8, 1, 1, 0, 1, 63, 0])
    return bytes(b + bytes([0xFF, 0xD9]))

def put(folder, name, data):
    open('%s/%s/%s' % (corpus, folder, name), 'wb').write(data)

put('jpeg', 'bomb-progressive.jpg', empty_scans_jpeg(23170, True, 1000))
put('jpeg', 'bomb-baseline.jpg', empty_scans_jpeg(23170, False, 1, 600))
put('jpeg', 'many-scans.jpg', empty_scans_jpeg(512, True, 150))

# Bitmaps of 5 x 3 pixels in every layout.
W, H = 5, 3
colours = [((x * 60) % 256, (y * 90) % 256, ((x + y) * 40) % 256) for y in range(H) for x in range(W)]

def bmp(header_size, bits, compression, height, after_header, header_tail, rows):
    offset = 14 + header_size + len(after_header)
    if header_size == 12:
        dib = struct.pack('<IHHHH', 12, W, height, 1, bits)
    else:
        dib = struct.pack('<IiiHHIIiiII', header_size, W, height, 1, bits, compression,
                          len(rows), 2835, 2835, 0, 0) + header_tail
        dib = dib.ljust(header_size, b'\0')
    return b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset) + dib + after_header + rows

def pixel_rows(encode, bits, top_down=False):
    out = b''
    for r in range(H):
        y = r if top_down else H - 1 - r
        acc, pending, row = 0, 0, bytearray()
        for x in range(W):
            v = encode(colours[y * W + x], y * W + x)
            if bits >= 8:
                row += v.to_bytes(bits // 8, 'little')
                continue
            acc, pending = (acc << bits) | v, pending + bits
            if pending == 8:
                row.append(acc)
                acc, pending = 0, 0
        if pending:
            row.append((acc << (8 - pending)) & 255)
        out += bytes(row) + bytes(-len(row) % 4)
    return out

bgr = lambda c, i: c[2] | c[1] << 8 | c[0] << 16
index = lambda c, i: i % 16
pack = lambda c, sr, br, sg, bg, sb, bb: ((c[0] * ((1 << br) - 1) // 255) << sr
                                          | (c[1] * ((1 << bg) - 1) // 255) << sg
                                          | (c[2] * ((1 << bb) - 1) // 255) << sb)
masks = lambda *m: struct.pack('<%dI' % len(m), *m)
palette = lambda n, size=4: b''.join(bytes([i * 16 % 256, i * 32 % 256, i * 64 % 256]) + (b'\0' if size == 4 else b'') for i in range(n))
put('bmp', 'rgb24.bmp', bmp(40, 24, 0, H, b'', b'', pixel_rows(bgr, 24)))
put('bmp', 'rgb24-top-down.bmp', bmp(40, 24, 0, -H, b'', b'', pixel_rows(bgr, 24, True)))
put('bmp', 'rgb32.bmp', bmp(40, 32, 0, H, b'', b'', pixel_rows(bgr, 32)))
put('bmp', 'rgb555.bmp', bmp(40, 16, 0, H, b'', b'', pixel_rows(lambda c, i: pack(c, 10, 5, 5, 5, 0, 5), 16)))
put('bmp', 'bitfields-111110.bmp', bmp(40, 32, 3, H, masks(0xFFE00000, 0x001FFC00, 0x3FF), b'',
                                      pixel_rows(lambda c, i: pack(c, 21, 11, 10, 11, 0, 10), 32)))
put('bmp', 'v3-565.bmp', bmp(56, 16, 3, H, b'', masks(0xF800, 0x07E0, 0x1F, 0),
                            pixel_rows(lambda c, i: pack(c, 11, 5, 5, 6, 0, 5), 16)))
put('bmp', 'v5-rgba.bmp', bmp(124, 32, 3, -H, b'', masks(0xFF000000, 0xFF0000, 0xFF00, 0xFF),
                             pixel_rows(lambda c, i: pack(c, 24, 8, 16, 8, 8, 8), 32, True)))
put('bmp', 'v4-alpha-bitfields.bmp', bmp(108, 32, 6, H, b'', masks(0xFF0000, 0xFF00, 0xFF, 0xFF000000),
                                        pixel_rows(bgr, 32)))
put('bmp', 'palette8.bmp', bmp(40, 8, 0, H, palette(256), b'', pixel_rows(index, 8)))
put('bmp', 'palette4.bmp', bmp(40, 4, 0, H, palette(16), b'', pixel_rows(index, 4)))
put('bmp', 'palette1.bmp', bmp(40, 1, 0, H, palette(2), b'', pixel_rows(lambda c, i: i & 1, 1)))
put('bmp', 'os2-core24.bmp', bmp(12, 24, 0, H, b'', b'', pixel_rows(bgr, 24)))
put('bmp', 'os2-core8.bmp', bmp(12, 8, 0, H, palette(256, 3), b'', pixel_rows(index, 8)))
put('bmp', 'rle8.bmp', bmp(40, 8, 1, H, palette(256), b'',
                          bytes([3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 1, 1, 5, 7, 0, 1])))
put('bmp', 'rle4.bmp', bmp(40, 4, 2, H, palette(16), b'',
                          bytes([5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 0, 1])))
put('bmp', 'bomb.bmp', bmp(40, 24, 0, 23170, b'', b'', b'').replace(struct.pack('<i', W), struct.pack('<i', 23170), 1))

# PPM files: plain, with comments, a smaller maxval, 16-bit, and a header promising more.
ppm_pixels = bytes(v for c in colours for v in c)
put('ppm', 'plain.ppm', b'P6\n5 3\n255\n' + ppm_pixels)
put('ppm', 'comments.ppm', b'P6 # made here\n5\t3 # size\n255\n' + ppm_pixels)
put('ppm', 'maxval15.ppm', b'P6\n5 3\n15\n' + bytes(v // 17 for v in ppm_pixels))
put('ppm', 'sixteen-bit.ppm', b'P6\n5 3\n65535\n' + bytes(2 * len(ppm_pixels)))
put('ppm', 'truncated.ppm', b'P6\n23170 23170\n255\n')

# MIDI heads: a header chunk, then a track opening with text events.
def midi(events):
    track = b''.join(b'\0\xFF' + bytes([t, len(s)]) + s for t, s in events) + b'\0\xFF\x2F\0'
    return b'MThd' + struct.pack('>IHHH', 6, 0, 1, 96) + b'MTrk' + struct.pack('>I', len(track)) + track
put('midi', 'titles.mid', midi([(3, b'Song   title  '), (1, b'text'), (2, b'(c) nobody'), (4, b'Piano')]))
put('midi', 'sjis-title.mid', midi([(3, '春の歌'.encode('cp932'))]))
put('midi', 'no-texts.mid', midi([]))

# Settings files.
put('settings', 'korimo.INI', '''[COMMON]
FOLDER=1
THUMBNAIL=1
ZOOMSIZE=150
STARTUP="/home/user/写真/"
THUMBSORT=7
THUMBSIZE="80"
FOLDERWIDTH=185
LASTOPENFILE="/home/user/写真/a.jpg"
THUMBALIGN=1
ZOOMHEIGHT=-2147483648
ZOOMWIDTH=0x7fffffff

[ZIPLZH]
PASSWORDS="one","two words","""quoted"""
; a comment
'''.encode('utf-8'))
put('settings', 'odd-lines.INI', b'\xef\xbb\xbfleading=1\r\n[  spaced ]\r\n=novalue\r\n[unclosed\r\nk = " v "\r\n\xff\xfe bad utf-8=1\n')
PY

KORIMO_RESTORE_SEEDS="$CORPUS/restore" "$FUZZ_BUILD/restore_reader_fuzzer"
