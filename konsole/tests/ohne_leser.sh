#!/usr/bin/env bash
# ohne_leser.sh EMULATOR PROGRAM...
# Each program (run by EMULATOR, e.g. node) must end with status 0 whatever
# becomes of its output: a pipe whose reader has gone, a full device, a
# closed descriptor. Standard input is empty.
set -u
emulator=$1
shift
rc=0
pruefe() { # status what program
  if [ "$1" -ne 0 ]; then
    echo "FEHLER: $3 mit Ausgabe $2 endet mit Status $1" >&2
    rc=1
  fi
}
for p in "$@"; do
  status=$(mktemp)
  # The reader (true) has ended before the program writes.
  { sleep 0.3; "$emulator" "$p" </dev/null; echo $? >"$status"; } | true
  sleep 0.1
  pruefe "$(cat "$status")" "Pipe ohne Leser" "$p"
  rm -f "$status"
  "$emulator" "$p" </dev/null >/dev/full
  pruefe $? /dev/full "$p"
  "$emulator" "$p" </dev/null >&-
  pruefe $? geschlossen "$p"
done
exit $rc
