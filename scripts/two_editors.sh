#!/usr/bin/env bash
# Two real editors on one folder, as a user with two windows would run them: two SDL
# `linework` windows under one virtual X server, driven with xdotool. Editor 1 OPENs
# a.drw and draws; editor 2 OPENs b.drw (refused while editor 1 works there); editor 1
# CLOSEs throwing its changes away; then editor 2 OPENs b.drw, draws and throws its
# changes away too; last, an editor killed while it holds the folder blocks nothing.
# Both drawings must end as they began. Needs xvfb, xdotool and imagemagick; not part
# of ./test.sh (it runs in real time).
#
#   xvfb-run -a -s "-screen 0 1300x520x24" scripts/two_editors.sh build/linework OUT_DIR
set -euo pipefail

bin=$(realpath "$1")
out=$(realpath -m "$2")
rm -rf "$out"
mkdir -p "$out/folder"
# The data files beside the drawings, as ./run.sh puts them.
cp -r "$(dirname "$bin")/data/." "$out/folder/"
cd "$out/folder"

# Two drawings of the default window with one line each, at different heights.
python3 - <<'EOF'
import math, struct
def real6(v):
    if v == 0: return bytes(6)
    m, e = math.frexp(abs(v))
    f = round((2 * m - 1) * 2**39)
    if f == 2**39: f, e = 0, e + 1
    raw = f.to_bytes(5, "little")
    return bytes([e + 128]) + raw[:4] + bytes([raw[4] | (0x80 if v < 0 else 0)])
def point(code, x, y): return code.encode() + real6(x) + real6(y) + b"\0"
def integer(code, *words): return code.encode() + b"".join(struct.pack("<H", w) for w in (words + (0,) * 6)[:6]) + b"\0"
def drawing(y):
    return (point("WD", 0, 0) + point("W2", 639, 464) + integer("SC", 14) + integer("FP", 1, 0, 14)
            + integer("LS", 0, 0, 1) + point("LI", 50, y) + point("  ", 590, y))
open("a.drw", "wb").write(drawing(100))
open("b.drw", "wb").write(drawing(350))
EOF
cp a.drw a.orig; cp b.drw b.orig

start() {  # start NAME X: an editor whose window is moved to X
  "$bin" > "$out/$1.log" 2>&1 &
  local pid=$!
  local win=""
  for _ in $(seq 100); do
    # The new window: SDL does not always name its process on the window.
    win=$(xdotool search --onlyvisible --name Linework 2>/dev/null | grep -vxF "${taken:-none}" | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window for $1"; exit 1; }
  taken="${taken:-}${taken:+
}$win"
  xdotool windowmove --sync "$win" "$2" 0
  sleep 0.5
  xdotool getwindowgeometry "$win" | sed "s/^/$1: /" >&2
  eval "${1}_pid=$pid ${1}_x=$2 ${1}_win=$win"
}
at() {  # at EDITOR X Y: click at screen pixel (X, Y) of the editor's picture
  local x=$1_x
  # Held a moment, as a hand does: the program polls the button.
  xdotool mousemove $((${!x} + $2)) $(($3)) sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
  sleep 0.6
}
# Keys go to the editor's window (with no window manager, focus stays where it was put).
focus() { local w=$1_win; xdotool windowfocus --sync "${!w}"; }
keys() { focus "$1"; shift; xdotool key --delay 30 "$@"; sleep 0.3; }
text() { focus "$1"; xdotool type --delay 30 "$2"; sleep 0.3; }
convert=$(command -v convert-im6.q16 || command -v convert)
shot() { xwd -root -silent | "$convert" xwd:- "$out/$1.png"; }
# OPEN from dialog 10 (or from the FILE menu) with the name typed in.
open_from_dialog10() { at "$1" 260 283; open_named "$1" "$2"; }
open_named() {
  at "$1" 300 238
  keys "$1" $(printf 'BackSpace %.0s' $(seq 12))
  text "$1" "$2"
  at "$1" 270 278
  sleep 0.5
}
draw_line() {  # DRAW, LINE, one line, SHIFT, MAINMENU
  at "$1" 499 414
  at "$1" 442 311
  at "$1" 121 "$2"
  at "$1" 321 "$2"
  focus "$1"; xdotool keydown Shift_L; sleep 0.3; xdotool keyup Shift_L; sleep 0.6
  at "$1" 250 311
}
close_discarding() { at "$1" 355 414; at "$1" 396 414; at "$1" 320 264; sleep 0.5; }
same() { cmp -s "$1" "$2" && echo "$1: as it began" || echo "$1: CHANGED"; }

start one 0
start two 650
# Past the opening pictures.
keys one space; sleep 0.8
keys two space; sleep 0.8

open_from_dialog10 one a.drw
draw_line one 200
shot 1-editor1-drew
cmp -s a.drw a.orig && echo "a.drw unchanged after drawing?" || echo "a.drw holds editor 1's line"

open_from_dialog10 two b.drw
shot 2-editor2-refused
at two 320 280   # OK
at two 320 280   # the notice

close_discarding one
shot 3-editor1-closed
same a.drw a.orig
same b.drw b.orig

open_from_dialog10 two b.drw
draw_line two 250
shot 4-editor2-drew
# Editor 1, in its FILE menu: OPEN a.drw is refused now.
at one 268 414; open_named one a.drw
shot 5-editor1-refused
at one 320 280
close_discarding two
same a.drw a.orig
same b.drw b.orig

# An editor killed while it holds the folder blocks nothing.
at one 268 414; open_named one a.drw
at one 590 414   # MAINMENU
draw_line one 300
kill -9 "$one_pid"
sleep 0.5
cp "temp \$\$\$.\$\$\$" stale.backup
at two 268 414; open_named two b.drw
shot 6-after-kill
at two 396 414; at two 320 264
same b.drw b.orig
cmp -s stale.backup a.orig && echo "the killed editor's backup was a.drw as opened"
[ -e "temp \$\$\$.\$\$\$" ] && echo "a backup is still there" || echo "the backup is gone after CLOSE"
kill "$two_pid" 2>/dev/null || true
wait 2>/dev/null || true
