# The opening picture, the start dialog, the main menu with help and a drag, the DRAW
# menu, and EXIT.
wait 100
snap opening-1.png         # icons on frame 1
wait 400
snap opening-2.png         # frame 2
wait 100
# A key: frames 3 and 4 follow at once; the key goes nowhere.
key space
wait 900
# Dialog 10: New; dialog 4: Create with the defaults. The main menu opens 300 ms after
# the press.
click 380 283
wait 500
click 270 313
wait 600
snap main-1.png            # the main menu, icons on frame 1
wait 400
snap main-2.png            # 400 ms later: frame 2
wait 50
# Menus do not read keys.
key x
move 420 410               # on EDIT
press right
wait 300
snap help.png              # EDIT's help in the status strip
release right
wait 50
snap after-help.png        # "Push right button on icons for help."
# Drag the window by its title strip into every edge: it stops there.
move 400 375
press left
wait 100
move 100 375
wait 100
move 100 0
wait 100
move 639 300
wait 100
move 400 479
wait 100
move 120 100
wait 100
release left
wait 100
snap dragged.png           # the window at (18, 95); the screen under it restored
click 215 135              # DRAW, at its new place
wait 100
snap draw.png              # the DRAW menu at its own place
click 265 330              # MAINMENU
wait 100
snap main-again.png        # the main menu back at its defined place
click 350 410              # FILE
wait 100
snap file.png
click 520 410              # EXIT
wait 500
snap exit.png              # the question before the end
click 320 270              # Don't save
wait 500
