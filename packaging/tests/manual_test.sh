#!/usr/bin/env bash
# The manual pages render without a complaint from groff and agree with the program:
# every option of --help is described, and the version is the program's.
# Usage: manual_test.sh <program> <man folder of the build>
set -uo pipefail

program=$1
pages=("$2/man6/zarivet.6" "$2/sk/man6/zarivet.6")

warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
source "$(dirname "$0")/checks.sh"

options=$("$program" --help | sed -n 's/^  \(--[a-z-]*\) .*/\1/p')
check "--help lists options" test -n "$options"
version=$("$program" --version)
for page in "${pages[@]}"; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$warnings")
    check "$page renders" test -n "$text"
    check "$page: groff says nothing: $(cat "$warnings")" test ! -s "$warnings"
    for option in $options; do
        check "$page describes $option" grep -Eq "^ +$option( |$)" <<<"$text"
    done
    check "$page names the version $version" grep -q "$version" <<<"$text"
done

report
