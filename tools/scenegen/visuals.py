"""How the level reads at a glance: the blocks' wood (a generated plank
texture whose dark rim shows where one block ends and the next begins), and
the teleport points' glow (small, slow, rising cyan motes instead of the
particle defaults). The PNG is written with the standard library only and is
the same on every run."""
import os
import struct
import zlib

from .common import ROOT

WOOD_TEXTURE = "textures/Wood.png"
WOOD_SIZE = 64

# The glow of a shown teleport point: the main module and the emission rate.
GLOW_MAIN = {"startSpeed": 0.35, "startSize": 0.12, "startLifetime": 1.6, "startColor": [0.4, 0.95, 1.0, 0.8],
             "gravityModifier": -0.03, "maxParticles": 60}
GLOW_RATE = 14.0


def block_material():
    """The tower blocks: lit, the plank texture over a warm wood colour."""
    return {"shader": "Standard", "colors": {"_Color": [1.0, 0.86, 0.66, 1]},
            "textures": {"_MainTex": {"texture": WOOD_TEXTURE}}}


def glow_fields(shown):
    return {"main": dict(GLOW_MAIN, playOnAwake=shown), "emissionRate": GLOW_RATE}


def _wood_pixel(x, y):
    n = WOOD_SIZE
    # Grain: bands along x that wander a little with y, from a fixed hash.
    h = ((x * 7 + (y * 13) // 5) * 2654435761) & 0xFFFF
    band = ((y * 5 + (x * x) // 97) % 11) / 10.0
    shade = 0.80 + 0.14 * band + 0.04 * (h / 65535.0)
    edge = min(x, y, n - 1 - x, n - 1 - y)
    if edge < 2:
        shade *= 0.55 if edge == 0 else 0.7
    base = (0.80, 0.62, 0.40)
    return tuple(max(0, min(255, int(c * shade * 255))) for c in base)


def _png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def write_textures():
    path = os.path.join(ROOT, WOOD_TEXTURE)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(_png(WOOD_SIZE, WOOD_SIZE, _wood_pixel))
    print(WOOD_TEXTURE)
