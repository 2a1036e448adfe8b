# shellcheck shell=bash
# The checks of a shell test: `check <what> <command...>` counts the command's
# success or names the failure, and `report` ends the test with the counts.
failures=0
passes=0

check() {
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAILED: $what" >&2
        failures=$((failures + 1))
    fi
}

report() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
