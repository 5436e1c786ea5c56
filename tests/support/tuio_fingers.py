#!/usr/bin/env python3
"""Fingers on a touch screen, sent as TUIO 1.1 cursor bundles over UDP to the toolkit's TUIO plugin.

usage: tuio_fingers.py PORT X Y PLAY TAPS
X and Y place every finger, from 0 to 1 across the focused window. PLAY is "overlapping" (two thumbs, the next
landing before the last lifts, each landing a new id as X11 numbers them) or "together" (two fingers landing and
lifting in the same frame). TAPS is how many taps in all; a frame goes every 20 ms, as a touch screen reports.
"""
import socket
import struct
import sys
import time


def padded(data):
    return data + b"\0" * (4 - len(data) % 4)


def message(*arguments):
    tags, body = ",", b""
    for argument in arguments:
        if isinstance(argument, str):
            tags, body = tags + "s", body + padded(argument.encode())
        elif isinstance(argument, int):
            tags, body = tags + "i", body + struct.pack(">i", argument)
        else:
            tags, body = tags + "f", body + struct.pack(">f", argument)
    return padded(b"/tuio/2Dcur") + padded(tags.encode()) + body


# One frame: the fingers down now, where they are, and the frame's number.
def bundle(down, x, y, frame):
    messages = [message("source", "tastenrenner-test"), message("alive", *down)]
    messages += [message("set", finger, x, y, 0.0, 0.0, 0.0) for finger in down]
    messages.append(message("fseq", frame))
    return b"#bundle\0" + struct.pack(">Q", 1) + b"".join(struct.pack(">i", len(m)) + m for m in messages)


def frames(play, taps):
    if play == "overlapping":
        yield [1]
        for finger in range(2, taps + 1):
            yield [finger - 1, finger]
            yield [finger]
        yield []
    else:
        for pair in range(taps // 2):
            yield [2 * pair + 1, 2 * pair + 2]
            yield []


def main():
    port, x, y, play, taps = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), sys.argv[4], int(sys.argv[5])
    screen = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    for number, down in enumerate(frames(play, taps), 1):
        screen.sendto(bundle(down, x, y, number), ("127.0.0.1", port))
        time.sleep(0.02)


main()
