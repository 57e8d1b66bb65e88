#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a virtual screen with a D-Bus session and the
# accessibility bus, and reads it with atspi_read.py as a screen reader
# does: the names of the main window and the enclosure designer, and the
# events of a new result. Skipped (77) where the tools are missing.
#   test_atspi.sh <build folder>
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
for tool in xvfb-run dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped (scripts/deps --checks installs it)"; exit 77; }
done
[ -x "$launcher" ] || { echo "no at-spi-bus-launcher (at-spi2-core): skipped"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "no pyatspi (python3-pyatspi): skipped"; exit 77; }

if [ "${1:-}" != --inner ]; then
    exec xvfb-run -a -s '-screen 0 1280x800x24' dbus-run-session -- "$0" --inner "$1" 2> >(grep -v 'fd limit' >&2)
fi
cd "$2" || exit 1
# Folders of its own for settings and data: a recovery copy left by another
# run would greet the program with a question at start.
home="$(mktemp -d)"
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
unset KOVRA_DATA_DIR
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
# The bus launcher names the accessibility bus on the session bus.
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
done
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 ./kovra >/dev/null 2>&1 &
program=$!
trap 'kill $program $bus 2>/dev/null; rm -rf "$home"' EXIT
timeout 90 "$python" "$here/atspi_read.py" Kovra
