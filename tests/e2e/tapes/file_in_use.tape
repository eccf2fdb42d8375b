# OPEN refused while another program holds the backup file, then while it has the
# drawing open; once it has let go, OPEN works, and EXIT saves.
wait 100
key space
wait 900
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
type a.drw
wait 100
click 270 278
wait 700
snap folder.png
click 320 280
wait 600
# The notice.
click 320 280
wait 600
# Quiet: the other program lets go of the backup and opens a.drw.
wait 1000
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
type a.drw
wait 100
click 270 278
wait 700
snap drawing.png
click 320 280
wait 600
click 320 280
wait 600
# Quiet: the other program ends.
wait 1000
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
type a.drw
wait 100
click 270 278
wait 700
snap opened.png
# FILE, EXIT: Save.
click 355 414
wait 600
click 524 414
wait 600
click 208 270
wait 700
