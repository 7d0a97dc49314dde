#!/usr/bin/env bash
# Checks the installed suite under a fresh X server: each windowed program is
# started with the command of its menu entry, must run from the installed
# bin/ folder and show its window. Vudari's "Hilfe" must write help.txt into
# the user's data folder, never beside the program. The user is a fresh home
# folder in WORK_FOLDER, so nothing is left in the real one.
#
#   pruefe_installiert.sh PREFIX WORK_FOLDER               e.g. /usr after apt-get install
#   pruefe_installiert.sh --installiere BUILD WORK_FOLDER  cmake --install into WORK_FOLDER first
set -uo pipefail
if [ "${1:-}" = --installiere ]; then
  rm -rf "$3"
  mkdir -p "$3"
  cmake --install "$2" --prefix "$3/wurzel/usr" >"$3/install.log" 2>&1 || { cat "$3/install.log"; exit 1; }
  exec "$0" "$3/wurzel/usr" "$3"
fi
if [ -z "${PRUEFE_UNTER_X:-}" ]; then
  export PRUEFE_UNTER_X=1
  # -noreset: Xvfb does not reset when its last client leaves, which would
  # turn away a program connecting at that moment.
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" "$@"
fi
prefix=$(readlink -f "$1") arbeit=$2
mkdir -p "$arbeit/home" "$arbeit/start"
export HOME=$arbeit/home
unset XDG_DATA_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM # the X server, not offscreen
export PATH=$prefix/bin:$PATH
cd "$arbeit/start" || exit 1
fehler=0
falsch() { echo "FEHLER: $*"; fehler=1; }
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null' EXIT

# Caption of each program's main window.
declare -A TITEL=(
  [ausloeschung]="FMain" [vudari]="Vudaribeispiel" [stufenform]="Radud 4" [lupe]="Genauigkeitslupe"
  [davadur]="NUmerische Beispiele / Lösen von lineares Gleichungsystemen")

# xdotool matches names as regular expressions in the C locale: any run of
# non-ASCII bytes stands for one letter such as "ö", the rest is escaped.
muster() { printf '%s' "$1" | LC_ALL=C sed -e 's/[][\\.*^$+?(){}|]/\\&/g' -e 's/[^ -~]\{1,\}/.*/g'; }
warte_auf_fenster() { # caption -> window id on stdout
  local f
  for _ in $(seq 1 100); do
    f=$(LC_ALL=C xdotool search --name "^$(muster "$1")\$" 2>/dev/null | head -1)
    [ -n "$f" ] && { echo "$f"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

eintraege=("$prefix"/share/applications/genauigkeit-*.desktop)
[ ${#eintraege[@]} -eq 5 ] && [ -f "${eintraege[0]}" ] || falsch "${#eintraege[@]} Menüeinträge statt 5"
for d in "${eintraege[@]}"; do
  [ -f "$d" ] || continue
  name=$(basename "$d" .desktop)
  programm=${name#genauigkeit-}
  befehl=$(sed -n 's/^Exec=//p' "$d")
  # The command as the menu runs it: a plain command line, no field codes.
  $befehl >"$arbeit/$programm.log" 2>&1 &
  pid=$!
  if ! fenster=$(warte_auf_fenster "${TITEL[$programm]}"); then
    falsch "$name: kein Fenster \"${TITEL[$programm]}\""; cat "$arbeit/$programm.log"
    kill $pid 2>/dev/null; wait $pid 2>/dev/null; pid=""
    continue
  fi
  exe=$(readlink "/proc/$pid/exe")
  [ "$exe" = "$prefix/bin/$name" ] || falsch "$name läuft aus $exe"
  echo "$name: Fenster \"${TITEL[$programm]}\" aus $exe"

  if [ "$programm" = vudari ]; then
    # "Hilfe" at (692, 12), 75 by 25: the file goes to the user's data folder.
    ordner=$HOME/.local/share/genauigkeit
    xdotool mousemove --window "$fenster" 729 24 click 1
    for _ in $(seq 1 50); do [ -s "$ordner/help.txt" ] && break; sleep 0.1; done
    sleep 0.3
    if [ ! -f "$ordner/help.txt" ]; then
      falsch "help.txt nicht in $ordner"
    else
      zeilen=$(grep -c $'\r$' "$ordner/help.txt")
      [ "$zeilen" -eq 28 ] && [ "$(wc -l <"$ordner/help.txt")" -eq 28 ] || falsch "help.txt hat nicht 28 CR-LF-Zeilen"
      [ "$(head -1 "$ordner/help.txt")" = $'Online Hilfe\r' ] || falsch "help.txt beginnt falsch"
      [ "$(stat -c %a "$ordner")" = 700 ] || falsch "$ordner nicht nur für den Benutzer"
      echo "help.txt in $ordner"
    fi
    [ ! -e "$prefix/bin/help.txt" ] || falsch "help.txt im Programmordner"
    [ -z "$(ls -A "$arbeit/start")" ] || falsch "Dateien im Arbeitsverzeichnis: $(ls -A "$arbeit/start")"
    kill -0 $pid 2>/dev/null || falsch "Vudari lief nach \"Hilfe\" nicht mehr"
  fi
  if [ "$programm" = stufenform ]; then
    # "Öffnen" at (28, 12), 75 by 25: the dialog starts in the installed
    # examples, so a bare file name opens one and becomes the caption.
    xdotool mousemove --window "$fenster" 65 24 click 1
    beispiel=$prefix/share/genauigkeit/beispiele/beispiel_2x2.dat
    if dialog=$(warte_auf_fenster "Gaus-Datei öffnen"); then
      xdotool key --window "$dialog" ctrl+a
      xdotool type --window "$dialog" "$(basename "$beispiel")"
      xdotool key --window "$dialog" Return
      if warte_auf_fenster "$beispiel" >/dev/null; then
        echo "Öffnen-Dialog beginnt in $(dirname "$beispiel")"
      else
        falsch "Stufenform öffnete nicht $beispiel"
      fi
    else
      falsch "kein Öffnen-Dialog"
    fi
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  pid=""
done

if [ $fehler -ne 0 ]; then exit 1; fi
echo "Installierte Programme in Ordnung"
