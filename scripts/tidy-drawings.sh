#!/usr/bin/env bash
# Takes out of a drawing folder the copies of the data files that earlier versions of
# run.sh put there; the editor now reads them from the build.
#   scripts/tidy-drawings.sh DATA_DIR DRAWINGS_DIR
# A copy goes only while it is byte for byte the build's, and only when every data file
# in the folder is: with a menus. in it the editor reads all its data files from that
# folder, so one changed file makes the folder's data its own and all of them stay.
# The hand-off file `point` is rewritten by the editor at every start and always goes.
set -euo pipefail
data=$1 drawings=$2

copies=()
for file in "$data"/*; do
  name=${file##*/}
  [ "$name" != point ] || continue  # a run in the data folder itself leaves one there
  target="$drawings/$name"
  [ -e "$target" ] || [ -L "$target" ] || continue
  if ! cmp -s "$file" "$target"; then
    copies=()
    echo "$drawings keeps its own data files ($name differs from the build's)" >&2
    break
  fi
  copies+=("$target")
done
for target in "${copies[@]}"; do rm -f "$target"; done
if [ -f "$drawings/point" ] || [ -L "$drawings/point" ]; then rm -f "$drawings/point"; fi
