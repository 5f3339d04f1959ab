#!/bin/sh
# Builds the Debian package from this build, holds it to lintian's errors and
# warnings, unpacks it with dpkg-deb and runs the unpacked binary on the
# command line and to its start-up screen.
# Usage: check_package.sh <build dir> <package_check program>
set -eu
build=$1
check=$2
command -v lintian >/dev/null || { echo "lintian is needed (apt-get install lintian)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/nuldev_*.deb)
dpkg-deb -I "$deb" | grep -q 'Depends:.*libncursesw6' || { echo "no ncurses dependency"; dpkg-deb -I "$deb"; exit 1; }
# Every tag is shown, the informational ones too; an error or a warning
# fails the test. lintian's notice that it runs as root is left out.
if ! TMPDIR=$work lintian --info --display-info --fail-on error,warning "$deb" 2>"$work/lintian.err"; then
    grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
    echo "lintian: errors or warnings in the package"
    exit 1
fi
dpkg-deb -x "$deb" "$work/root"
for file in usr/share/man/man1/nuldev.1.gz usr/share/doc/nuldev/copyright usr/share/doc/nuldev/changelog.gz; do
    test -f "$work/root/$file" || { echo "$file missing from the package"; exit 1; }
done
# The command line needs no terminal: the unpacked binary prints and exits.
"$work/root/usr/bin/nuldev" --version | grep -qx 'nuldev [0-9][0-9.]*' || { echo "nuldev --version failed"; exit 1; }
"$work/root/usr/bin/nuldev" table 75 --format csv | grep -q '^75,100,1,DFM,2,13586\.76' || { echo "nuldev table 75 failed"; exit 1; }
"$check" "$work/root/usr/bin/nuldev"
