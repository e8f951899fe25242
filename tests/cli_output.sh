#!/bin/bash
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

# The notes come first, and the message is in the encoding asked for.
"$program" good-days --a 1980-3-8 --span 5000 --encoding gbk >/dev/full 2>"$dir/err"
[ $? -eq 1 ] || fail "gbk >/dev/full did not fail"
[ "$(iconv -f GBK -t UTF-8 "$dir/err")" = "查询天数 5000 超出范围，按 999 计算 / span 5000 out of range, 999 used
$full" ] || fail "gbk >/dev/full said: $(iconv -f GBK -t UTF-8 "$dir/err")"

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
