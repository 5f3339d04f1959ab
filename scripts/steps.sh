# Running a command's steps: one line each on standard output, the whole
# output of each step in a log file of its own. Sourced by scripts/run,
# scripts/test and scripts/package:
#
#     steps_begin build-test/logs
#     step build cmake --build build-test -j 6
#     steps_end
#
# A step is one command (a program or a script) with its arguments, run with
# standard input from /dev/null. The first step that fails ends the calling
# script with status 1, after showing the lines of its log that say what
# failed and naming the log.

# Empties the folder $1 for the logs of the steps that follow.
steps_begin() {
    STEP_LOGS=$1
    STEP_COUNT=0
    STEP_STARTED=$(date +%s)
    rm -rf "$STEP_LOGS"
    mkdir -p "$STEP_LOGS"
}

# "N s" or "N min NN s" for a number of seconds $1.
step_duration() {
    if [ "$1" -lt 60 ]; then
        echo "$1 s"
    else
        printf '%d min %02d s\n' $(($1 / 60)) $(($1 % 60))
    fi
}

# The lines of the log $1 that tell what failed: the first and the last ten
# that speak of an error, a failure or a finding (but not ctest's lines of a
# test that starts or passes, whose names may hold such words), or else its
# last twenty.
step_excerpt() {
    grep -E '[Ee]rror|ERROR|[Ff]ail|FAIL|[Aa]bort|SUMMARY|warning:|performance:|portability:' "$1" |
        grep -vE '^ *Start +[0-9]+: | Passed +[0-9.]+ sec$' >"$1.excerpt" || true
    if [ -s "$1.excerpt" ]; then
        awk '
            { line[NR] = $0 }
            END {
                for (i = 1; i <= NR; i++) {
                    if (i == 11 && NR > 20) print "..."
                    if (i <= 10 || i > NR - 10) print line[i]
                }
            }' "$1.excerpt"
    else
        tail -n 20 "$1"
    fi
    rm -f "$1.excerpt"
}

# Runs the step named $1: the command $2 with the arguments after it, its
# output into the log STEP_LOGS/NN-name.log. Prints the name, then "ok" and
# the time it took, or what failed; a failure ends the calling script.
step() {
    step_name=$1
    shift
    STEP_COUNT=$((STEP_COUNT + 1))
    step_file=$(printf '%s' "$step_name" | tr -cs 'A-Za-z0-9._+' '-')
    step_log=$STEP_LOGS/$(printf '%02d' "$STEP_COUNT")-${step_file%-}.log
    printf '%-30s ' "$step_name"
    step_start=$(date +%s)
    step_status=0
    "$@" </dev/null >"$step_log" 2>&1 || step_status=$?
    step_took=$(step_duration $(($(date +%s) - step_start)))
    if [ "$step_status" -eq 0 ]; then
        echo "ok  $step_took"
        return 0
    fi
    echo "FAILED (status $step_status, after $step_took)"
    step_excerpt "$step_log" | sed 's/^/    /'
    echo "The whole output of $step_name: $step_log"
    exit 1
}

# Says that every step passed, and how long they took together.
steps_end() {
    echo "All $STEP_COUNT steps passed in $(step_duration $(($(date +%s) - STEP_STARTED))); their output is in $STEP_LOGS/."
}
