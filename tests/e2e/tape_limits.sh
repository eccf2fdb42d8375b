#!/usr/bin/env bash
# linework-replay bounds a tape: one over its size or with a `type` line over its
# length is refused with one line and status 2 before the program starts, without
# taking the memory it would fill; a tape at both limits runs in little memory.
#   tests/e2e/tape_limits.sh REPLAY DATA_DIR WORK_DIR
set -euo pipefail
replay=$1 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
# The program's own copy: it writes its hand-off file beside the data files.
cp -r "$2" data
data=$work/data
failures=0
fail() { echo "tape limits: $*" >&2; failures=$((failures + 1)); }
# Far less than the tapes below would take if they were read or typed whole.
memory_kb=65536

typed() {  # typed COUNT: a type line of COUNT x's
  printf 'type '
  head -c "$1" /dev/zero | tr '\0' x
  printf '\n'
}

# run TAPE STATUS MESSAGE: the run ends with STATUS; for status 2, standard error is
# exactly one line holding MESSAGE and nothing is printed by the program.
run() {
  local tape=$1 want=$2 message=$3 status=0
  (ulimit -v "$memory_kb" && exec "$replay" "$tape" --dir "$data") >out.txt 2>err.txt || status=$?
  [ "$status" = "$want" ] || { fail "$tape: status $status, expected $want: $(head -c 300 err.txt)"; return; }
  [ "$want" = 2 ] || return 0
  [ "$(wc -l <err.txt)" = 1 ] || fail "$tape: more than one line: $(head -c 300 err.txt)"
  [ "$(wc -c <err.txt)" -le 101 ] || fail "$tape: a line of more than 100 characters"
  grep -qF -- "$message" err.txt || fail "$tape: \"$message\" not in: $(cat err.txt)"
  [ ! -s out.txt ] || fail "$tape: the program started: $(head -c 300 out.txt)"
}

typed 100000000 >huge-line.tape  # one line typing 100 million characters
run huge-line.tape 2 "huge-line.tape: larger than 4194304 bytes"
typed 65537 >long-line.tape
run long-line.tape 2 "long-line.tape:1: type takes at most 65536 characters"
{ head -c 4194304 /dev/zero | tr '\0' '#'; printf '\n'; } >one-byte-over.tape
run one-byte-over.tape 2 "larger than 4194304 bytes"
# 63 lines of 65536 characters: just under the size limit, every key typed at once.
for _ in $(seq 63); do typed 65536; done >full.tape
[ "$(wc -c <full.tape)" -le 4194304 ] || fail "full.tape is over the limit it should reach"
run full.tape 0 ""
grep -qx "replay: tape-end at 0 ms" out.txt || fail "full.tape ended: $(cat out.txt)"

exit $((failures > 0))
