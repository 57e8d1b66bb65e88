#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a virtual screen under a real window manager
# (openbox), whose frame has a caption bar on top only, and checks that the
# main window's outer frame sits in the middle of the screen and that the
# enclosure designer opens centred over it. Then once more on a 1366 x 768
# screen at a scale factor of 2, where both windows are designed taller
# than the screen: each is fitted to the screen (its form scrolls), its
# frame inside the screen, centred across; and the build sheet's print
# dialog opens over the main window. Skipped (77)
# where the tools are missing.
#   test_centring_wm.sh <build folder>
set -uo pipefail
build="$1"
for tool in xvfb-run openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

if [ "${1:-}" != --inner ]; then
    # Folders of its own for settings and data: a recovery copy left by
    # another run would greet the program with a question at start.
    home="$(mktemp -d)"
    trap 'rm -rf "$home"' EXIT
    export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
    unset KOVRA_DATA_DIR
    status=0
    # A display number of its own, well away from those other virtual
    # screens on the machine start at, whose window managers would fight.
    xvfb-run -a -n $((200 + RANDOM % 700)) -s '-screen 0 1280x800x24' \
        "$0" --inner "$build" 1280 800 1 || status=1
    xvfb-run -a -n $((200 + RANDOM % 700)) -s '-screen 0 1366x768x24' \
        "$0" --inner "$build" 1366 768 2 || status=1
    exit $status
fi
build="$2" width="$3" height="$4" scale="$5"
cd "$build" || exit 1
echo "screen ${width}x${height}, scale factor $scale"

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT

# Every wait below is for an answer of the window manager or the program,
# never for a time: on a loaded machine each answer may be long in coming.
# Only an answer that never comes ends the wait, after this many seconds.
limit=90

# Openbox names its theme and the screen's work area on the root window once
# it has started managing the screen.
deadline=$((SECONDS + limit))
until xprop -root _OB_THEME 2>/dev/null | grep -q = \
    && xprop -root _NET_WORKAREA 2>/dev/null | grep -q =; do
    [ $SECONDS -lt $deadline ] || { echo "openbox did not start"; exit 1; }
    sleep 0.1
done
env -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" ./kovra >/dev/null 2>&1 &
program=$!
trap 'kill $program $wm 2>/dev/null' EXIT

# The window of that title once it is mapped and framed.
window() {
    local id deadline=$((SECONDS + limit))
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        if [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    ps -o pid,stat,wchan:20,etime,cmd -p "$wm" -p "$program" >&2
    for id in $(xdotool search --name Kovra 2>/dev/null); do
        xprop -id "$id" WM_NAME _NET_FRAME_EXTENTS WM_STATE >&2
    done
    exit 1
}

# Outer frame of a window as the window manager has it now: left top width
# height.
outer() {
    local l r t b x y w h
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r x y w h < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# Whether a window's frame is centred over the screen or another window's
# frame, within a pixel ("across": only from left to right).
centred() { # what, window, "screen" or the window it centres over, "both" or "across"
    local x y w h ox=0 oy=0 ow="$width" oh="$height"
    read -r x y w h < <(outer "$2")
    [ "$3" = screen ] || read -r ox oy ow oh < <(outer "$3")
    # Twice the distance between two centres, so that half pixels stay whole.
    local dx=$((x * 2 + w - ox * 2 - ow)) dy=$((y * 2 + h - oy * 2 - oh))
    [ "$4" = both ] || dy=0
    echo "$1: outer frame $x,$y ${w}x$h, off centre by $((dx / 2)),$((dy / 2)) px"
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

# Whether a dialog's frame lies over a window's: its centre within a tenth
# of the window's size of the window's centre (the dialog centres itself
# before its frame is known).
over() { # what, dialog, window
    local x y w h ox oy ow oh
    read -r x y w h < <(outer "$2")
    read -r ox oy ow oh < <(outer "$3")
    local dx=$((x * 2 + w - ox * 2 - ow)) dy=$((y * 2 + h - oy * 2 - oh))
    echo "$1: outer frame $x,$y ${w}x$h, off centre by $((dx / 2)),$((dy / 2)) px"
    [ $((${dx#-} * 10)) -le $((ow * 2)) ] && [ $((${dy#-} * 10)) -le $((oh * 2)) ]
}

# Whether a window's frame can be reached: inside the screen, or where it is
# larger than the screen, starting at its top or left edge.
inside() { # what, window
    local x y w h ok=1
    read -r x y w h < <(outer "$2")
    if [ "$w" -gt "$width" ]; then [ "$x" -eq 0 ] || ok=0
    else [ "$x" -ge 0 ] && [ $((x + w)) -le "$width" ] || ok=0; fi
    if [ "$h" -gt "$height" ]; then [ "$y" -eq 0 ] || ok=0
    else [ "$y" -ge 0 ] && [ $((y + h)) -le "$height" ] || ok=0; fi
    echo "$1: outer frame $x,$y ${w}x$h on ${width}x$height: $([ $ok = 1 ] && echo reachable || echo OUT OF REACH)"
    [ $ok = 1 ]
}

# Whether a window's frame fits the screen's height.
fits() { # what, window
    local x y w h
    read -r x y w h < <(outer "$2")
    echo "$1: outer frame ${w}x$h, screen height $height"
    [ "$h" -le "$height" ]
}

# A check passes once the window manager has answered: the program moves a
# window again once the manager has framed it, and the manager moves it in
# its own time. The check's last run is printed; one that does not pass
# within the limit fails the test.
fail=0
expect() { # check and its arguments
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
    "$@" || fail=1
}

main=$(window "Kovra 2.0") || exit 1
expect inside "main window" "$main"
if [ "$scale" = 1 ]; then
    expect centred "main window on the screen" "$main" screen both
else
    # Designed taller than the screen, it is fitted to it (its form
    # scrolls), and centred across.
    expect fits "main window" "$main"
    expect centred "main window across the screen" "$main" screen across
fi

# The enclosure designer opens on a press of the picture button at the top
# left of the main window.
xdotool mousemove --window "$main" $((48 * scale)) $((42 * scale)) click 1
designer=$(window "Kovra 2.0 - Laske kaiutinkotelo") || exit 1
expect inside "enclosure designer" "$designer"
if [ "$scale" = 1 ]; then
    expect centred "enclosure designer over the main window" "$designer" "$main" both
else
    expect fits "enclosure designer" "$designer"
    expect centred "enclosure designer across the main window" "$designer" "$main" across
fi

# The box dimensions window, a sizable one whose frame is not the
# designer's, opens from the designer's picture button at its top left.
xdotool mousemove --window "$designer" $((47 * scale)) $((43 * scale)) click 1
box=$(window "Kovra2 - Kotelo") || exit 1
expect inside "box dimensions" "$box"
if [ "$scale" = 1 ]; then
    expect centred "box dimensions over the enclosure designer" "$box" "$designer" both
fi

# The print dialog of the build sheet, from the main window's menu, opens
# over the main window, not in the screen's corner.
xdotool windowactivate "$main" 2>/dev/null
xdotool key alt+t r
printing=$(window "Tulosta") || exit 1
expect inside "print dialog" "$printing"
expect over "print dialog over the main window" "$printing" "$main"
xdotool key Escape
exit $fail
