#!/usr/bin/env python3
"""Writes the controls pictures (one per hand controller) into assets/textures/controls/.

Each picture is a plain diagram: the controller's body and one coloured mark
per control the game binds (trigger, touchpad, buttons, stick), so that the
help card and the diagram swapper have a distinct picture for every family
and the Go and Gear pictures can be told apart. Standard library only (zlib
for the PNG stream); the output is deterministic.

    python3 tools/make_pictures.py [output-folder]
"""
import os
import struct
import sys
import zlib

W, H = 128, 128
BODY = (60, 60, 66)
BACKGROUND = (0, 0, 0, 0)
TRIGGER = (230, 80, 60)
PAD = (70, 150, 230)
BUTTON = (240, 200, 60)
STICK = (90, 200, 120)
BANNER = {"go": (40, 40, 40), "gear": (30, 60, 160)}

# Shapes in the 128 x 128 picture, row 0 at the top: ("rect", x, y, w, h,
# colour) and ("disc", centre x, centre y, radius, colour).
PICTURES = {
    "go": [("rect", 44, 16, 40, 96, BODY), ("disc", 64, 40, 16, PAD), ("rect", 56, 66, 16, 8, BUTTON),
           ("rect", 84, 30, 8, 20, TRIGGER)],
    "gear": [("rect", 44, 16, 40, 96, BODY), ("disc", 64, 40, 16, PAD), ("rect", 56, 66, 16, 8, BUTTON),
             ("rect", 84, 30, 8, 20, TRIGGER), ("rect", 0, 120, 128, 8, BANNER["gear"])],
    "rift": [("disc", 64, 52, 36, BODY), ("disc", 54, 46, 9, STICK), ("disc", 76, 60, 6, BUTTON),
             ("disc", 66, 72, 6, BUTTON), ("rect", 96, 36, 10, 24, TRIGGER)],
    "quest": [("disc", 64, 52, 36, BODY), ("disc", 54, 46, 9, STICK), ("disc", 76, 60, 6, BUTTON),
              ("disc", 66, 72, 6, BUTTON), ("rect", 96, 36, 10, 24, TRIGGER), ("rect", 24, 70, 10, 22, TRIGGER)],
    "vive": [("rect", 48, 8, 32, 112, BODY), ("disc", 64, 36, 14, PAD), ("rect", 58, 14, 12, 6, BUTTON),
             ("rect", 40, 70, 8, 24, BUTTON), ("rect", 80, 24, 8, 22, TRIGGER)],
    "daydream": [("rect", 46, 12, 36, 104, BODY), ("disc", 64, 36, 16, PAD), ("disc", 64, 66, 6, BUTTON)],
    "focus": [("rect", 46, 12, 36, 104, BODY), ("disc", 64, 38, 16, PAD), ("disc", 64, 68, 6, BUTTON),
              ("rect", 82, 28, 8, 20, TRIGGER)],
}


def render(shapes):
    px = [[BACKGROUND for _ in range(W)] for _ in range(H)]
    for kind, *args in shapes:
        rgb = args[-1]
        for row in range(H):
            for col in range(W):
                if kind == "rect":
                    x, y, w, h = args[:4]
                    inside = x <= col < x + w and y <= row < y + h
                else:
                    x, y, r = args[:3]
                    inside = (col - x) ** 2 + (row - y) ** 2 <= r * r
                if inside:
                    px[row][col] = rgb + (255,)
    return px


def png(pixels):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "textures", "controls")
    os.makedirs(out, exist_ok=True)
    for name, shapes in sorted(PICTURES.items()):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(render(shapes)))
        print("textures/controls/" + name + ".png")


if __name__ == "__main__":
    main()
