# A mistake on line 4 stops the run before the program starts.
move 10 10
wait 5
fly 10 10
snap never.png
