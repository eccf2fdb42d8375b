# A click whose button is still held when the next menu opens must not choose there.
wait 100
key space
wait 900
# Dialog 10: New; dialog 4: Create.
click 380 283
wait 500
click 270 313
wait 1300
# Main menu -> EDIT menu.
click 420 410
wait 1700
# EDIT's MAINMENU, held for a second: the main menu opens under the button, with
# VIEW right below the pointer. It must stay the main menu.
move 560 410
press left
wait 1000
release left
wait 1000
snap held.png
# DRAW in the main menu (nothing there in the VIEW menu) ...
click 500 410
wait 1700
snap draw.png
# ... whose MAINMENU is held the same way; the main menu opens under it.
move 265 330
press left
wait 1000
release left
wait 1000
# FILE, held: the FILE menu opens with SAVE under the pointer.
move 350 410
press left
wait 1000
release left
wait 1700
# EXIT and Don't save end the program; had anything been chosen by a held button, this
# would not.
click 520 410
wait 1000
click 320 270
wait 1000
