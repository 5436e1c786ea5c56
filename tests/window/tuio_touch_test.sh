#!/bin/sh
# Fingers from outside the game, through the toolkit's TUIO plugin into the same touch path a touch screen feeds: two
# thumbs that overlap and two fingers that land together each count once a tap.
set -u
game=$1
. "$(dirname "$0")/../support/testlib.sh"
need python3
[ -n "$(find /usr/lib/*/qt6/plugins/generic -name 'libqtuiotouchplugin.so' 2>/dev/null)" ] || skip "Qt's TUIO plugin is not installed"
start_x_session
start_window_manager
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
QT_QPA_GENERIC_PLUGINS=tuiotouch:udp=$port show_game 30 "$game"
xdotool windowactivate --sync "$main"
# The centre of the button, as parts of the window: (48, 216) of 201 x 266.
fingers() { python3 "$(dirname "$0")/../support/tuio_fingers.py" "$port" 0.24 0.81 "$@"; }

# 30 overlapping taps turn the dial round(30 * 255 / 180) = 42 red (42.5, ties to even); the toolkit's own clicks counted one.
fingers overlapping 30
await_dial 42,255,0 10 || fail "30 taps of two overlapping thumbs did not count 30: the dial is $seen"
# 20 more, two at a time: 50 turn it round(50 * 255 / 180) = 71.
fingers together 20
await_dial 71,255,0 10 || fail "20 taps of fingers landing in pairs did not count 20 more: the dial is $seen"
echo "50 taps counted from TUIO: 30 of two overlapping thumbs, 20 of fingers landing in pairs"
