# The start-up: the opening picture, a key, then dialog 10 on a blank screen. Cancelling
# NEW or OPEN shows the notice, then dialog 10 again.
wait 100
snap opening.png
key space
wait 900
snap start.png
# NEW, then Cancel.
click 380 283
wait 500
snap new.png
click 370 313
wait 500
snap notice.png
# OK, and dialog 10 is back.
click 320 280
wait 500
snap start-again.png
# OPEN, then Cancel.
click 260 283
wait 500
snap open.png
click 370 278
wait 500
snap notice-again.png
click 320 280
wait 500
snap start-third.png
