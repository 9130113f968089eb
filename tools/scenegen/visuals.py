"""How the level reads at a glance: the blocks' wood (a generated plank
texture whose dark rim shows where one block ends and the next begins), the
teleport points' glow (small, slow, rising cyan motes instead of the
particle defaults) and the laser pointer's reticle (a ring round a dot on a
flat quad that turns to the eye, large enough to see on a figure 20 m away).
The PNGs are written with the standard library only and are the same on
every run."""
import os
import struct
import zlib

from .common import ROOT

WOOD_TEXTURE = "textures/Wood.png"
WOOD_SIZE = 64
RETICLE_TEXTURE = "textures/Reticle.png"
RETICLE_MATERIAL = "materials/Reticle.json"
RETICLE_SIZE = 16
# Edge of the reticle quad in metres: about 10 pixels across at 13 m in the
# centre eye, still a visible dot when it idles 25 m out.
RETICLE_SCALE = 0.18

# The glow of a shown teleport point: the main module and the emission rate.
GLOW_MAIN = {"startSpeed": 0.35, "startSize": 0.12, "startLifetime": 1.6, "startColor": [0.4, 0.95, 1.0, 0.8],
             "gravityModifier": -0.03, "maxParticles": 60}
GLOW_RATE = 14.0


def block_material():
    """The tower blocks: lit, the plank texture over a warm wood colour."""
    return {"shader": "Standard", "colors": {"_Color": [1.0, 0.86, 0.66, 1]},
            "textures": {"_MainTex": {"texture": WOOD_TEXTURE}}}


def reticle_material():
    """The reticle: its colour and emission are tinted with the speed step's
    colour at run time; faded, so only the ring and the dot show, and drawn
    last and over everything (_ZTest 8, Always): it sits a centimetre before
    the surface it rests on, which a round figure would otherwise cut."""
    return {"shader": "Standard", "blendMode": "Fade", "renderQueue": 4000,
            "colors": {"_Color": [1, 1, 1, 1], "_EmissionColor": [1, 1, 1, 1]},
            "ints": {"_ZTest": 8},
            "textures": {"_MainTex": {"texture": RETICLE_TEXTURE}},
            "keywords": ["_EMISSION"]}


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


def _reticle_pixel(x, y):
    """White; alpha a ring near the rim and a dot in the middle, each with a
    one-pixel soft edge so the quad's square never shows. Small, since the
    reticle is seldom more than twenty pixels across on screen."""
    half = RETICLE_SIZE / 2.0
    r = (((x + 0.5 - half) ** 2 + (y + 0.5 - half) ** 2) ** 0.5) / half

    def band(inner, outer):
        soft = 1.0 / half
        return max(0.0, min(1.0, (r - inner) / soft + 0.5, (outer - r) / soft + 0.5))
    a = max(band(0.58, 0.96), band(-1.0, 0.34))
    return (255, 255, 255, int(round(255 * a)))


def _png(width, height, pixel, alpha=False):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    colour_type = 6 if alpha else 2  # RGBA or RGB, 8 bits each
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def _write(name, data):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(name)


def write_textures():
    _write(WOOD_TEXTURE, _png(WOOD_SIZE, WOOD_SIZE, _wood_pixel))
    _write(RETICLE_TEXTURE, _png(RETICLE_SIZE, RETICLE_SIZE, _reticle_pixel, alpha=True))
