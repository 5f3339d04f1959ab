# A scratch folder for a package test, sourced by its script. TMPDIR points
# into it, so that the temporary files of every command the test runs are
# made there; scratch_left_nothing fails the test when a command left one
# behind. The folder and what is in it go when the script ends.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp"
TMPDIR=$scratch/tmp
export TMPDIR

# Fails the test when anything is left in TMPDIR.
scratch_left_nothing() {
    left=$(ls -A "$TMPDIR")
    [ -z "$left" ] || { echo "left behind in TMPDIR:" $left; exit 1; }
}
