# No keystroke: the program is stopped when the tape runs out, at 100 ms, inside the
# opening picture's first 400 ms frame.
move 100 120
wait 20
click 200 200 right
shift down
wait 30
shift up
