#!/usr/bin/env python3
"""Writes the controls pictures (one per hand controller) into
assets/textures/controls/, the splash title and the vignette into
assets/textures/.

Each controls picture is a plain diagram: the controller's body and one coloured mark
per control the game binds (trigger, touchpad, buttons, stick), so that the
help card and the diagram swapper have a distinct picture for every family
and the Go and Gear pictures can be told apart. The splash title is the
game's name in block letters drawn from a small bitmap font kept here (no font
files), and the vignette is clear in the middle and dark at the rim, so the
vignette effect closes in from the edges instead of dimming the whole view.
Standard library only (zlib for the PNG stream); the output is deterministic.

    python3 tools/make_pictures.py [textures-folder]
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


# 5 x 7 block letters, "#" is ink; only the letters the title and its
# loading line use.
FONT = {
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "I": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "G": [" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ### "],
    ".": ["     ", "     ", "     ", "     ", "     ", "     ", "  #  "],
    " ": ["     "] * 7,
}

TITLE_W, TITLE_H = 512, 288  # the logo quad's 16:9
PANEL = (18, 26, 46, 235)
RIM = (250, 200, 80, 255)
INK = (255, 214, 96, 255)
SHADOW = (120, 60, 20, 255)
SUBTITLE = (200, 210, 230, 255)


def text_cells(text):
    """The ink cells of a line of text, as (column, row) pairs."""
    cells = []
    for i, ch in enumerate(text):
        for row, line in enumerate(FONT[ch]):
            cells += [(i * 6 + col, row) for col, mark in enumerate(line) if mark == "#"]
    return cells, len(text) * 6 - 1


def stamp(px, text, cell, top, rgba, offset=(0, 0)):
    cells, columns = text_cells(text)
    left = (len(px[0]) - columns * cell) // 2 + offset[0]
    for col, row in cells:
        for y in range(top + row * cell + offset[1], top + (row + 1) * cell + offset[1]):
            for x in range(left + col * cell, left + (col + 1) * cell):
                px[y][x] = rgba


def title():
    """A dark rounded panel with a gold rim, the name in block letters and a
    small loading line under it."""
    radius, rim = 28, 6
    px = []
    for y in range(TITLE_H):
        row = []
        for x in range(TITLE_W):
            # Distance outside the panel's rounded corners (0 inside the straight parts).
            dx = max(radius - x, x - (TITLE_W - 1 - radius), 0)
            dy = max(radius - y, y - (TITLE_H - 1 - radius), 0)
            d = (dx * dx + dy * dy) ** 0.5
            edge = min(x, y, TITLE_W - 1 - x, TITLE_H - 1 - y)
            if d > radius:
                row.append(BACKGROUND)
            elif d > radius - rim or edge < rim:
                row.append(RIM)
            else:
                row.append(PANEL)
        px.append(row)
    stamp(px, "STACKFALL", 8, 88, SHADOW, offset=(4, 4))
    stamp(px, "STACKFALL", 8, 88, INK)
    stamp(px, "LOADING...", 3, 188, SUBTITLE)
    return px


VIGNETTE_SIZE = 256


def vignette():
    """Black, clear in the middle, its alpha rising smoothly towards the rim
    and the corners."""
    half = (VIGNETTE_SIZE - 1) / 2.0
    px = []
    for y in range(VIGNETTE_SIZE):
        row = []
        for x in range(VIGNETTE_SIZE):
            r = (((x - half) / half) ** 2 + ((y - half) / half) ** 2) ** 0.5
            t = min(1.0, max(0.0, (r - 0.45) / 0.9))
            row.append((0, 0, 0, int(round(255 * t * t * (3 - 2 * t)))))
        px.append(row)
    return px


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write(folder, name, pixels):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(pixels))
    print("textures/" + name)


def main():
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "textures")
    for name, shapes in sorted(PICTURES.items()):
        write(out, "controls/" + name + ".png", render(shapes))
    write(out, "SplashTitle.png", title())
    write(out, "Vignette.png", vignette())


if __name__ == "__main__":
    main()
