# A new drawing with one shape of every kind, each placed with its DRAW tool, then
# EXIT with saving. The drawing viewport is (21, 15)-(616, 447).
wait 100
key space
wait 900
click 380 283
wait 500
click 270 313
wait 600
# The DRAW menu with its status panel.
click 499 414
wait 600
snap panel.png
# LINE, the button held on the icon: the tool starts only after it is released.
move 442 311
press left
wait 400
release left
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
# BOX from (100, 150) to (200, 200).
click 506 311
wait 300
click 121 165
wait 100
move 221 215
wait 100
press left
wait 100
release left
wait 100
shift down
wait 100
shift up
wait 500
# BAR made square by the right button: 40 right and 10 down of (250, 150).
click 570 311
wait 300
click 271 165
wait 100
press right
wait 100
move 311 175
wait 200
press left
wait 100
release left
release right
wait 100
shift down
wait 100
shift up
wait 500
# CIRCLE: the right button puts the radius point on (450, 150).
click 314 311
wait 300
press left
move 421 115
wait 100
release left
wait 100
move 471 95
wait 100
press right
wait 200
press left
wait 100
release left
release right
wait 100
shift down
wait 100
shift up
wait 500
# CIRCLEFILL centred on (520, 200) through (550, 220).
click 378 311
wait 300
move 541 215
wait 100
press left
wait 100
release left
wait 100
move 571 235
wait 100
press left
wait 100
release left
wait 100
shift down
wait 100
shift up
wait 500
# TEXT "Linework" in the standard font, one size up, at (300, 30).
click 378 375
wait 300
click 244 204
wait 500
click 321 45
wait 100
type Linework
key f2
key enter
wait 500
snap text.png
# POLYGON: a triangle (50, 200), (150, 200), (100, 250).
click 250 375
wait 300
click 71 215
wait 100
move 171 215
wait 100
click 171 215
wait 100
move 121 265
wait 100
click 121 265 right
wait 100
# POLYFILL: a square (20, 20), (80, 20), (80, 60), (20, 60); then a look at all.
shift down
wait 100
shift up
wait 500
click 314 375
wait 300
click 41 35
wait 100
move 101 35
wait 100
click 101 35
wait 100
move 101 75
wait 100
click 101 75
wait 100
move 41 75
wait 100
click 41 75 right
wait 300
snap drawn.png
shift down
wait 100
shift up
wait 500
# MAINMENU, then EXIT saving the drawing.
click 250 311
wait 500
snap main.png
click 355 414
wait 500
click 524 414
wait 500
click 208 270
wait 500
