# The FILE commands' messages: OPEN with no name ever given, OPEN of a file that
# is not there, then NEW with its defaults, and OPEN and NEW while a drawing is open.
wait 100
key space
wait 900
# Dialog 10: Open, with the name erased.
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
wait 100
click 270 278
wait 700
snap no-name.png
click 320 280
wait 600
# The notice; then dialog 10 again: Open a missing file.
click 320 280
wait 600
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
type missing.drw
wait 100
click 270 278
wait 700
snap error.png
click 320 280
wait 600
click 320 280
wait 600
# New with the defaults.
click 380 283
wait 500
click 270 313
wait 700
snap new.png
# FILE: OPEN and NEW say to close the drawing first.
click 355 414
wait 600
click 268 414
wait 700
snap info-open.png
click 320 280
wait 600
click 460 414
wait 700
snap info-new.png
click 320 280
wait 600
# EXIT: Don't save.
click 524 414
wait 600
click 320 270
wait 700
