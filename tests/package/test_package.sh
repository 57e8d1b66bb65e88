#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, unpacks it into
# a temporary root with dpkg -x and checks that everything is in place.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/*.deb)"
dpkg-deb --field "$deb" Package Version Depends
root="$work/root"
dpkg -x "$deb" "$root"

fail=0
need() { if [ ! -e "$root/$1" ]; then echo "missing: /$1"; fail=1; fi; }
need usr/bin/kovra
need usr/lib/kovra/kovra
need usr/lib/kovra/pas6dbali.gif
need usr/lib/kovra/sarjaresonanssi.gif
need usr/lib/kovra/inpedanssitasaus.gif
need usr/share/applications/kovra.desktop
for n in 16 32 48 64 128 256; do need "usr/share/icons/hicolor/${n}x${n}/apps/kovra.png"; done
[ -x "$root/usr/bin/kovra" ] || { echo "launcher not executable"; fail=1; }
[ -x "$root/usr/lib/kovra/kovra" ] || { echo "program not executable"; fail=1; }
grep -q '^Exec=kovra$' "$root/usr/share/applications/kovra.desktop" || { echo "bad Exec line"; fail=1; }
grep -q '^Icon=kovra$' "$root/usr/share/applications/kovra.desktop" || { echo "bad Icon line"; fail=1; }
for gif in pas6dbali sarjaresonanssi inpedanssitasaus; do
    head -c 6 "$root/usr/lib/kovra/$gif.gif" 2>/dev/null | grep -q '^GIF8[79]a$' || { echo "$gif.gif is not a GIF"; fail=1; }
done
# The launcher starts the program in its own folder, where the pictures are.
sed -n '1,10p' "$root/usr/bin/kovra" | grep -q 'lib/kovra' || { echo "launcher does not enter lib/kovra"; fail=1; }

if [ "$fail" = 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit "$fail"
