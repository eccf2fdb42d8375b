# A drawing's life on disk: OPEN it, SAVE it under a new name, CLOSE throwing the
# later changes away, OPEN the copy and CLOSE keeping them, OPEN it once more and EXIT
# saving. The test that runs this tape changes the drawing file at the marked quiet
# moments, as the drawing tools do.
wait 100
key space
wait 900
# Dialog 10: Open; dialog 1: the name.
click 260 283
wait 500
click 300 238
wait 100
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
type shapes.drw
wait 100
click 270 278
wait 700
snap opened.png
# t = 3050: the first change.
wait 600
# FILE, then SAVE under a new name.
click 355 414
wait 600
click 332 414
wait 600
click 300 238
wait 100
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
type copy.drw
wait 100
click 270 278
wait 700
snap saved.png
# t = 6150: the second change.
wait 600
# CLOSE: Don't save.
click 396 414
wait 600
click 320 264
wait 700
snap closed.png
# OPEN the copy.
click 268 414
wait 600
click 300 238
wait 100
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
type copy.drw
wait 100
click 270 278
wait 700
# t = 10000: the third change.
wait 600
# CLOSE: Save.
click 396 414
wait 600
click 208 264
wait 700
# OPEN the copy again.
click 268 414
wait 600
click 300 238
wait 100
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
key backspace
wait 10
type copy.drw
wait 100
click 270 278
wait 700
# t = 13850: the fourth change.
wait 600
# EXIT: Save.
click 524 414
wait 600
click 208 270
wait 700
