#!/bin/sh
# The command line's figure: `nuldev table 75 > /dev/null` against cat writing
# the same bytes to /dev/null, both timed by hyperfine (no shell in between).
# Prints a table in the form of bench/run's; bench/run adds it to its results.
# Usage: bench/cli_figure.sh [path/to/nuldev]   (default build-bench/nuldev)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing hyperfine
nuldev=${1:-build-bench/nuldev}
runs=1000
target=2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$nuldev" table 75 >"$work/table.txt"
bytes=$(wc -c <"$work/table.txt")
hyperfine --shell=none --warmup 100 --runs "$runs" --output=null --export-csv "$work/times.csv" \
    "'$nuldev' table 75" "cat '$work/table.txt'" >/dev/null 2>"$work/hyperfine.err" ||
    { cat "$work/hyperfine.err" >&2; exit 1; }

# The medians, in ms: the csv has command,mean,stddev,median,... in seconds.
median() { awk -F, -v row="$1" 'NR == row + 1 { printf "%.3f", $4 * 1000 }' "$work/times.csv"; }
measured=$(median 1)
floor=$(median 2)
awk -v m="$measured" -v f="$floor" -v t="$target" -v b="$bytes" -v n="$runs" 'BEGIN {
    ratio = m / f
    print ""
    print "| Figure | Measured | Floor | Ratio | Target | Met |"
    print "|---|---:|---:|---:|---|---|"
    printf "| Command line: `nuldev table 75 > /dev/null` | %.3f ms | %.3f ms | %.2fx | <= %sx | %s |\n",
        m, f, ratio, t, ratio <= t ? "yes" : "**no**"
    print ""
    printf "- Command line: median of %d runs each by hyperfine, without a shell; floor: cat writing the same %d bytes to /dev/null (bench/cli_figure.sh)\n", n, b
}'
