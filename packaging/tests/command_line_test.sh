#!/usr/bin/env bash
# --help and --version answer on the terminal without a window or a game folder,
# from the program and through the launcher; other arguments start the game as before.
# Usage: command_line_test.sh <program> <launcher>
set -uo pipefail

program=$1
launcher=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# No display at all: a program that tried to open its window would fail.
run() {
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/data" \
        ZARIVET_PROGRAM="$program" "$@" 2>"$work/stderr")
    status=$?
    err=$(cat "$work/stderr")
}

version=$(sed -n 's/^project(zarivet VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
for command in "$program" "$launcher"; do
    name=$(basename "$command")
    # The answer, whatever else stands on the line.
    for arguments in "--help" "--help --version" "one --help" "--version --help"; do
        # shellcheck disable=SC2086 # the arguments are meant to split
        run "$command" $arguments
        check "$name $arguments: exit code 0 ($status)" test "$status" -eq 0
        check "$name $arguments: usage first" test "$(head -n 1 <<<"$out")" = \
            "Použitie: zarivet [--help | --version]"
        check "$name $arguments: names the options" grep -q -- '--version  vypíše verziu' <<<"$out"
        check "$name $arguments: nothing on stderr" test -z "$err"
    done
    for arguments in "--version" "--version one"; do
        # shellcheck disable=SC2086
        run "$command" $arguments
        check "$name $arguments: exit code 0 ($status)" test "$status" -eq 0
        check "$name $arguments: the version" test "$out" = "zarivet $version"
    done
    check "$name: no game folder made" test ! -e "$work/data"

    # An answer that cannot be written is an error, as for any terminal program.
    env -u DISPLAY QT_QPA_PLATFORM=xcb ZARIVET_PROGRAM="$program" "$command" --help \
        >/dev/full 2>"$work/stderr"
    status=$?
    check "$name --help on a full disk fails ($status)" test "$status" -ne 0
    check "$name --help on a full disk says so" grep -q "could not be written" "$work/stderr"
done

# Any other argument, Qt's own options too, is no answer: the game goes on to open its
# window, which it cannot without a display. (Run offscreen, it would wait for a player.)
for arguments in "-h" "-platform offscreen"; do
    # shellcheck disable=SC2086
    run timeout 20 "$program" $arguments
    check "$arguments starts the game, which finds no display ($status)" \
        test "$status" -ne 0 -a "$status" -ne 124 -a -z "$out"
done

report
