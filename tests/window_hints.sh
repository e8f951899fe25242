#!/bin/bash
# Starts the program on a private X server and reads the main window's Motif
# hints as a window manager would: minimise, move and close are offered, no
# resizing and no maximising.
set -u
app="$1"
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
