#!/usr/bin/env bash
# Holds apt's locks (dpkg's and the package lists', as a running apt-get
# does) for a few seconds while `./suite pakete` installs a package that is
# already there: it must say that it waits, wait, and succeed.
#   pruefe_apt_sperre.sh   (as root, else skipped with status 77)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "nur als root"; exit 77; }
halten=4
arbeit=$(mktemp -d)
trap 'kill "$halter" 2>/dev/null || true; rm -rf "$arbeit"' EXIT
# POSIX record locks, as apt and dpkg take them (perl is part of every Debian).
# struct flock on 64-bit Linux: type, whence, start, len, pid.
perl -MFcntl -e '
  $| = 1; my ($s, @p) = @ARGV; my @h;
  for my $p (@p) {
    open(my $h, ">>", $p) or die "$p: $!";
    my $l = pack("s s x4 q q l x4", F_WRLCK, 0, 0, 0, 0);
    fcntl($h, F_SETLKW, $l) or die "$p: $!";
    push @h, $h;
  }
  print "gesperrt\n"; sleep $s' \
  "$halten" /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock >"$arbeit/halter" &
halter=$!
for _ in $(seq 50); do grep -q gesperrt "$arbeit/halter" && break; sleep 0.1; done
grep -q gesperrt "$arbeit/halter" || { echo "FEHLER: die Sperren ließen sich nicht nehmen"; exit 1; }
anfang=$SECONDS
status=0
./suite pakete ccache 2>"$arbeit/meldungen" || status=$?
dauer=$((SECONDS - anfang))
cat "$arbeit/meldungen"
fehler=0
[ $status -eq 0 ] || { echo "FEHLER: ./suite pakete endete mit $status"; fehler=1; }
grep -q "^Warte auf die Paketverwaltung" "$arbeit/meldungen" || { echo "FEHLER: keine Zeile, dass es wartet"; fehler=1; }
[ "$(grep -c "^Warte auf" "$arbeit/meldungen")" -le 1 ] || { echo "FEHLER: mehr als eine Zeile"; fehler=1; }
[ $dauer -ge $((halten - 1)) ] || { echo "FEHLER: nach $dauer s fertig, die Sperre hielt $halten s"; fehler=1; }
[ $fehler -eq 0 ] && echo "gewartet und installiert nach $dauer s"
exit $fehler
