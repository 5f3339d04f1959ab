#!/usr/bin/python3
"""The SVG pages of spectrum and approach read as a browser would: parsed as
XML, held against the json of the same arguments, and rendered to PNG by
Debian's rsvg-convert.

Usage: pictures_check.py NULDEV [FOLDER]   (the PNGs are left in FOLDER to look at)
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

NULDEV = sys.argv.pop(1) if len(sys.argv) > 1 else "build/nuldev"
FOLDER = sys.argv.pop(1) if len(sys.argv) > 1 else tempfile.mkdtemp(prefix="nuldev_pictures_")
SVG = "{http://www.w3.org/2000/svg}"
TOP, BOTTOM = 60.0, 340.0


def nuldev(*args):
    r = subprocess.run([NULDEV, *args], capture_output=True, timeout=60, check=True)
    return r.stdout


def page(name, *args):
    """The page parsed, after rendering it to FOLDER/name.png."""
    text = nuldev(*args, "--format", "svg")
    path = os.path.join(FOLDER, name)
    with open(path + ".svg", "wb") as f:
        f.write(text)
    subprocess.run(["rsvg-convert", "-o", path + ".png", path + ".svg"], check=True, timeout=60)
    with open(path + ".png", "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", name
    assert struct.unpack(">II", head[16:24]) == (800, 400), name
    return ET.fromstring(text)


def bottom_of(lines):
    lowest = min([0.0] + [l["dbc"] if l["dbc"] is not None else -math.inf for l in lines])
    return max(-80.0, min(-60.0, math.floor(lowest / 10) * 10))


class Pages(unittest.TestCase):
    def assert_standalone(self, root):
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual((root.get("version"), root.get("width"), root.get("height")), ("1.1", "800", "400"))
        for element in root.iter():
            self.assertNotIn(element.tag, (SVG + "script", SVG + "image", SVG + "foreignObject", SVG + "use"))
            for key, value in element.attrib.items():
                self.assertNotIn("href", key)
                self.assertNotIn("url(", value)
        self.assertIsNotNone(root.find(SVG + "title"))

    def test_spectrum_lines_heights_and_marks(self):
        cases = [("spectrum_75_13586.8", "75", "13586.8"), ("spectrum_75_15000", "75", "15000"),
                 ("spectrum_75_300", "75", "300"), ("spectrum_0_1000", "0", "1000"), ("spectrum_500_500", "500", "500")]
        for name, dev, tone in cases:
            root = page(name, "spectrum", dev, tone)
            self.assert_standalone(root)
            data = json.loads(nuldev("spectrum", dev, tone, "--format", "json"))
            lines = data["lines"]
            bottom = bottom_of(lines)
            both_sides = lines[:0:-1] + lines  # order -K ... K
            drawn = [l for l in root.iter(SVG + "line") if l.get("stroke-width")]
            shown = [l for l in both_sides if l["dbc"] is not None and l["dbc"] > bottom]
            self.assertEqual(len(drawn), len(shown), name)
            for element, line in zip(drawn, shown):
                height = min(0.0, line["dbc"]) / bottom * (BOTTOM - TOP) + TOP
                self.assertAlmostEqual(float(element.get("y2")), height, delta=0.06, msg=name)
                self.assertEqual(element.get("y1"), "340.0")
            # The carrier in its own colour, at the middle.
            carrier = [l for l in drawn if l.get("stroke") == "#d02020"]
            self.assertLessEqual(len(carrier), 1)
            nulls = [l for l in both_sides if l["dbc"] is None or l["dbc"] < -60]
            self.assertEqual(len(root.findall(SVG + "circle")), len(nulls) + 1, name)  # and the legend's
            texts = " ".join(t.text for t in root.iter(SVG + "text"))
            for mark in ("Carson", "99 %", "carrier", "dBc", "a null: below -60 dBc"):
                self.assertIn(mark, texts, name)
            self.assertIn("kHz" if float(dev) * 1000 + float(tone) >= 9000 else "Hz", texts)

    def test_approach_curve_and_numbered_nulls(self):
        cases = [("approach_75_13586.8", "75", "13586.8"), ("approach_75_300_order2", "75", "300", "--order", "2"),
                 ("approach_2_1000", "2", "1000")]
        for name, *args in cases:
            root = page(name, "approach", *args)
            self.assert_standalone(root)
            data = json.loads(nuldev("approach", *args, "--format", "json"))
            curve = root.find(SVG + "polyline")
            self.assertEqual(len(curve.get("points").split()), len(data["points"]), name)
            marks = [l for l in root.iter(SVG + "line") if l.get("stroke") == "#d02020"]
            self.assertEqual(len(marks), len(data["nulls"]), name)
            numbers = [int(t.text) for t in root.iter(SVG + "text") if t.get("fill") == "#d02020"]
            self.assertEqual(numbers, sorted(numbers))
            if data["nulls"]:
                self.assertEqual(numbers[0], 1)
            self.assertLessEqual(len(data["nulls"]) - len(numbers), len(data["nulls"]) * 2 // 3)


if __name__ == "__main__":
    print("pictures in", FOLDER, file=sys.stderr)
    unittest.main()
