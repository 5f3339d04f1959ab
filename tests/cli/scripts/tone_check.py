#!/usr/bin/python3
"""The test tone read back as a listener's tools read it: Python's wave
module for the file, numpy's FFT for what is in it.

Usage: tone_check.py NULDEV
"""
import math
import os
import subprocess
import sys
import tempfile
import unittest
import wave

import numpy as np

NULDEV = sys.argv.pop(1) if len(sys.argv) > 1 else "build/nuldev"
FULL_SCALE = 8388607


def run(*args, stdout=subprocess.PIPE):
    return subprocess.run([NULDEV, "tone", *args], stdout=stdout, stderr=subprocess.PIPE, timeout=120)


def read_wav(data):
    """The rate and the samples as fractions of full scale."""
    with tempfile.NamedTemporaryFile(suffix=".wav") as f:
        f.write(data)
        f.flush()
        with wave.open(f.name, "rb") as w:
            assert w.getnchannels() == 1 and w.getsampwidth() == 3, w.getparams()
            rate = w.getframerate()
            raw = np.frombuffer(w.readframes(w.getnframes()), dtype=np.uint8).reshape(-1, 3).astype(np.int32)
    values = raw[:, 0] | (raw[:, 1] << 8) | (raw[:, 2] << 16)
    values = np.where(values >= 1 << 23, values - (1 << 24), values)
    return rate, values


def measured_frequency(x, rate):
    """The peak of the windowed spectrum, found to well under a mHz by
    searching the transform between the bins around it."""
    n = np.arange(len(x))
    windowed = x * np.kaiser(len(x), 20)
    spectrum = np.abs(np.fft.rfft(windowed))
    peak = np.argmax(spectrum) * rate / len(x)

    def magnitude(f):
        return abs(np.dot(windowed, np.exp(-2j * np.pi * f * n / rate)))

    low, high = peak - 2 * rate / len(x), peak + 2 * rate / len(x)
    ratio = (math.sqrt(5) - 1) / 2
    for _ in range(60):
        a, b = high - ratio * (high - low), low + ratio * (high - low)
        if magnitude(a) > magnitude(b):
            high = b
        else:
            low = a
    return (low + high) / 2


class Tone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.piped = run("2079.15").stdout
        cls.rate, cls.x = read_wav(cls.piped)

    def test_file_and_pipe_hold_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "tone.wav")
            self.assertEqual(run("2079.15", "-o", path).returncode, 0)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), self.piped)

    def test_ten_seconds_at_48000_and_minus_6_dbfs(self):
        self.assertEqual(self.rate, 48000)
        self.assertEqual(len(self.x), 480000)
        peak = 20 * math.log10(np.max(np.abs(self.x)) / FULL_SCALE)
        self.assertAlmostEqual(peak, -6.0, delta=0.001)

    def test_frequency_within_a_millihertz(self):
        self.assertLess(abs(measured_frequency(self.x / FULL_SCALE, self.rate) - 2079.15), 0.001)

    def test_every_other_component_below_minus_100_dbc(self):
        windowed = self.x / FULL_SCALE * np.kaiser(len(self.x), 20)
        level = 20 * np.log10(np.abs(np.fft.rfft(windowed)) + 1e-300)
        hz = np.fft.rfftfreq(len(self.x), 1 / self.rate)
        tone = np.max(level)
        others = level[np.abs(hz - 2079.15) > 2.0]
        self.assertLess(np.max(others) - tone, -100.0)

    def test_phase_exact_to_the_last_sample(self):
        # Against the sine worked out afresh for each sample in long double:
        # an accumulated phase would be many steps off by the end.
        n = np.arange(len(self.x), dtype=np.longdouble)
        cycles = np.mod(n * np.longdouble("2079.15") / 48000, 1)
        expected = np.rint(10 ** (-6 / 20) * np.sin(2 * np.pi * cycles.astype(np.float64)) * FULL_SCALE)
        fade = 480  # 10 ms
        self.assertLessEqual(np.max(np.abs(self.x[fade:-fade] - expected[fade:-fade])), 1)

    def test_fades_in_and_out_over_10_ms(self):
        envelope = np.abs(self.x) / (10 ** (-6 / 20) * FULL_SCALE)
        self.assertEqual(self.x[0], 0)
        self.assertLess(np.max(envelope[:120]), 0.16)  # a quarter of the way: sin^2(pi/8)
        self.assertGreater(np.max(envelope[480:600]), 0.999)
        self.assertLess(np.max(envelope[-120:]), 0.16)

    def test_rate_length_and_level_as_asked(self):
        cases = [
            (["30000"], 96000, 10.0, -6.0),
            (["50000", "-t", "0.5"], 192000, 0.5, -6.0),
            (["1000", "-r", "44100", "-t", "2.5", "-l", "-20"], 44100, 2.5, -20.0),
            (["440", "-t", "0.020125", "-r", "8000", "-l", "0"], 8000, 0.020125, 0.0),  # an odd byte count
        ]
        for args, rate, seconds, dbfs in cases:
            got_rate, x = read_wav(run(*args).stdout)
            self.assertEqual(got_rate, rate, args)
            self.assertEqual(len(x), round(seconds * rate), args)
            if seconds >= 0.5:
                self.assertAlmostEqual(20 * math.log10(np.max(np.abs(x)) / FULL_SCALE), dbfs, delta=0.01, msg=args)
                self.assertLess(abs(measured_frequency(x / FULL_SCALE, rate) - float(args[0])), 0.01, args)

    def test_refused_to_a_terminal_and_a_file_that_cannot_be_written(self):
        main, side = os.openpty()
        try:
            r = run("1000", stdout=side)
        finally:
            os.close(side)
            os.close(main)
        self.assertEqual(r.returncode, 2)
        self.assertIn(b"standard output is a terminal", r.stderr)
        r = run("1000", "-o", "/nonexistent/folder/tone.wav")
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stderr.startswith(b"nuldev: cannot write /nonexistent/folder/tone.wav: "), r.stderr)
        r = run("1000", stdout=open("/dev/full", "wb"))
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stderr.startswith(b"nuldev: cannot write standard output: "), r.stderr)

    def test_fails_cleanly_without_a_usable_libsndfile(self):
        # libsndfile is loaded only for the tone: a folder first on the
        # loader's path holds a file by its name that is no library, or a
        # library without its functions (a copy of the C maths library).
        with open("/proc/self/maps") as maps:
            libm = next(line.split()[-1] for line in maps if line.rstrip().endswith("/libm.so.6"))
        with open(libm, "rb") as f:
            other_library = f.read()
        cases = [(b"not a library", b"file too short"), (other_library, b"undefined symbol: sf_")]
        for contents, reason in cases:
            with tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "libsndfile.so.1"), "wb") as f:
                    f.write(contents)
                path = os.path.join(folder, "tone.wav")
                env = dict(os.environ, LD_LIBRARY_PATH=folder)
                for args in (["1000", "-o", path], ["1000"]):
                    r = subprocess.run([NULDEV, "tone", *args], capture_output=True, env=env, timeout=120)
                    self.assertEqual(r.returncode, 1, args)
                    self.assertEqual(r.stdout, b"", args)
                    self.assertTrue(r.stderr.startswith(b"nuldev: cannot load libsndfile.so.1: "), r.stderr)
                    self.assertIn(reason, r.stderr)
                self.assertFalse(os.path.exists(path))
                # The rest of the command line does not need it.
                r = subprocess.run([NULDEV, "table", "75", "--format", "csv"], capture_output=True, env=env, timeout=120)
                self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == "__main__":
    unittest.main()
