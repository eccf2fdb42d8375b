# Moves the mouse, clicks, holds Shift and snaps the screen twice over the opening
# picture; everything comes during its first 400 ms frame, and the program is stopped
# there, when the tape ends at 75 ms.
move 100 120
wait 20
press left
wait 30
snap pressed.png   # relative: lands where the runner was started
release left
move 700 -40       # the driver clamps it into the screen
shift down
wait 10
snap shifted.png
wait 15
key f1
type ab
