#!/bin/sh
# Installs this build under a temporary prefix and checks what lands where;
# then checks that the manual page formats without a warning and names the
# program's version. No command leaves a temporary file.
# Usage: check_install.sh <build dir> <source dir>
set -eu
build=$1
source=$2
. "$(dirname "$0")/scratch.sh"
root="$scratch/usr local"
cmake --install "$build" --prefix "$root" >/dev/null
test -x "$root/bin/nuldev" || { echo "bin/nuldev missing"; exit 1; }
for file in share/man/man1/nuldev.1.gz share/doc/nuldev/copyright share/doc/nuldev/changelog.gz; do
    test -f "$root/$file" || { echo "$file missing"; exit 1; }
done
gzip -dc "$root/share/man/man1/nuldev.1.gz" | cmp -s - "$source/nuldev.1" ||
    { echo "share/man/man1/nuldev.1.gz is not the manual page of the source"; exit 1; }
version=$("$root/bin/nuldev" --version)
grep -q "^\.TH NULDEV 1 [^ ]* \"NULDEV ${version#nuldev }\"" "$source/nuldev.1" ||
    { echo "nuldev.1 does not name the version the program prints ($version)"; exit 1; }
warnings=$(groff -man -Tutf8 -ww -z "$source/nuldev.1" 2>&1)
if [ -n "$warnings" ]; then
    echo "nuldev.1: $warnings"
    exit 1
fi
command -v mandoc >/dev/null || { echo "mandoc is needed (apt-get install mandoc)"; exit 1; }
if ! warnings=$(mandoc -Tlint "$source/nuldev.1" 2>&1) || [ -n "$warnings" ]; then
    echo "nuldev.1: $warnings"
    exit 1
fi
scratch_left_nothing
echo "installed under a prefix with a blank in it; the manual page formats cleanly and names version ${version#nuldev }"
