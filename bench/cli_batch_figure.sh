#!/bin/sh
# The command line's batch figure: 10,000 deviations from standard input in
# one `nuldev table - --format csv`, against the same batch in one Python
# process with scipy (bench/batch_scipy.py: jn_zeros and the same arithmetic,
# the same csv), both timed by hyperfine through sh for the redirections.
# Prints a table in the form of bench/run's.
# Usage: bench/cli_batch_figure.sh [path/to/nuldev]   (default build-bench/nuldev)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing hyperfine python3-scipy
nuldev=${1:-build-bench/nuldev}
python=/usr/bin/python3  # Debian's, with python3-scipy
runs=20
target=10

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 0.05 kHz to 500 kHz in steps of 0.05.
awk 'BEGIN { for (i = 1; i <= 10000; ++i) printf "%.2f\n", i * 0.05 }' >"$work/deviations"
"$nuldev" table - --format csv <"$work/deviations" >"$work/nuldev.csv"
"$python" bench/batch_scipy.py <"$work/deviations" >"$work/python.csv"
rows=$(wc -l <"$work/nuldev.csv")
[ "$rows" -eq "$(wc -l <"$work/python.csv")" ] || { echo "the two csv files differ in length" >&2; exit 1; }
hyperfine --warmup 2 --runs "$runs" --export-csv "$work/times.csv" \
    "'$nuldev' table - --format csv < '$work/deviations' > /dev/null" \
    "'$python' bench/batch_scipy.py < '$work/deviations' > /dev/null" >/dev/null 2>"$work/hyperfine.err" ||
    { cat "$work/hyperfine.err" >&2; exit 1; }

# The medians, in ms: the csv has command,mean,stddev,median,... in seconds.
median() { awk -F, -v row="$1" 'NR == row + 1 { printf "%.1f", $4 * 1000 }' "$work/times.csv"; }
measured=$(median 1)
python_ms=$(median 2)
awk -v m="$measured" -v p="$python_ms" -v t="$target" -v n="$runs" -v r="$rows" 'BEGIN {
    speed = p / m
    print ""
    print "| Figure | nuldev | Python + scipy | Faster | Target | Met |"
    print "|---|---:|---:|---:|---|---|"
    printf "| Command line: 10,000 deviations, `nuldev table - --format csv` | %.1f ms | %.1f ms | %.1fx | >= %sx | %s |\n",
        m, p, speed, t, (speed >= t ? "yes" : "**no**")
    print ""
    printf "- Batch: median of %d runs each by hyperfine (through sh, for the redirections), %d csv lines each; Python: one process of bench/batch_scipy.py, scipy.special.jn_zeros once and the calculator'"'"'s arithmetic for every value (bench/cli_batch_figure.sh)\n", n, r
}'
