# A snap into a folder that does not exist is reported, the run goes on, and the
# exit status says that not everything was written.
wait 10
snap no-such-folder/opening.png
wait 10
