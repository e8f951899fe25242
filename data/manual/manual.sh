#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the manual page jiepaixing(1), gzipped, from the program's own help
# with help2man (help_for_man.sh gives it the general help and each
# command's), so that the page and --help never differ. jiepaixing.h2m adds
# what --help does not say: the synopsis, the description, exit status,
# files, examples and where to report bugs.
# Usage: manual.sh <jiepaixing> <changelog> <jiepaixing.1.gz>
set -eu
program=$1
changelog=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
page=${out%.gz}

# The page is dated with the release (the changelog's latest entry), so that
# every build of one release writes the same bytes.
SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)" +%s)
export SOURCE_DATE_EPOCH JPX_PROGRAM="$program"
# A sanitized build's program prints its help here: what it leaks at exit is
# the test suite's business, not the page's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

"${HELP2MAN:-help2man}" --locale=C.UTF-8 --no-info --include="$here/jiepaixing.h2m" \
  --output="$page.help2man" "$here/help_for_man.sh"
# groff breaks lines only at spaces, and Chinese has none: a break point (\:)
# goes between two Chinese characters, never before a punctuation mark, and
# lines are set ragged (.ad l), since a line of Chinese has no spaces to
# stretch. The NAME line stays as it is, for whatis and apropos.
perl -CSD -pe '
  $name = /^\.SH NAME/ ? 1 : /^\.SH/ ? 0 : $name;
  s/(?<=[\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}])(?=\p{Han})/\\:/g unless $name || /^\.TH/;
  $_ .= ".ad l\n" if /^\.TH/;
' "$page.help2man" >"$page"
rm -f "$page.help2man"
gzip -9nf "$page"
