#!/usr/bin/env bash
# The committed icons are what the generator draws now.
# Usage: icons_test.sh <zarivet_icon> <icon folder> <icon name>
set -euo pipefail
generator=$1
committed=$2
name=$3

if ! "$generator" --check "$committed" "$name"; then
    echo "The icons differ from the generator's; regenerate them (see tools/MakeIcon.cpp)." >&2
    exit 1
fi
