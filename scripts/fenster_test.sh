#!/usr/bin/env bash
# Starts a windowed program under an X server of its own and checks that its
# main window appears with the given caption and outer size, and that it
# still runs after a click. Optionally: after clicking at (x, y) in the window, a
# window with the given caption must appear (a dialog the click opens).
# A screenshot is left beside the program as <name>_fenster.png.
# FENSTER_EMULATOR, if set, is the command that runs the program (a cross
# build's program under qemu).
#
#   fenster_test.sh EXE CAPTION [WIDTH HEIGHT [CLICK_X CLICK_Y [EXPECT_CAPTION]]]
set -u
exe=$(readlink -f "$1") titel=$2 breite=${3:-} hoehe=${4:-} kx=${5:-} ky=${6:-} erwartet=${7:-}

arbeit=$(mktemp -d) || exit 1
xpid="" pid=""
aufraeumen() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
trap 'exit 1' INT TERM HUP

# An X server of our own. Xvfb picks a free display itself (it takes the
# first number whose lock and sockets it gets) and writes the number to
# descriptor 3 once it accepts connections: no search for a free number
# beforehand that a server starting at the same moment could overtake.
# The server takes the cookie of any entry in its file; the client's entry
# names the display. -noreset: the server does not reset (and re-read its
# cookies) whenever its last client leaves, as xdotool's polls do, so a
# program that connects at such a moment is not turned away.
export XAUTHORITY="$arbeit/Xauthority"
: >"$XAUTHORITY"
cookie=$(mcookie)
xauth -q add :0 . "$cookie" || exit 1
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x1024x24 \
  3>"$arbeit/display" >"$arbeit/xvfb.log" 2>&1 &
xpid=$!
nummer=""
for _ in $(seq 1 100); do
  nummer=$(sed -n '1{/^[0-9][0-9]*$/p}' "$arbeit/display")
  [ -n "$nummer" ] && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$nummer" ] || { echo "Xvfb startete nicht:"; cat "$arbeit/xvfb.log"; exit 1; }
export DISPLAY=":$nummer"
xauth -q add "$DISPLAY" . "$cookie" || exit 1

cd "$(dirname "$exe")" || exit 1
# xdotool matches names as regular expressions in the C locale: let any byte
# run stand for a non-ASCII letter such as "ö", and escape the rest.
muster() { printf '%s' "$1" | LC_ALL=C sed -e 's/[][\\.*^$+?(){}|]/\\&/g' -e 's/[^ -~]\{1,\}/.*/g'; }
${FENSTER_EMULATOR:-} "$exe" >"$arbeit/programm.log" 2>&1 &
pid=$!

fenster=""
for _ in $(seq 1 100); do
  fenster=$(LC_ALL=C xdotool search --onlyvisible --name "^$(muster "$titel")\$" 2>/dev/null | head -1)
  [ -n "$fenster" ] && break
  kill -0 $pid 2>/dev/null || {
    wait $pid
    echo "Programm endete vor dem Fenster (Status $?):"
    cat "$arbeit/programm.log" "$arbeit/xvfb.log"
    exit 1
  }
  sleep 0.1
done
[ -n "$fenster" ] || { echo "Kein Fenster \"$titel\""; exit 1; }
sleep 0.5
geo=$(LC_ALL=C xwininfo -id "$fenster")
w=$(awk '/Width:/ {print $2}' <<<"$geo")
h=$(awk '/Height:/ {print $2}' <<<"$geo")
echo "Fenster \"$titel\": ${w}x${h}"
# Without a window manager there is no frame: the client area may be the
# outer size or somewhat smaller, never larger.
if [ -n "$breite" ] && { [ "$w" -gt "$breite" ] || [ "$h" -gt "$hoehe" ] || [ "$w" -lt $((breite - 20)) ] || [ "$h" -lt $((hoehe - 40)) ]; }; then
  echo "Größe ${w}x${h} passt nicht zu ${breite}x${hoehe}"
  exit 1
fi
if [ -n "$kx" ]; then
  xdotool mousemove --window "$fenster" "$kx" "$ky" click 1
  sleep 1
  if [ -n "$erwartet" ]; then
    found=""
    for _ in $(seq 1 50); do
      found=$(LC_ALL=C xdotool search --name "^$(muster "$erwartet")\$" 2>/dev/null | head -1)
      [ -n "$found" ] && break
      sleep 0.1
    done
    [ -n "$found" ] || { echo "Nach dem Klick kein Fenster \"$erwartet\""; exit 1; }
    echo "Nach dem Klick: Fenster \"$erwartet\""
  fi
fi
kill -0 $pid 2>/dev/null || { echo "Programm lief nach dem Klick nicht mehr"; exit 1; }
import -window root "$(basename "$exe")_fenster.png" 2>/dev/null || true
echo "Fenster arbeitet"
exit 0
