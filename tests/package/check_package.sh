#!/bin/sh
# Builds the Debian package from this build, holds it to lintian's errors and
# warnings, unpacks it with dpkg-deb and runs the unpacked binary on the
# command line and to its start-up screen. Without dpkg-shlibdeps, which finds
# its dependencies, no package is made. No command leaves a temporary file.
# Usage: check_package.sh <build dir> <package_check program>
set -eu
build=$1
check=$2
. "$(dirname "$0")/scratch.sh"
command -v lintian >/dev/null || { echo "lintian is needed (apt-get install lintian)"; exit 1; }
work=$scratch/work
mkdir "$work"

# Output is read whole into a variable, never piped into a reader that may
# stop early: a writer that dies of SIGPIPE leaves its temporary files behind.
if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/none" -D NULDEV_DPKG_SHLIBDEPS=/nonexistent \
    >"$work/none.out" 2>&1; then
    echo "a package was made without dpkg-shlibdeps"
    exit 1
fi
! ls "$work"/none/nuldev_*.deb >/dev/null 2>&1 || { echo "a package was left without dpkg-shlibdeps"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.out" 2>&1 ||
    { cat "$work/cpack.out"; echo "cpack failed"; exit 1; }
deb=$(ls "$work"/out/nuldev_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
*libncursesw6*) ;;
*) echo "no ncurses dependency: Depends: $depends"; exit 1 ;;
esac
# libsndfile is opened only for the tone, out of dpkg-shlibdeps's sight: the
# package names it itself.
case $depends in
*libsndfile1*) ;;
*) echo "no libsndfile dependency: Depends: $depends"; exit 1 ;;
esac
# Every tag is shown, the informational ones too; an error or a warning
# fails the test. lintian's notice that it runs as root is left out.
# lintian leaves a cache of its own (mldbm-elf-*) in its TMPDIR: it gets a
# folder that goes with the scratch.
mkdir "$work/lintian-tmp"
if ! TMPDIR=$work/lintian-tmp lintian --info --display-info --fail-on error,warning "$deb" 2>"$work/lintian.err"; then
    grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
    echo "lintian: errors or warnings in the package"
    exit 1
fi
dpkg-deb -x "$deb" "$work/root"
for file in usr/share/man/man1/nuldev.1.gz usr/share/doc/nuldev/copyright usr/share/doc/nuldev/changelog.gz; do
    test -f "$work/root/$file" || { echo "$file missing from the package"; exit 1; }
done
# The command line needs no terminal: the unpacked binary prints and exits.
version=$("$work/root/usr/bin/nuldev" --version)
case $version in
"nuldev "[0-9]*) ;;
*) echo "nuldev --version printed: $version"; exit 1 ;;
esac
table=$("$work/root/usr/bin/nuldev" table 75 --format csv)
printf '%s\n' "$table" | grep -q '^75,100,1,DFM,2,13586\.76' || { echo "nuldev table 75 failed: $table"; exit 1; }
"$check" "$work/root/usr/bin/nuldev"
scratch_left_nothing
