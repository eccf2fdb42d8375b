# NEW with its world window typed with plus signs: X1 "+10", Y1 "+.5", X2 "++1"
# (not a number: 0), Y2 "+464". Each box is clicked, emptied and typed into.
wait 100
key space
wait 900
# Dialog 10: NEW.
click 380 283
wait 500
click 300 252
wait 100
key backspace
key backspace
key backspace
type +10
wait 100
click 460 252
wait 100
key backspace
type +.5
wait 100
click 300 276
wait 100
key backspace
key backspace
key backspace
type ++1
wait 100
click 460 276
wait 100
key backspace
key backspace
key backspace
type +464
wait 100
# Create.
click 270 313
wait 600
