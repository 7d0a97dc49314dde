#!/usr/bin/env bash
# Builds the Debian package of a configured build folder and checks it: its
# files against the expected list, its control fields, every menu entry
# (desktop-file-validate, command and icon present, icon renders at 48 px)
# and the AppStream file (appstreamcli validate).
#
#   pruefe_paket.sh BUILD/CPackConfig.cmake EXPECTED_LIST WORK_FOLDER
set -euo pipefail
konfig=$1 soll=$2 arbeit=$3
rm -rf "$arbeit"
mkdir -p "$arbeit"
fehler=0
falsch() { echo "FEHLER: $*"; fehler=1; }

cpack --config "$konfig" -B "$arbeit/cpack" >"$arbeit/cpack.log" 2>&1 || { cat "$arbeit/cpack.log"; exit 1; }
deb=$(find "$arbeit/cpack" -maxdepth 1 -name '*.deb')
[ "$(wc -l <<<"$deb")" -eq 1 ] && [ -n "$deb" ] || { echo "FEHLER: nicht genau ein Paket: $deb"; exit 1; }
echo "Paket: $(basename "$deb")"

# Files (not folders), as absolute paths.
dpkg-deb -c "$deb" | awk '{print $6}' | sed -n 's|^\./|/|; /[^/]$/p' | sort >"$arbeit/ist.txt"
if ! diff -u <(grep -v '^#' "$soll" | sort) "$arbeit/ist.txt"; then
  falsch "Dateien des Pakets weichen von $(basename "$soll") ab"
fi

feld() { dpkg-deb -f "$deb" "$1"; }
[ "$(feld Package)" = genauigkeit ] || falsch "Package: $(feld Package)"
[ "$(feld Section)" = education ] || falsch "Section: $(feld Section)"
echo "Depends: $(feld Depends)"
abh=$(feld Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
# From the linked libraries, plus Qt's platform plugin and translations loaded at run time.
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n libmpfr6 libgmp10; do
  grep -qxF "$p" <<<"$abh" || falsch "Depends ohne $p"
done

wurzel=$arbeit/wurzel
dpkg-deb -x "$deb" "$wurzel"
# Owner-only or world-writable files have no place in a system folder.
schlecht=$(find "$wurzel" \( -perm /022 -o ! -perm -004 \) -print)
[ -z "$schlecht" ] || falsch "falsche Rechte: $schlecht"

eintraege=("$wurzel"/usr/share/applications/*.desktop)
[ ${#eintraege[@]} -eq 5 ] || falsch "${#eintraege[@]} Menüeinträge statt 5"
for d in "${eintraege[@]}"; do
  name=$(basename "$d" .desktop)
  desktop-file-validate "$d" || falsch "desktop-file-validate $name"
  befehl=$(sed -n 's/^Exec=//p' "$d")
  symbol=$(sed -n 's/^Icon=//p' "$d")
  [ "$befehl" = "$name" ] || falsch "$name: Exec=$befehl"
  [ -x "$wurzel/usr/bin/$befehl" ] || falsch "$name: /usr/bin/$befehl fehlt"
  grep -qx 'Categories=.*Education;.*' "$d" || falsch "$name: nicht in Education"
  # Six keywords are common to all entries; each has words of its own.
  [ "$(sed -n 's/^Keywords=//p' "$d" | tr ';' '\n' | grep -c .)" -gt 7 ] || falsch "$name: zu wenige Stichwörter"
  svg=$wurzel/usr/share/icons/hicolor/scalable/apps/$symbol.svg
  if [ ! -f "$svg" ]; then
    falsch "$name: Symbol $symbol fehlt"
  elif ! rsvg-convert -w 48 -h 48 "$svg" -o "$arbeit/$symbol.png"; then
    falsch "$name: Symbol lässt sich nicht zeichnen"
  fi
  grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" \
    "$wurzel"/usr/share/metainfo/*.metainfo.xml || falsch "$name fehlt in der Metainfo"
done

for m in "$wurzel"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$m" || falsch "appstreamcli validate $(basename "$m")"
done

if [ $fehler -ne 0 ]; then exit 1; fi
echo "Paket in Ordnung"
