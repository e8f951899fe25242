#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the good-day calendar with Python's icalendar, a reader that shares
no code with the writer, and checks every event against what it must say.

Usage: check_ics.py <ics_sample program>
"""
import datetime
import subprocess
import sys
import tempfile
from pathlib import Path

import icalendar


def main():
    with tempfile.TemporaryDirectory() as folder:
        ics = Path(folder, "好日子.ics")
        tsv = Path(folder, "expected.tsv")
        subprocess.run([sys.argv[1], str(ics), str(tsv)], check=True)
        data = ics.read_bytes()
        expected = [l.split("\t") for l in tsv.read_text("utf-8").splitlines()]

    data.decode("utf-8")  # calendar files are UTF-8
    cal = icalendar.Calendar.from_ical(data)
    assert str(cal["VERSION"]) == "2.0", cal["VERSION"]
    assert str(cal["PRODID"]), "PRODID missing"
    events = cal.walk("VEVENT")
    assert len(events) == len(expected), (len(events), len(expected))
    assert any(e[1] == "受孕期" for e in expected), "sample has no fertile days"
    assert len(expected) > 10, "sample too small"

    uids = set()
    for event, (day, summary, description) in zip(events, expected):
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND")
        assert type(start) is datetime.date, (day, start)
        y, m, d = (int(part) for part in day.split("-"))
        assert start == datetime.date(y, m, d), (day, start)
        assert end - start == datetime.timedelta(days=1), (day, end)
        assert str(event["SUMMARY"]) == summary, (day, str(event["SUMMARY"]), summary)
        assert str(event.get("DESCRIPTION", "")) == description, (day, event.get("DESCRIPTION"))
        stamp = event.decoded("DTSTAMP")
        assert stamp == datetime.datetime(2027, 11, 30, 8, 0, tzinfo=datetime.timezone.utc), stamp
        uids.add(str(event["UID"]))
    assert len(uids) == len(events), "UIDs are not unique"
    print(f"{len(events)} events read back")


if __name__ == "__main__":
    main()
