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
LEFT, RIGHT, BOTTOM = 70.0, 780.0, 340.0
SPECTRUM_TOP, APPROACH_TOP = 100.0, 60.0
CHARACTER = 7.0  # the 12-pixel sans-serif's advance, near enough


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

    def assert_labels_apart(self, texts, name):
        """Labels on one row, left to right, each clear of the next."""
        texts = sorted(texts, key=lambda t: float(t.get("x")))
        for a, b in zip(texts, texts[1:]):
            gap = float(b.get("x")) - float(a.get("x"))
            self.assertGreaterEqual(gap, CHARACTER * (len(a.text) + len(b.text)) / 2, (name, a.text, b.text))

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
            drawn = [l for l in root.iter(SVG + "line") if l.get("stroke-width") and l.get("y1") == "340.0"]
            drawn.sort(key=lambda l: float(l.get("x1")))
            shown = [l for l in both_sides if l["dbc"] is not None and l["dbc"] > bottom]
            self.assertEqual(len(drawn), len(shown), name)
            for element, line in zip(drawn, shown):
                height = min(0.0, line["dbc"]) / bottom * (BOTTOM - SPECTRUM_TOP) + SPECTRUM_TOP
                self.assertAlmostEqual(float(element.get("y2")), height, delta=0.06, msg=name)
            # The carrier in its own colour, at the middle, drawn last.
            carrier = [l for l in drawn if l.get("stroke") == "#d02020"]
            self.assertLessEqual(len(carrier), 1)
            if carrier:
                self.assertEqual(float(carrier[0].get("x1")), (LEFT + RIGHT) / 2, name)
            nulls = [l for l in both_sides if l["dbc"] is None or l["dbc"] < -60]
            carrier_null = lines[0]["dbc"] is None or lines[0]["dbc"] < -60
            legend = (1 if nulls else 0) + (1 if carrier_null else 0)
            self.assertEqual(len(root.findall(SVG + "circle")), len(nulls) + legend, name)
            texts = list(root.iter(SVG + "text"))
            words = " ".join(t.text for t in texts)
            for mark in ["Carson", "99 %", "carrier", "dBc"] + (["a null: below -60 dBc"] if nulls else []):
                self.assertIn(mark, words, name)
            self.assertIn("kHz" if float(dev) * 1000 + float(tone) >= 9000 else "Hz", words)
            # No label where the lines stand, and none on another.
            for t in texts:
                x, y = float(t.get("x")), float(t.get("y"))
                self.assertFalse(LEFT < x < RIGHT and SPECTRUM_TOP < y < BOTTOM + 10, (name, t.text))
            rows = {}
            for t in texts:
                if t.get("text-anchor") != "middle" or t.get("transform"):
                    rows.setdefault(t.get("y"), []).append(t)
            for row in rows.values():
                self.assert_labels_apart(row, name)

    def test_approach_curve_and_numbered_nulls(self):
        cases = [("approach_75_13586.8", "75", "13586.8"), ("approach_75_300_order2", "75", "300", "--order", "2"),
                 ("approach_2_1000", "2", "1000"), ("approach_0.7_0.7", "0.7", "0.7"), ("approach_5_100000", "5", "100000")]
        for name, *args in cases:
            root = page(name, "approach", *args)
            self.assert_standalone(root)
            data = json.loads(nuldev("approach", *args, "--format", "json"))
            curve = [tuple(map(float, p.split(","))) for p in root.find(SVG + "polyline").get("points").split()]
            self.assertGreaterEqual(len(curve), len(data["points"]), name)
            self.assertEqual([x for x, _ in curve], sorted(x for x, _ in curve), name)
            # The curve reaches the bottom at every null.
            last = data["last_index"]
            for null in data["nulls"]:
                x = round(LEFT + null["index"] / last * (RIGHT - LEFT), 1)
                self.assertIn((x, BOTTOM), curve, (name, null))
            marks = [l for l in root.iter(SVG + "line") if l.get("stroke") == "#d02020"]
            self.assertEqual(len(marks), len(data["nulls"]), name)
            labels = [t for t in root.iter(SVG + "text") if t.get("fill") == "#d02020"]
            numbers = [int(t.text) for t in labels]
            self.assertEqual(numbers, sorted(numbers))
            if data["nulls"]:
                self.assertEqual(numbers[0], 1)
            if len(data["nulls"]) <= 100:  # past that, as many as fit
                self.assertLessEqual(len(data["nulls"]) - len(numbers), len(data["nulls"]) * 2 // 3)
            self.assert_labels_apart(labels, name)
            self.assert_labels_apart([t for t in root.iter(SVG + "text") if t.get("y") == "358.0"], name)  # the ticks'

if __name__ == "__main__":
    print("pictures in", FOLDER, file=sys.stderr)
    unittest.main()
