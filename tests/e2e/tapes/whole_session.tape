# A whole session: a NEW drawing; every attribute picked (the colour picker dragged
# first) and one shape of every kind; a zoom; an UNDO; a new WORLD window; SAVE under
# a new name, CLOSE, OPEN of the saved file, and EXIT. The drawing viewport is
# (21, 15)-(616, 447) until the zoom.
wait 100
key space
wait 900
click 380 283
wait 500
click 270 313
wait 600
click 499 414
wait 600
# COLOR: the window dragged by (100, 145), then light green at its new place.
click 506 375
wait 300
move 200 105
wait 50
press left
wait 50
move 250 200
wait 50
move 300 250
wait 50
release left
wait 100
click 270 325
wait 500
# PATTERN: the hatch, the second of the lower row.
click 442 375
wait 300
click 155 185
wait 500
# LINESTYLE: thick dashed.
click 570 375
wait 300
click 245 185
wait 500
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
shift down
wait 100
shift up
wait 500
snap drawn.png
shift down
wait 100
shift up
wait 500
# MAINMENU, then VIEW, ZOOMIN from viewport pixel (0, 0) to (297, 216).
click 250 311
wait 500
click 571 414
wait 600
click 445 396
wait 300
move 21 15
wait 100
press left
wait 100
release left
wait 100
move 200 150
wait 100
move 318 231
wait 100
press left
wait 100
release left
wait 500
snap zoomed.png
# MAINMENU, then EDIT: UNDO takes the filled square away; WORLD with X2 = 700.
click 533 396
wait 500
click 427 414
wait 600
click 357 396
wait 600
snap undone.png
click 445 396
wait 600
click 300 252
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
type 700
wait 100
click 320 286
wait 700
snap world.png
# MAINMENU, FILE, SAVE as session.drw.
click 533 396
wait 500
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
type session.drw
wait 100
click 270 278
wait 700
snap saved.png
# CLOSE, keeping the changes; OPEN session.drw.
click 396 414
wait 600
click 208 264
wait 700
snap closed.png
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
type session.drw
wait 100
click 270 278
wait 700
snap reopened.png
# EXIT.
click 524 414
wait 600
snap exit.png
click 208 270
wait 700
