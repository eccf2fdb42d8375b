# The shortest session that writes a drawing: NEW with the default name, one LINE,
# then EXIT saving. The drawing viewport is (21, 15)-(616, 447).
wait 100
key space
wait 900
# Dialog 10: NEW; its dialog: OK.
click 380 283
wait 500
click 270 313
wait 600
# DRAW, LINE from (100, 100) to (300, 100), SHIFT ends the tool.
click 499 414
wait 600
click 442 311
wait 100
click 121 115
wait 100
move 321 115
wait 100
click 321 115
wait 100
shift down
wait 100
shift up
wait 500
# MAINMENU, FILE, EXIT, save.
click 250 311
wait 500
click 355 414
wait 500
click 524 414
wait 500
click 208 270
wait 500
