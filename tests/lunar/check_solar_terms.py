#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program's solar terms against PyEphem (full VSOP87 theory,
apparent geocentric longitude of date): every term of 1900 .. 2100 must fall
on the same Beijing-time day.

Usage: check_solar_terms.py /path/to/solar_terms_sample
"""
import math
import subprocess
import sys

import ephem


def longitude(when):
    sun = ephem.Sun()
    sun.compute(when, epoch=when)
    apparent = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=when)
    return math.degrees(ephem.Ecliptic(apparent, epoch=when).lon)


def beijing_day(year, index):
    target = (285 + 15 * index) % 360
    when = float(ephem.Date('%d/1/6' % year)) + 15.2 * index
    for _ in range(30):
        step = ((target - longitude(when) + 540) % 360 - 180) * 365.2422 / 360
        when += step
        if abs(step) < 1e-9:
            break
    y, m, d, hh, mm, _ = ephem.Date(when + 8 * ephem.hour).tuple()
    return '%d-%d-%d' % (y, m, d), '%02d:%02d' % (hh, mm)


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    wrong = 0
    count = 0
    for line in out.splitlines():
        year, index, ours = line.split()
        theirs, time = beijing_day(int(year), int(index))
        count += 1
        if ours != theirs:
            wrong += 1
            print('term %s of %s: ours %s, PyEphem %s %s' % (index, year, ours, theirs, time))
    print('%d terms compared, %d differ' % (count, wrong))
    return 1 if wrong or count == 0 else 0


if __name__ == '__main__':
    sys.exit(main())
