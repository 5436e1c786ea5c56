#!/bin/sh
# A key held down under a real X server and window manager counts once, though the server repeats it, and taps between
# the holds each count once, however busy the machine is.
set -u
game=$1
. "$(dirname "$0")/../support/testlib.sh"
need xset
start_x_session
start_window_manager
# The server repeats a held key after 660 ms, 25 times a second, as Xorg does by default.
xset r on r rate 660 25
xset q | grep -q 'auto repeat:  on' || fail "the X server does not repeat keys: $(xset q)"

show_game 30 "$game"
xdotool windowactivate --sync "$main"
# Ten quick taps, a key held 1.6 s (about 24 repeats), ten taps, another hold: 22 presses turn the dial
# round(22 * 255 / 180) = 31 red; one repeat counted would make it 33.
for _ in 1 2; do
    xdotool key --delay 30 --repeat 10 space
    xdotool keydown space
    sleep 1.6
    xdotool keyup space
done
await_dial 31,255,0 10 || fail "ten taps and a held key, twice, did not count 22: the dial is $seen"
echo "22 presses counted: twenty taps and two keys held 1.6 s while the X server repeated them"
