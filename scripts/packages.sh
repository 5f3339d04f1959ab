# Installing the Debian packages the commands need. Sourced by scripts/run,
# scripts/test and scripts/package. apt's output goes to the file
# PACKAGE_LOG when it is set (its folder must exist), else to standard output.

# How long to wait for another process (unattended upgrades, often, on a
# fresh machine) to let go of the package manager, in seconds.
PACKAGE_LOCK_WAIT=900

# The packages of $@ that are not installed, separated by blanks.
missing_packages() {
    missing=""
    for pkg in "$@"; do
        case $(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null) in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
        esac
    done
    echo "${missing# }"
}

# The package of the sanitizer and libFuzzer runtime for the clang that is
# installed, or else for the clang that apt would install.
clang_runtime_package() {
    major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -n 1)
    [ -n "$major" ] ||
        major=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
    if [ -z "$major" ]; then
        echo libclang-rt-dev  # the runtime of the release's default clang
    elif [ "$major" -ge 14 ]; then
        echo "libclang-rt-$major-dev"
    else
        echo "libclang-common-$major-dev"  # before clang 14 it came with the common files
    fi
}

# Runs apt-get with the arguments given, as root or through sudo, without
# questions. Where another process holds the package manager's lock it
# waits: dpkg's lock through apt's own timeout, the package lists' lock
# (which apt-get update does not wait for) by trying again every 10 seconds,
# up to PACKAGE_LOCK_WAIT seconds in all.
run_apt_get() {
    give_up=$(($(date +%s) + PACKAGE_LOCK_WAIT))
    said_waiting=""
    while :; do
        status=0
        # apt-get's errors are kept to tell a held lock; its output goes on
        # to standard output as it comes.
        { errors=$(as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$PACKAGE_LOCK_WAIT" "$@" 2>&1 1>&3); } 3>&1 || status=$?
        [ "$status" -eq 0 ] && return 0
        case $errors in
        *"Could not get lock"*)
            if [ "$(date +%s)" -lt "$give_up" ]; then
                [ -n "$said_waiting" ] ||
                    echo "Waiting for the package manager, which another process is using:" >&2
                [ -n "$said_waiting" ] || printf '%s\n' "$errors" | sed -n '1s/^/  /p' >&2
                said_waiting=yes
                sleep 10
                continue
            fi
            ;;
        esac
        printf '%s\n' "$errors" >&2
        return "$status"
    done
}

# run_apt_get with its output into PACKAGE_LOG when that is set.
apt_get_logged() {
    if [ -n "${PACKAGE_LOG:-}" ]; then
        run_apt_get "$@" >>"$PACKAGE_LOG"
    else
        run_apt_get "$@"
    fi
}

# Runs a command as root: directly when root, otherwise through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Says which packages are missing and the one command that installs them,
# then ends the calling script with status 1.
cannot_install() {
    echo "$0: these Debian packages are missing: $1" >&2
    echo "Install them as root, then run $0 again:" >&2
    echo "    apt-get update && apt-get install -y $1" >&2
    exit 1
}

# Installs the Debian packages named in $@ that are missing, saying which
# ones it installs. Where it cannot (neither root nor sudo, or the
# installation fails) it names them and ends the calling script with status 1.
install_missing() {
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        cannot_install "$missing"
    fi
    if [ -n "${PACKAGE_LOG:-}" ]; then
        echo "Installing missing Debian packages: $missing (apt's output: $PACKAGE_LOG)"
    else
        echo "Installing missing Debian packages: $missing"
    fi
    # shellcheck disable=SC2086 # one word per package
    if ! apt_get_logged update -qq || ! apt_get_logged install -y -qq $missing; then
        cannot_install "$missing"
    fi
}
