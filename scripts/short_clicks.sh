#!/usr/bin/env bash
# Short clicks in a real window: the SDL `linework` under a virtual X server, driven
# with xdotool, clicked with the button held 1, 5, 10, 20 and 50 ms on a dialog
# button (dialog 10's New), a menu icon (the main menu's DRAW) and a tool's second
# point (LINE). Every click must act: the NEW dialog opens, the DRAW menu opens, the
# line is written to the drawing. Needs xvfb, xdotool, x11-apps (xwd) and
# imagemagick; not part of ./test.sh (it runs in real time).
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" scripts/short_clicks.sh build/linework OUT_DIR
set -euo pipefail

bin=$(realpath "$1")
out=$(realpath -m "$2")
rm -rf "$out"
mkdir -p "$out"

win=""
at() {  # at X Y: the pointer to screen pixel (X, Y) of the picture (shown twice as large)
  xdotool mousemove --window "$win" $((2 * $1 + 1)) $((2 * $2 + 1))
}
click() {  # click X Y [MS]: the left button held MS milliseconds (default 60)
  at "$1" "$2"
  sleep 0.1
  xdotool mousedown 1 sleep "$(printf '0.%03d' "${3:-60}")" mouseup 1
}
colour() {  # colour X Y: the colour the window shows at screen pixel (X, Y)
  xwd -id "$win" -silent | convert xwd:- -format "%[pixel:p{$((2 * $1 + 1)),$((2 * $2 + 1))}]" info:
}
lines() {  # lines FILE: how many lines the drawing holds (records coded LI)
  python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); print(sum(d[i:i+2]==b"LI" for i in range(0,len(d)-14,15)))' "$1"
}

failed=0
printf '%-8s %-16s %-12s %-14s\n' "held" "dialog button" "menu icon" "second point"
for ms in 1 5 10 20 50; do
  folder="$out/$ms"
  cp -r "$(dirname "$bin")/data" "$folder"
  (cd "$folder" && exec "$bin" > "$out/$ms.log" 2>&1) &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name Linework 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window"; exit 1; }
  at 320 240
  sleep 0.5
  xdotool key space
  sleep 1.5
  click 380 283 "$ms"  # dialog 10: New
  sleep 1
  [ "$(colour 300 200)" = "srgb(85,85,255)" ] && dialog=acts || dialog=LOST  # the name box
  click 270 313  # Create
  sleep 1
  click 499 414 "$ms"  # the main menu: DRAW
  sleep 1
  [ "$(colour 320 475)" = "srgb(170,170,170)" ] && menu=acts || menu=LOST  # the status panel
  click 442 311  # LINE
  sleep 0.5
  click 121 115  # the first point
  sleep 0.3
  at 321 115
  sleep 0.3
  click 321 115 "$ms"  # the second point
  sleep 0.5
  [ "$(lines "$folder/noname.drw")" = 1 ] && point=acts || point=LOST
  printf '%-8s %-16s %-12s %-14s\n' "$ms ms" "$dialog" "$menu" "$point"
  [ "$dialog$menu$point" = "actsactsacts" ] || failed=1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
exit "$failed"
