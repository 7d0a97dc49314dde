#!/usr/bin/env bash
# The window smoke test while X servers of another /tmp (another container
# or sandbox on the same machine) hold the displays 99 to 111: their lock
# files cannot be seen, their sockets can. A search for a free display
# number would take one of theirs; the smoke test must still get an X
# server of its own. Runs in a network namespace of its own, so the other
# servers' sockets reach no one else; exit 77 (skipped) where no namespace
# may be made.
#
#   fenster_fremde_server_test.sh EXE CAPTION [WIDTH HEIGHT ...]
set -u
if [ -z "${FREMDE_SERVER_INNEN:-}" ]; then
  export FREMDE_SERVER_INNEN=1
  unshare --map-root-user --net --mount true 2>/dev/null || { echo "Kein eigener Namensraum"; exit 77; }
  exec unshare --map-root-user --net "$0" "$@"
fi

pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait' EXIT
trap 'exit 1' INT TERM HUP
for n in $(seq 99 111); do
  # Each with a cookie known to no one here, as a stranger's server.
  unshare --mount sh -c 'mount -t tmpfs none /tmp && xauth -q -f /tmp/a add :0 . "$(mcookie)" &&
    exec Xvfb ":$1" -auth /tmp/a -nolisten tcp -screen 0 8x8x8' _ "$n" >/dev/null 2>&1 &
  pids+=($!)
done
for _ in $(seq 1 100); do
  [ "$(grep -c '@/tmp/.X11-unix/X\(99\|10[0-9]\|11[01]\)$' /proc/net/unix)" -ge 13 ] && break
  sleep 0.1
done
[ "$(grep -c '@/tmp/.X11-unix/X\(99\|10[0-9]\|11[01]\)$' /proc/net/unix)" -ge 13 ] ||
  { echo "Die fremden X-Server liefen nicht"; exit 1; }

"$(dirname "$0")/fenster_test.sh" "$@"
