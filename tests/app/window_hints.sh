#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a private X server and reads the Motif hints of its
# windows as a window manager would: none offers resizing or maximising; the
# main window offers minimise, move and close, the help window close only,
# the roster editor and the cycle window no title-bar function but moving.
set -u
app="$1"
# The windows are found by their Chinese titles in what xwininfo prints,
# which it prints as Chinese only under a UTF-8 locale: the C locale of a
# fresh root or container would give conversion failures instead.
export LC_ALL=C.UTF-8
# A display number no other X server holds.
n=$((90 + RANDOM % 400))
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
display=":$n"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export HOME="$(mktemp -d)" XDG_RUNTIME_DIR="$(mktemp -d)"
cleanup() { kill "$pid" "$xvfb" 2>/dev/null; rm -rf "$HOME" "$XDG_RUNTIME_DIR"; }
pid=""
trap cleanup EXIT
for _ in $(seq 200); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$app" >/dev/null 2>&1 &
pid=$!
hints=""
for _ in $(seq 600); do
  window=$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | awk '/欢迎您使用查询软件V3.32/ {print $1; exit}')
  # Qt writes its own hints when it creates the window; the program replaces
  # them before the window is mapped, which is when a window manager reads
  # them. So only a mapped window's hints count.
  if [ -n "$window" ] && DISPLAY="$display" xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    hints=$(DISPLAY="$display" xprop -id "$window" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p')
    [ -n "$hints" ] && break
  fi
  sleep 0.1
done
[ -n "$hints" ] || { echo "no mapped main window with Motif hints appeared"; exit 1; }
IFS=', ' read -r flags functions decorations _ <<<"$hints"
echo "Motif hints: flags $flags functions $functions decorations $decorations"
(( flags & 1 )) || { echo "no functions given: the window manager offers everything"; exit 1; }
(( functions & 0x2 )) && { echo "resizing is offered"; exit 1; }
(( functions & 0x10 )) && { echo "maximising is offered"; exit 1; }
(( decorations & 0x4 )) && { echo "resize handles are drawn"; exit 1; }
(( functions & 0x8 )) || { echo "minimising is not offered"; exit 1; }
echo "fixed border: no resize, no maximise"

# The hints of a mapped window whose title holds $1, or nothing.
mapped_hints() {
  local w
  for _ in $(seq 100); do
    w=$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | awk -v t="$1" 'index($0, t) {print $1; exit}')
    if [ -n "$w" ] && DISPLAY="$display" xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      DISPLAY="$display" xprop -id "$w" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p'
      return
    fi
    sleep 0.1
  done
}

# Opens a window through its tool button (x of the button's centre), checks
# the functions it offers (move 4, minimise 8, close 32), and closes it with
# Escape (the help window) or the key its own buttons answer to.
check_window() {
  local title="$1" button_x="$2" expected="$3"
  DISPLAY="$display" xdotool mousemove --window "$window" "$button_x" 13 click 1
  local h
  h=$(mapped_hints "$title")
  [ -n "$h" ] || { echo "$title: no mapped window with Motif hints"; exit 1; }
  IFS=', ' read -r f fn dec _ <<<"$h"
  echo "$title: flags $f functions $fn decorations $dec"
  (( f & 1 )) || { echo "$title: no functions given"; exit 1; }
  (( fn == expected )) || { echo "$title: functions $fn, expected $expected"; exit 1; }
}
check_window "人员管理" 39 4
# The editor's 取消 (the roster is empty, so it closes).
DISPLAY="$display" xdotool key --clearmodifiers Escape
editor=$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | awk '/人员管理/ {print $1; exit}')
DISPLAY="$display" xdotool mousemove --window "$editor" 26 141 click 1
sleep 0.5
check_window "月经周期计算" 64 4
DISPLAY="$display" xdotool key --clearmodifiers Escape
sleep 0.5
check_window "使用说明" 114 36
echo "every window: its own title-bar functions"
