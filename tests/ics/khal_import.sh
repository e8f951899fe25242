#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A calendar with predicted cycles imported into khal twice, then the export
# made after a new start was recorded: the predictions are replaced each
# time, never added beside the old ones.
# Usage: khal_import.sh <khal> <ics_sample program>
set -euo pipefail
khal=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/calendar"
cat >"$work/config" <<CONFIG
[calendars]
[[diary]]
path = $work/calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
CONFIG
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config-home HOME=$work
"$sample" --predictions "$work/first.ics" "$work/later.ics"
events=$(grep -c '^BEGIN:VEVENT' "$work/first.ics")

count() { find "$work/calendar" -name '*.ics' | wc -l; }
import() { "$khal" -c "$work/config" import --batch -a diary "$1" >/dev/null; }
starts() {
    "$khal" -c "$work/config" list 2027-03-01 2027-08-01 --day-format "" \
        --format "{start-date} {title}" | sort -u
}

import "$work/first.ics"
[ "$(count)" -eq "$events" ] || { echo "first import: $(count) events, expected $events"; exit 1; }
first=$(starts)
import "$work/first.ics"
[ "$(count)" -eq "$events" ] || { echo "second import duplicated: $(count) events"; exit 1; }
[ "$(starts)" = "$first" ] || { echo "second import changed the events"; exit 1; }
import "$work/later.ics"
[ "$(count)" -eq "$events" ] || { echo "later export added events: $(count)"; exit 1; }
grep -q '^2027-04-30 预测月经期$' <<<"$(starts)" || { echo "later predictions missing:"; starts; exit 1; }
if grep -q '^2027-03-30 预测月经期$' <<<"$(starts)"; then
    echo "an old prediction stayed"; exit 1
fi
echo "$events events, imported three times without duplicates"
