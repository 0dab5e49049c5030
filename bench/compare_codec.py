#!/usr/bin/env python3
"""Whole-program comparison with libjpeg-turbo's tools on a 24-megapixel photograph:
decoding against djpeg, encoding at quality 90 against cjpeg with the same sampling and
integer DCT (on every core, and with KORIMO_THREADS=1), and the restore data's cost on
top of plain encoding and decoding. Usage: compare_codec.py BUILD OUT (OUT holds
photo.ppm and photo.jpg)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import Command, alternate, line, runs_from_environment  # noqa: E402

build, out = sys.argv[1], sys.argv[2]
cli = os.path.join(build, "korimo-cli")
photo_ppm, photo_jpg = os.path.join(out, "photo.ppm"), os.path.join(out, "photo.jpg")
runs = runs_from_environment()
cores = os.cpu_count()


def o(name):
    return os.path.join(out, name)


# Start-up: both tools decoding an 8 x 8 JPEG into a file they create, where starting is
# nearly all the work (korimo-cli loads no Qt; it writes beside the target and renames).
with open(o("tiny.ppm"), "wb") as f:
    f.write(b"P6\n8 8\n255\n" + bytes(range(192)))
with open(o("tiny.jpg"), "wb") as f:
    subprocess.run(["cjpeg", o("tiny.ppm")], stdout=f, check=True)
r = alternate([
    Command("ours", [cli, "decode", o("tiny.jpg"), o("tiny-ours.ppm")],
            outputs=[o("tiny-ours.ppm")]),
    Command("djpeg", ["djpeg", "-outfile", o("tiny-theirs.ppm"), o("tiny.jpg")],
            outputs=[o("tiny-theirs.ppm")]),
], max(runs, 21))
print(line("start-up, decode of an 8x8 JPEG", r["ours"], r["djpeg"], "korimo-cli", "djpeg"))

r = alternate([
    Command("ours", [cli, "decode", photo_jpg, o("ours.ppm")], outputs=[o("ours.ppm")]),
    Command("djpeg", ["djpeg", photo_jpg], stdout=o("theirs.ppm")),
], runs)
print(line("decode 24 MP", r["ours"], r["djpeg"], "korimo-cli", "djpeg", "1.05"))

encode = [cli, "encode", photo_ppm, o("ours.jpg"), "--quality", "90"]
r = alternate([
    Command("all", encode, outputs=[o("ours.jpg")]),
    Command("one", encode, outputs=[o("ours.jpg")], env={"KORIMO_THREADS": "1"}),
    Command("cjpeg", ["cjpeg", "-quality", "90", "-sample", "1x1", "-dct", "int", photo_ppm],
            stdout=o("theirs.jpg")),
], runs)
print(line(f"encode 24 MP q90, {cores} threads", r["all"], r["cjpeg"], "korimo-cli", "cjpeg",
           "0.8"))
print(line("encode 24 MP q90, KORIMO_THREADS=1", r["one"], r["cjpeg"], "korimo-cli", "cjpeg",
           "1.1"))

# Restore data on top: a 400 x 400 masked area (about the most the 16-bit fields hold on
# a photograph), against plain encoding and decoding of the same picture.
rect = ["--rect", "2000,1500,2400,1900", "--mask", "fl", "--key", "benchmark", "--quality", "90"]
r = alternate([
    Command("protect", [cli, "protect", photo_ppm, o("protected.jpg")] + rect,
            outputs=[o("protected.jpg")]),
    Command("encode", encode, outputs=[o("ours.jpg")]),
], runs)
print(line("protect 24 MP, 400x400 masked", r["protect"], r["encode"], "protect", "encode",
           "1.15"))
r = alternate([
    Command("restore", [cli, "restore", o("protected.jpg"), o("restored.ppm"), "--key",
                        "benchmark"], outputs=[o("restored.ppm")]),
    Command("decode", [cli, "decode", o("protected.jpg"), o("plain.ppm")],
            outputs=[o("plain.ppm")]),
], runs)
print(line("restore 24 MP, 400x400 masked", r["restore"], r["decode"], "restore", "decode"))
