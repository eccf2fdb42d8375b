#!/usr/bin/env bash
# What run.sh takes out of drawings/ before it starts the editor: unchanged copies of
# the build's data files and `point`, never a drawing or a data file the user changed.
#   tests/scripts/tidy_drawings_test.sh SOURCE_DIR DATA_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$3
tidy="$source_dir/scripts/tidy-drawings.sh"
rm -rf "$work" && mkdir -p "$work"
# The build's data files, with the hand-off file a run in that folder leaves there.
data="$work/data"
cp -r "$2" "$data"
printf 'another hand-off' >"$data/point"
failures=0
fail() { echo "tidy drawings: $*" >&2; failures=$((failures + 1)); }
listing() { (cd "$1" && ls -A | sort | tr '\n' ' '); }

# folder NAME: a drawing folder holding a drawing, `point` and a copy of every data file.
folder() {
  local dir="$work/$1"
  mkdir "$dir"
  cp "$data"/* "$dir/"
  printf 'WD' >"$dir/house.drw"
  printf 'hand-off' >"$dir/point"
  echo "$dir"
}

# Unchanged copies and point go; the drawing stays.
dir=$(folder plain)
bash "$tidy" "$data" "$dir" 2>/dev/null
[ "$(listing "$dir")" = "house.drw " ] || fail "plain copies: left $(listing "$dir")"

# A changed menus. (or any changed data file) makes the folder's data its own: all of
# it stays, or its menus would name icons that are gone.
for changed in menus. Dialogs edit.blk; do
  dir=$(folder "own-$changed")
  printf '\n' >>"$dir/$changed"
  cp "$dir/$changed" "$work/expected"
  bash "$tidy" "$data" "$dir" 2>/dev/null
  cmp -s "$dir/$changed" "$work/expected" || fail "a changed $changed was removed or altered"
  for file in "$data"/*; do
    [ "${file##*/}" = point ] || [ -f "$dir/${file##*/}" ] || fail "with a changed $changed, ${file##*/} was removed"
  done
  [ ! -e "$dir/point" ] || fail "with a changed $changed, point stayed"
done

# Only some copies, and a `point` that is not a file: the copies go, the rest stays.
dir="$work/some"
mkdir -p "$dir/point"
cp "$data/menus." "$dir/"
bash "$tidy" "$data" "$dir" 2>/dev/null
[ "$(listing "$dir")" = "point " ] || fail "some copies: left $(listing "$dir")"

# An empty folder is fine.
mkdir "$work/empty"
bash "$tidy" "$data" "$work/empty" || fail "an empty folder gave status $?"

exit $((failures > 0))
