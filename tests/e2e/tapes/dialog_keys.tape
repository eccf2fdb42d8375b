# Dialogs worked from the keyboard: Tab walks the controls and wraps past plain texts,
# Enter in a text field presses the default button, a field keeps its length and a
# number field takes only number characters.
wait 100
key space
wait 900
# Dialog 10: Tab from Open to New; Enter presses New.
key tab
wait 100
key enter
wait 500
# Dialog 4: erase the name and type a longer one; 20 characters are kept.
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
type a-very-long-drawing-name
wait 10
# On to X1 past Create and Cancel; letters, blanks and commas are refused there.
key tab
wait 100
key tab
wait 100
key tab
wait 100
type 2a,5 .x+
wait 100
snap fields.png
# Enter in a field presses Create: a drawing is open, the main menu comes.
key enter
wait 700
snap main.png
# FILE, EXIT: dialog 6 names the drawing.
click 355 415
wait 700
click 525 415
wait 700
snap exit.png
# Save, Don't save, Cancel, then past the plain texts back to Save and on to
# Don't save, which ends the program.
key tab
wait 100
key tab
wait 100
key tab
wait 100
snap wrapped.png
key tab
wait 100
key enter
wait 1000
