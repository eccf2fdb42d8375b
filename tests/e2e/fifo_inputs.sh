#!/usr/bin/env bash
# A FIFO (or another file that is not a regular one) where each program reads an input
# gets one line saying so, at once: opened as a file, a FIFO waits for a writer for
# ever. ctest's TIMEOUT fails this test if any program waits.
#   fifo_inputs.sh LINEWORK REPLAY EXPORT DATA_DIR WORK_DIR
set -uo pipefail
linework=$1 replay=$2 export=$3 data=$4 work=$5
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0 passed=0

# expect STATUS REGEX COMMAND...: the exit status, and a line of the output matching.
expect() {
  local status=$1 pattern=$2
  shift 2
  local output got
  output=$("$@" 2>&1 </dev/null)
  got=$?
  if [ "$got" -eq "$status" ] && grep -Eq -- "$pattern" <<<"$output"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $* -> status $got (want $status), output:"; echo "$output"
    failures=$((failures + 1))
  fi
}

mkfifo in.drw in.png in.tape out.png
printf 'wait 10\n' > ok.tape
expect 1 '^linework-export: cannot read in.drw: not a file [(]a FIFO' "$export" --info in.drw
expect 1 '^linework-export: cannot read in.drw: not a file [(]a FIFO' "$export" in.drw picture.png
expect 1 '^linework-export: cannot read in.png: not a file [(]a FIFO' "$export" --icon in.png icon.blk
expect 1 '^linework-export: cannot read in.png: not a file [(]a FIFO' "$export" --scale 2 in.png big.png
expect 2 '^replay: cannot read tape in.tape: not a file [(]a FIFO' "$replay" in.tape

# A drawing to export onto a FIFO: refused, and the FIFO stays.
cp -r "$data" own && "$replay" ok.tape --dir own --png screen.png >/dev/null
expect 1 '^linework-export: cannot write out.png: not a file [(]a FIFO' "$export" --scale 1 screen.png out.png
[ -p out.png ] || { echo "FAILED: out.png is no longer a FIFO"; failures=$((failures + 1)); }

# Each data file of a folder with its own menus, one at a time.
for file in menus. Dialogs file.blk opening.scn; do
  rm -rf own && cp -r "$data" own && rm -f own/point "own/$file" && mkfifo "own/$file"
  expect 0 "^Cannot start: (.*icon file \")?$file\"? cannot be (opened|read)" "$replay" ok.tape --dir own
  expect 1 "^Cannot start: (.*icon file \")?$file\"? cannot be (opened|read)" env SDL_VIDEODRIVER=dummy "$linework" own
done

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
