#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a machine with no display: no X server, no platform plugin
# chosen. The command line answers; the window says why it cannot open.
# Usage: cli_without_display.sh <jiepaixing>
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" good-days \
      --a 1980-3-8 --from 2027-8-8 --span 1 --lunar) || fail "good-days exited with $?"
case $out in
  *"  2027-8-8	星期日	丁未年七月初七") ;;
  *) fail "good-days printed: $out" ;;
esac

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" compare \
      --a 2000-1-1 --b 2002-9-27 --format csv) || fail "compare exited with $?"
[ "$out" = "gap,intellectual,physical,emotional,full_score
1000,10,11,-8,71" ] || fail "compare printed: $out"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" cycle \
      --last-period 2002-1-1 --days 1) || fail "cycle exited with $?"
[ "$out" = "2002-1-1	月经期
预产期	2002-10-8" ] || fail "cycle printed: $out"

# A refusal: status 2, the message on stderr, nothing on stdout.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" good-days \
      --a 1980-3-8 --span x 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "refusal exited with $status"
[ "$err" = "非法输入！ / invalid input for --span: 'x'" ] || fail "refusal said: $err"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" good-days \
      --a 1980-3-8 --span x 2>/dev/null)
[ -z "$out" ] || fail "refusal printed: $out"

# Mistyped options: refused with the usage and status 2, never an abort for
# want of a display.
for option in --verison -x --frobnicate --Help; do
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $option 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || fail "$option exited with $status: $err"
  [ "$(echo "$err" | head -n 1)" = "未知选项 / unknown option '$option'" ] \
    || fail "$option said: $err"
  case $err in *"用法 / Usage:"*) ;; *) fail "$option gave no usage: $err" ;; esac
done

# The year as a picture: drawn offscreen, a PNG and a PDF, with not a word
# on stderr outside a desktop session (as under cron or ssh).
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for format in png pdf; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR -u XDG_SESSION_TYPE \
      "$program" year --a 1990-3-8 --b 1992-11-20 --year 2027 --format $format \
      --output "$dir/year.$format" 2>"$dir/err" \
      || fail "year --format $format exited with $?: $(cat "$dir/err")"
  [ -s "$dir/err" ] && fail "year --format $format said on stderr: $(cat "$dir/err")"
done
case $(file -b "$dir/year.png") in
  "PNG image data, 1344 x "*) ;;
  *) fail "year.png is $(file -b "$dir/year.png")" ;;
esac
head -c 5 "$dir/year.pdf" | grep -q "%PDF-" || fail "year.pdf is no PDF"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help | grep -q "good-days" \
  || fail "no help"

# The window with no display to open on: it says so and that the command
# words need none, with status 1, and does not abort. Likewise for a display
# that is not there and for a platform that cannot start.
words="命令行不需要图形显示，jiepaixing --help 列出各个命令 / the command words need no display: jiepaixing --help lists them"
n=400
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
no_window() {
  expected=$1
  shift
  env -u WAYLAND_DISPLAY "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  [ $status -eq 1 ] || fail "$* exited with $status: $(cat "$dir/err")"
  [ "$(cat "$dir/err")" = "$expected
$words" ] || fail "$* said: $(cat "$dir/err")"
  [ -s "$dir/out" ] && fail "$* printed: $(cat "$dir/out")"
}
no_window "没有图形显示（未设置 DISPLAY），无法打开窗口 / no display (DISPLAY is not set): the window cannot open" \
  -u DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program"
no_window "没有图形显示（无法连接到 :$n），无法打开窗口 / no display (cannot connect to :$n): the window cannot open" \
  -u QT_QPA_PLATFORM DISPLAY=":$n" timeout 20 "$program"
no_window "图形平台“nonesuch”无法启动，无法打开窗口 / the display platform 'nonesuch' cannot start: the window cannot open" \
  -u DISPLAY QT_QPA_PLATFORM=nonesuch timeout 20 "$program"
no_window "图形平台“nonesuch”无法启动，无法打开窗口 / the display platform 'nonesuch' cannot start: the window cannot open" \
  -u DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" -platform nonesuch
echo "ok"
