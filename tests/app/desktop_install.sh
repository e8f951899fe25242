#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix, as a user's `cmake --install`
# does, and checks what lands there: the program, its desktop files, manual
# page and documents and nothing else, icons of the size their folders name,
# a manual page that holds every command and option of --help, and a menu
# entry and software-centre entry that the desktop's own validators accept
# and a Chinese desktop's search finds.
# Usage: desktop_install.sh <cmake> <build folder>
set -u
cmake=$1
build=$2
id=org.jiepaixing.Jiepaixing
fail() { echo "FAIL: $*"; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install exited with $?"

expected="bin/jiepaixing
lib/jiepaixing/window/libjiepaixing-window.so
share/applications/$id.desktop
share/doc/jiepaixing/changelog.gz
share/doc/jiepaixing/copyright"
for size in 128 16 256 32 48 64; do
  expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+=$'\n'"share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/jiepaixing.1.gz
share/metainfo/$id.metainfo.xml"
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's#^\./##' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
[ -x "$prefix/bin/jiepaixing" ] || fail "bin/jiepaixing is not executable"
# The installed program finds its window library, also when started through
# a link from elsewhere: the window is still open when stopped after 3 s.
mkdir "$prefix/elsewhere"
ln -s "$prefix/bin/jiepaixing" "$prefix/elsewhere/jiepaixing"
for program in "$prefix/bin/jiepaixing" "$prefix/elsewhere/jiepaixing"; do
  HOME="$prefix/elsewhere" XDG_RUNTIME_DIR="$prefix/elsewhere" QT_QPA_PLATFORM=offscreen \
    timeout 3 "$program" >"$prefix/elsewhere/out" 2>&1
  status=$?
  [ $status -eq 124 ] || fail "$program ended with $status: $(cat "$prefix/elsewhere/out")"
done
rm -rf "$prefix/elsewhere"

for size in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

# The manual page renders without a warning and holds every command word of
# --help and every option of each command's own help.
page=$prefix/share/man/man1/jiepaixing.1.gz
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>"$prefix/man.err" \
         | sed 's/.\x08//g') || fail "man -l $page exited with $?"
[ -s "$prefix/man.err" ] && fail "man -l $page warns: $(cat "$prefix/man.err")"
rm -f "$prefix/man.err"
program=$prefix/bin/jiepaixing
words=$("$program" --help | sed -n '/^命令 \/ Commands:$/,/^$/s/^  \([a-z-]*\) .*/\1/p')
[ -n "$words" ] || fail "no command words in --help"
for word in $words; do
  grep -q "Command $word:" <<<"$manual" || fail "the manual page has no section for $word"
  for option in $("$program" "$word" --help | sed -n 's/^  \(-h, \)\{0,1\}\(--[a-z-]*\).*/\2/p'); do
    grep -qE "^ *(-h, )?$option\b" <<<"$manual" || fail "the manual page lacks $word $option"
  done
done

desktop="$prefix/share/applications/$id.desktop"
# Hints are suggestions; errors and warnings fail.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
if grep -Eq "(error|warning):" <<<"$report"; then fail "desktop-file-validate: $report"; fi
[ -n "$report" ] && echo "$report"
grep -qx "Exec=jiepaixing" "$desktop" || fail "the entry does not start jiepaixing"
grep -qx "Icon=$id" "$desktop" || fail "the entry does not name the icon $id"

# The metainfo file alone, every issue but the pedantic ones failing, then the
# installed tree as a software centre reads it (metainfo, entry and icon).
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "appstreamcli validate"
appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli validate-tree"
# What a Chinese desktop's software centre and menu search read in them.
out=$(python3 "$(dirname "$0")/check_software_centre.py" \
      "$prefix/share/metainfo/$id.metainfo.xml" "$desktop") || fail "$out"

# The README's removal commands (the lines after its "prefix=" line, without
# sudo) leave no file and no folder of the program behind.
readme=$(dirname "$0")/../../README.md
removal=$(sed -n '/^prefix=\/usr\/local/,/^```/p' "$readme" | sed '1d;$d;s/^sudo //')
[ -n "$removal" ] || fail "no removal commands found in the README"
prefix="$prefix" bash -c "$removal" || fail "the README's removal commands failed"
left=$(cd "$prefix" && find . -type f -o -type l -o -type d -name jiepaixing)
[ -z "$left" ] || fail "the README's removal commands leave behind: $left"
echo "ok"
