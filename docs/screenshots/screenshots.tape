# The README's pictures, made by scripts/screenshots.sh: the opening screen, the
# NEW dialog, a drawing with every shape kind under the DRAW menu, and the colour
# picker over it. Kept simple (a NEW drawing under its default name, plain text) so
# the pictures change only when the screens do. Viewport (21, 15)-(616, 447).
wait 1300
snap opening.png
wait 100
key space
wait 900
# Dialog 10: NEW; the NEW dialog with its name and world window.
click 380 283
wait 500
snap dialog.png
click 270 313
wait 600
# DRAW; the attributes and one shape of every kind.
click 499 414
wait 600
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
# COLOR: light red.
click 506 375
wait 500
click 220 180
wait 500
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
# COLOR: yellow.
click 506 375
wait 500
click 270 180
wait 500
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
# COLOR: light cyan.
click 506 375
wait 500
click 195 180
wait 500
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
# COLOR: light magenta.
click 506 375
wait 500
click 245 180
wait 500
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
# COLOR: white.
click 506 375
wait 500
click 295 180
wait 500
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
# COLOR: light blue.
click 506 375
wait 500
click 145 180
wait 500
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
# COLOR: brown.
click 506 375
wait 500
click 270 140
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
wait 500
snap drawing.png
# COLOR over the drawing; SHIFT closes it without a change.
click 506 375
wait 500
snap picker.png
shift down
wait 100
shift up
wait 300
