#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark program of a build folder with its own output, then
# prints one table of the figures that have a target: the rows the programs
# mark REPORT (what, measured, target, met or MISSED, tab-separated). A row
# with neither target nor result is a figure shown beside the one above it.
# Usage: bench/report.sh [build folder]
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

for program in bench_scan bench_window bench_roster bench_roster_editor bench_cli bench_year \
               bench_diary; do
    echo "== $program"
    "$build/bench/$program" | while IFS= read -r line; do
        if [[ $line == REPORT$'\t'* ]]; then
            printf '%s\n' "${line#REPORT$'\t'}" >>"$rows"
        else
            printf '%s\n' "$line"
        fi
    done
done

echo
awk -F'\t' '
    BEGIN { line = sprintf("%-66s %-12s %-14s %s", "what", "measured", "target", "result"); print line
            gsub(/./, "-", line); print line }
    { printf "%-66s %-12s %-14s %s\n", $1, $2, $3, $4; if ($4 != "met" && ($3 != "" || $4 != "")) missed++ }
    END { if (missed) printf "\n%d figure(s) missed their target\n", missed }
' "$rows"
