#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Standard output on the real program: a device that cannot take the output
# is a failure named on stderr with status 1, for every command; a reader
# that leaves early is no news. Usage: cli_output.sh <jiepaixing>
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
full="无法写入标准输出：磁盘空间不足 / cannot write to standard output: no space left on the disk"

calls=(
  "good-days --a 1980-3-8 --from 2027-8-1"
  "good-days --a 1980-3-8 --from 2027-8-1 --format json --lunar"
  "compare --a 2000-1-1 --b 2002-9-27 --format csv"
  "cycle --last-period 2002-1-1"
  "year --a 1990-3-8 --year 2027 --format csv"
  "year --a 1990-3-8 --b 1992-11-20 --year 2027 --format json --lunar"
  "--help"
)
for call in "${calls[@]}"; do
  # shellcheck disable=SC2086
  "$program" $call >/dev/full 2>"$dir/err"
  status=$?
  [ $status -eq 1 ] || fail "$call >/dev/full exited with $status: $(cat "$dir/err")"
  [ "$(cat "$dir/err")" = "$full" ] || fail "$call >/dev/full said: $(cat "$dir/err")"
done

# The notes come first. --encoding is the output's: the messages are in the
# terminal's encoding, UTF-8 on a UTF-8 terminal whatever --encoding says,
# GBK on a GBK terminal (its locale made here, in a folder of the test's own).
notes="查询天数 5000 超出范围，按 999 计算 / span 5000 out of range, 999 used
$full"
LC_ALL=C.UTF-8 "$program" good-days --a 1980-3-8 --span 5000 --encoding gbk >/dev/full 2>"$dir/err"
[ $? -eq 1 ] || fail "gbk >/dev/full did not fail"
[ "$(cat "$dir/err")" = "$notes" ] || fail "gbk >/dev/full on a UTF-8 terminal said: $(cat "$dir/err")"
localedef -i zh_CN -f GBK "$dir/zh_CN.GBK" || fail "localedef cannot make zh_CN.GBK"
LOCPATH=$dir LC_ALL=zh_CN.GBK "$program" good-days --a 1980-3-8 --span 5000 >/dev/full 2>"$dir/err"
[ $? -eq 1 ] || fail ">/dev/full on a GBK terminal did not fail"
[ "$(iconv -f GBK -t UTF-8 "$dir/err")" = "$notes" ] \
  || fail ">/dev/full on a GBK terminal said: $(iconv -f GBK -t UTF-8 "$dir/err")"

# A reader that is gone before the output comes: nothing on stderr, whether
# SIGPIPE ends the run or is ignored (the write then fails with EPIPE).
for ignore in no yes; do
  (
    [ $ignore = yes ] && trap '' PIPE
    "$program" year --a 1990-3-8 --year 2027 --format json --lunar 2>"$dir/err" | true
    echo "${PIPESTATUS[0]}" >"$dir/status"
  )
  [ -s "$dir/err" ] && fail "a closed pipe (SIGPIPE ignored: $ignore) said: $(cat "$dir/err")"
  status=$(cat "$dir/status")
  case $ignore/$status in
    no/0 | no/141 | yes/0 | yes/1) ;;
    *) fail "a closed pipe (SIGPIPE ignored: $ignore) gave status $status" ;;
  esac
done

# And output that is read to the end is no failure.
"$program" year --a 1990-3-8 --year 2027 --format csv --lunar 2>"$dir/err" | head -n 1 >"$dir/out"
[ "$(cat "$dir/out")" = "date,score,good,weekday,lunar,festival,solar_term" ] || fail "head read: $(cat "$dir/out")"
echo "ok"
