#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's way from nothing, in a fresh Debian 12 (fresh_root.sh): the
# commands of its "从零开始" block as they stand, in a shell with no locale
# and no display, except that the folder is copied in where its clone would
# put it (the copy is what is being tested). `make run` must install only
# what the program needs, build only the program, and start it: with no
# display there, the program says so and ends make with its status 1. The
# program built then answers a command, and its window stays open on Qt's
# offscreen platform. Prints what the packages and the build came to, as the
# README's table gives them. Needs root, debootstrap and a network.
# Usage: readme_from_nothing.sh <source folder>
set -u
source=$(cd "$1" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/fresh_root.sh"

scratch=$(mktemp -d)
root=$scratch/root
cleanup() {
  drop_fresh_root "$root"
  rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

block=$(sed -n '/^## 从零开始/,/^## /p' "$source/README.md" | sed -n '/^```$/,/^```$/p' | sed '1d;$d')
grep -q '^git clone ' <<<"$block" || fail "the README's first block clones nothing: $block"
grep -q '^make run' <<<"$block" || fail "the README's first block does not end in make run: $block"

start=$SECONDS
why=$(make_fresh_root "$root" "$scratch/debootstrap.log") || fail "$why"
echo "a fresh Debian 12 (minbase) made in $((SECONDS - start)) s"
# In the root as a user's new shell has it: no locale, no display.
in_root() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "$@"; }
packages() { in_root dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
before=$(packages)
# The folder as git has it (untracked files included, ignored ones not),
# where the clone puts it.
mkdir "$root/root/jiepaixing"
(cd "$source" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) \
  | tar -xf - -C "$root/root/jiepaixing" || fail "cannot copy $source into the root"

start=$SECONDS
script=$(sed 's/^git clone .*/: the folder is there already/' <<<"$block")
in_root bash -c "cd /root && set -e && $script" >"$scratch/make.log" 2>&1
status=$?
[ $status -ne 0 ] && grep -q "没有图形显示" "$scratch/make.log" \
  || fail "make run ended with $status without the program saying there is no display: $(tail -n 20 "$scratch/make.log")"
echo "the README's commands built and started the program in $((SECONDS - start)) s"

for package in libgtest-dev libbenchmark-dev help2man xvfb khal; do
  in_root dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii' \
    && fail "make run installed $package, which only the tests, benchmarks or manual need"
done
objects=$(find "$root/root/jiepaixing/build" -name '*.o' | wc -l)
[ -e "$root/root/jiepaixing/build/tests" ] && fail "make run built the tests"
echo "packages: $before before, $(packages) after; object files built: $objects"

program=/root/jiepaixing/build/app/jiepaixing
out=$(in_root "$program" compare --a 2000-1-1 --b 2002-9-27 --format csv) \
  || fail "compare exited with $?"
[ "$out" = "gap,intellectual,physical,emotional,full_score
1000,10,11,-8,71" ] || fail "compare printed: $out"
in_root bash -c "mkdir -p /tmp/home && HOME=/tmp/home QT_QPA_PLATFORM=offscreen timeout 5 $program" \
  >"$scratch/window.log" 2>&1
status=$?
[ $status -eq 124 ] || fail "the window ended with $status: $(cat "$scratch/window.log")"
echo "ok"
