#!/usr/bin/env bash
# ohne_leser.sh EMULATOR PROGRAM...
# Each program (run by EMULATOR, e.g. node) ends with status 0 when its output
# has no reader (a pipe whose reader has gone, a closed descriptor) and with
# status 1 on a full device, as the native programs do. Standard input is empty.
set -u
emulator=$1
shift
rc=0
pruefe() { # status expected what program
  if [ "$1" -ne "$2" ]; then
    echo "FEHLER: $4 mit Ausgabe $3 endet mit Status $1 statt $2" >&2
    rc=1
  fi
}
for p in "$@"; do
  status=$(mktemp)
  # The reader (true) has ended before the program writes.
  { sleep 0.3; "$emulator" "$p" </dev/null; echo $? >"$status"; } | true
  sleep 0.1
  pruefe "$(cat "$status")" 0 "Pipe ohne Leser" "$p"
  rm -f "$status"
  "$emulator" "$p" </dev/null >/dev/full
  pruefe $? 1 /dev/full "$p"
  "$emulator" "$p" </dev/null >&-
  pruefe $? 0 geschlossen "$p"
done
exit $rc
