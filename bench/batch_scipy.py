#!/usr/bin/python3
"""The command line's batch figure, done the way a scripting user would in
one Python process: the zeros from scipy's jn_zeros (once, for all values),
each deviation from standard input worked out with the calculator's
arithmetic and written as nuldev's csv, numbers to 10 significant digits.

Usage: batch_scipy.py < deviations > table.csv
"""
import sys

from scipy.special import jn_zeros

# The calculator's table has no value for null 6 of sidebands 5 and 6, nor
# for null 7 from sideband 3 on.
ZEROS = [list(jn_zeros(k, 7)) for k in range(7)]
EMPTY = {(5, 5), (5, 6), (6, 3), (6, 4), (6, 5), (6, 6)}
NAMES = ["carrier", "first", "second", "third", "fourth", "fifth", "sixth"]


def number(value):
    """At most 10 significant digits, trailing zeros dropped, as nuldev."""
    text = "%.10g" % value
    if "e" in text:
        mantissa, exponent = text.split("e")
        places = 9 - int(exponent)
        rounded = float(text)
        text = "%.*f" % (max(places, 0), rounded) if -8 < int(exponent) < 16 else text
    if "." in text and "e" not in text:
        text = text.rstrip("0").rstrip(".")
    return text


def main():
    out = ["deviation_khz,modulation_percent,multiplier,at,null," + ",".join(n + "_hz" for n in NAMES)]
    for line in sys.stdin:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        dev = float(line)
        effective = dev * 100.0 / 100.0
        given = "%s,100,1,DFM," % number(dev)
        for j in range(7):
            cells = []
            for k in range(7):
                cells.append("" if (j, k) in EMPTY else number(((effective * 1000) / 1) / ZEROS[k][j]))
            out.append(given + str(j + 1) + "," + ",".join(cells))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
