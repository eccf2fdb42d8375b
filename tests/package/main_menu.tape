# Up to the main menu of a new drawing, which the final screen shows.
wait 100
key space
wait 900
click 380 283
wait 500
click 270 313
wait 1000
