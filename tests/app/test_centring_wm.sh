#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a virtual screen under a real window manager
# (openbox), whose frame has a caption bar on top only, and checks that the
# main window's outer frame sits in the middle of the screen and that the
# enclosure designer opens centred over it. Then once more on a 1366 x 768
# screen at a scale factor of 2, where both windows are taller than the
# screen: each frame must start at the top of the screen, caption bar
# inside, and lie inside the screen across, still centred. Skipped (77)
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
# Openbox names its theme on the root window once it has started; it maps
# new windows reliably a little after that.
for _ in $(seq 100); do xprop -root _OB_THEME 2>/dev/null | grep -q = && break; sleep 0.1; done
sleep 1
env -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" ./kovra >/dev/null 2>&1 &
program=$!
trap 'kill $program $wm 2>/dev/null' EXIT

# The window of that title once it is mapped and framed.
window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        if [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; then
            sleep 0.3 # let the program centre it by its frame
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

# Outer frame of a window: left top width height.
outer() {
    local l r t b x y w h
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

fail=0
# Twice the distance between two centres, so that half pixels stay whole.
check() { # what, left top width height of the window, of what it centres over
    local dx=$(($2 * 2 + $4 - $6 * 2 - $8)) dy=$(($3 * 2 + $5 - $7 * 2 - $9))
    echo "$1: outer frame $2,$3 $4x$5, off centre by $((dx / 2)),$((dy / 2)) px"
    if [ "${dx#-}" -gt 2 ] || [ "${dy#-}" -gt 2 ]; then fail=1; fi
}

# A frame the user can reach: inside the screen, or where it is larger than
# the screen, starting at its top or left edge.
inside() { # what, left top width height of the window
    local ok=1
    if [ "$4" -gt "$width" ]; then [ "$2" -eq 0 ] || ok=0
    else [ "$2" -ge 0 ] && [ $(($2 + $4)) -le "$width" ] || ok=0; fi
    if [ "$5" -gt "$height" ]; then [ "$3" -eq 0 ] || ok=0
    else [ "$3" -ge 0 ] && [ $(($3 + $5)) -le "$height" ] || ok=0; fi
    echo "$1: outer frame $2,$3 $4x$5 on ${width}x$height: $([ $ok = 1 ] && echo reachable || echo OUT OF REACH)"
    [ $ok = 1 ] || fail=1
}

main=$(window "Kovra 2.0") || exit 1
read -r mx my mw mh < <(outer "$main")
inside "main window" "$mx" "$my" "$mw" "$mh"

# The enclosure designer opens on a press of the picture button at the top
# left of the main window.
xdotool mousemove --window "$main" $((48 * scale)) $((42 * scale)) click 1
designer=$(window "Kovra 2.0 - Laske kaiutinkotelo") || exit 1
read -r dx dy dw dh < <(outer "$designer")
inside "enclosure designer" "$dx" "$dy" "$dw" "$dh"

# The box dimensions window, a sizable one whose frame is not the
# designer's, opens from the designer's picture button at its top left.
xdotool mousemove --window "$designer" $((47 * scale)) $((43 * scale)) click 1
box=$(window "Kovra2 - Kotelo") || exit 1
read -r bx by bw bh < <(outer "$box")
inside "box dimensions" "$bx" "$by" "$bw" "$bh"

if [ "$scale" = 1 ]; then
    check "main window on the screen" "$mx" "$my" "$mw" "$mh" 0 0 "$width" "$height"
    check "enclosure designer over the main window" "$dx" "$dy" "$dw" "$dh" "$mx" "$my" "$mw" "$mh"
    check "box dimensions over the enclosure designer" "$bx" "$by" "$bw" "$bh" "$dx" "$dy" "$dw" "$dh"
else
    # Too tall to be centred down, still centred across.
    [ "$mh" -gt "$height" ] && [ "$dh" -gt "$height" ] || { echo "windows expected taller than the screen"; fail=1; }
    check "main window across the screen" "$mx" 0 "$mw" 0 0 0 "$width" 0
    check "enclosure designer across the main window" "$dx" 0 "$dw" 0 "$mx" 0 "$mw" 0
fi
exit $fail
