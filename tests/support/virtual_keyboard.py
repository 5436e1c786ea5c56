#!/usr/bin/env python3
"""One Wayland virtual keyboard for a whole test: keys from standard input, one command a line, an answer each.

Commands: "tap KEY" (press and release), "down KEY", "up KEY", "sleep MS". Each is answered with "ok" once the
compositor has taken it. A keyboard made anew for each key is a new device to the compositor, whose first key may
come before the client took the device's keymap; one keyboard kept from the first key to the last is what a player has.
"""
import array
import os
import socket
import struct
import sys
import time

KEYS = ["space", "Return", "KP_Enter", "Escape", "Tab", "n", "y"]
KEYMAP = "xkb_keymap {\nxkb_keycodes \"(unnamed)\" {\nminimum = 8;\nmaximum = %d;\n%s};\n" \
         "xkb_types \"(unnamed)\" {};\nxkb_compatibility \"(unnamed)\" {};\n" \
         "xkb_symbols \"(unnamed)\" {\n%s};\n};\n" % (
             len(KEYS) + 8,
             "".join("<K%d> = %d;\n" % (i, i + 8) for i in range(len(KEYS))),
             "".join("key <K%d> {[%s]};\n" % (i, name) for i, name in enumerate(KEYS)))


class Wayland:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""
        self.globals = {}

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, body=b"", fds=()):
        message = struct.pack("<II", obj, (8 + len(body)) << 16 | opcode) + body
        ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
        self.sock.sendmsg([message], ancillary)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                obj, size_opcode = struct.unpack("<II", self.buffer[:8])
                size = size_opcode >> 16
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield obj, size_opcode & 0xFFFF, body
            data = self.sock.recv(65536)
            if not data:
                sys.exit("the compositor closed the connection")
            self.buffer += data

    # Waits until the compositor has handled everything sent so far, noting the globals it announces meanwhile.
    def roundtrip(self, registry=None):
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))
        for obj, opcode, body in self.events():
            if obj == 1 and opcode == 0:
                _, code, length = struct.unpack("<III", body[:12])
                sys.exit("Wayland error %d: %s" % (code, body[12:12 + length - 1].decode()))
            if obj == registry and opcode == 0:
                name, length = struct.unpack("<II", body[:8])
                self.globals[body[8:8 + length - 1].decode()] = name
            if obj == callback and opcode == 0:
                return


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def keyboard(wayland):
    registry = wayland.new_id()
    wayland.send(1, 1, struct.pack("<I", registry))
    wayland.roundtrip(registry)
    bound = {}
    for interface in ("wl_seat", "zwp_virtual_keyboard_manager_v1"):
        if interface not in wayland.globals:
            sys.exit("the compositor offers no " + interface)
        bound[interface] = wayland.new_id()
        wayland.send(registry, 0, struct.pack("<I", wayland.globals[interface]) + string(interface)
                     + struct.pack("<II", 1, bound[interface]))
    device = wayland.new_id()
    wayland.send(bound["zwp_virtual_keyboard_manager_v1"], 0, struct.pack("<II", bound["wl_seat"], device))
    keymap = KEYMAP.encode() + b"\0"
    fd = os.memfd_create("keymap")
    os.write(fd, keymap)
    wayland.send(device, 0, struct.pack("<II", 1, len(keymap)), [fd])
    os.close(fd)
    wayland.roundtrip()
    return device


def main():
    wayland = Wayland()
    device = keyboard(wayland)
    started = time.monotonic()

    def key(name, state):
        if name not in KEYS:
            sys.exit("no key named " + name)
        millis = int((time.monotonic() - started) * 1000)
        wayland.send(device, 1, struct.pack("<III", millis, KEYS.index(name), state))
        wayland.roundtrip()

    for line in sys.stdin:
        words = line.split()
        if words[0] == "sleep":
            time.sleep(int(words[1]) / 1000)
        else:
            for state in {"tap": (1, 0), "down": (1,), "up": (0,)}[words[0]]:
                key(words[1], state)
                if words[0] == "tap" and state == 1:
                    time.sleep(0.002)
        print("ok", flush=True)


main()
