#!/usr/bin/env python3
"""Writes the seed corpus of the archive extraction fuzzer: small ZIP and LZH archives
with stored, deflated and encrypted entries (password "pw", the fuzzer's second), Shift-JIS
and UTF-8 names, names that lead out of the folder, a link, duplicate names, and a small
bomb. The first byte of each seed is the fuzzer's own: bit 0 LZH, bit 1 every extension,
bit 2 overwrite."""
import os, struct, subprocess, sys, tempfile, zipfile, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'archive')
ZIP, LZH = 0x06, 0x07


def crc16(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def raw_zip(entries, utf8=False, deflate=False):
    out, central = b'', b''
    for name, data, mode in entries:
        flag = 0x800 if utf8 else 0
        body = data
        method = 0
        if deflate:
            c = zlib.compressobj(9, zlib.DEFLATED, -15)
            body, method = c.compress(data) + c.flush(), 8
        crc = zlib.crc32(data) & 0xffffffff
        out_offset = len(out)
        out += struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, flag, method, 0, 0x5021, crc,
                           len(body), len(data), len(name), 0) + name + body
        central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 0x0314, 20, flag, method, 0,
                               0x5021, crc, len(body), len(data), len(name), 0, 0, 0, 0,
                               mode << 16, out_offset) + name
    return out + central + struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(entries),
                                       len(entries), len(central), len(out), 0)


def lzh(entries, level):
    out = b''
    for name, data in entries:
        body = b'-lh0-' + struct.pack('<IIIBBB', len(data), len(data), 0x50210000, 0x20, level,
                                      len(name)) + name + struct.pack('<H', crc16(data))
        if level == 1:
            body += b'M' + struct.pack('<H', 0)
        out += bytes([len(body), sum(body) & 0xff]) + body + data
    return out + b'\0'


def write(name, kind, data):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(bytes([kind]) + data)


os.makedirs(OUT, exist_ok=True)
jpeg = b'\xff\xd8\xff\xe0' + b'picture' * 20 + b'\xff\xd9'
sjis = '写真/表ソ.jpg'.encode('cp932')
write('stored.zip', ZIP, raw_zip([(b'a.jpg', jpeg, 0o100644), (b'dir/', b'', 0o040755),
                                  (b'dir/b.bmp', b'BM' + jpeg, 0o100644)]))
write('deflated.zip', ZIP, raw_zip([(b'x.jpg', jpeg * 4, 0o100644)], deflate=True))
write('cp932.zip', ZIP, raw_zip([(sjis, jpeg, 0o100644)]))
write('utf8.zip', ZIP, raw_zip([('写真/花.jpg'.encode(), jpeg, 0o100644)], utf8=True))
write('unsafe.zip', ZIP, raw_zip([(b'../../evil.jpg', jpeg, 0o100644),
                                  (b'/tmp/abs.jpg', jpeg, 0o100644),
                                  (b'link.jpg', b'/etc/passwd', 0o120777),
                                  (b'a/same.jpg', b'1', 0o100644),
                                  (b'b/same.jpg', b'2', 0o100644)]))
write('bomb.zip', ZIP, raw_zip([(b'zero.jpg', bytes(3 << 20), 0o100644)], deflate=True))
write('level0.lzh', LZH, lzh([(sjis, jpeg), (b'..\\up.jpg', jpeg)], 0))
write('level1.lzh', LZH, lzh([(b'dir\\c.jpg', jpeg)], 1))
with tempfile.TemporaryDirectory() as tmp:
    with open(os.path.join(tmp, 'e.jpg'), 'wb') as f:
        f.write(jpeg)
    zipped = os.path.join(tmp, 'enc.zip')
    subprocess.run(['bsdtar', '--format', 'zip', '--options', 'zip:encryption=zipcrypt',
                    '--passphrase', 'pw', '-cf', zipped, '-C', tmp, 'e.jpg'], check=True)
    with open(zipped, 'rb') as f:
        write('encrypted.zip', ZIP, f.read())
