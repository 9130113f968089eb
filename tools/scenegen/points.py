"""The teleport points. A point stands at the player's eye height above the
ground (the Go's tracking origin is the head), so its pad and glow sit
EYE_HEIGHT below it and an ambush zombie rises from the ground. Neighbouring points stand at most 12 m apart, so one
is always shown from the next. "TeleportStart" comes last in the scene: its
placement before the first frame is announced to every point that has
already started, and the authored visibility (shown within 12 m of the start)
is what that announcement gives."""
import math

from .common import comp, obj
from . import visuals, zombies

SHOW_DISTANCE = 12.0
EYE_HEIGHT = 1.27

# (name, ground position); "TeleportEnd" is on the helipad. A corridor down
# the middle of the map box, from the helipad end (north, +z) to the far
# south end; each point is within 12 m of the one before it.
GROUND = [
    ("Teleport_01", [8, 0, 6]), ("Teleport_02", [-8, 0, 8]), ("Teleport_03", [6, 0, 16]),
    ("Teleport_04", [-6, 0, 18]), ("Teleport_05", [0, 0, 26]), ("Teleport_06", [0, 0, -10]),
    ("Teleport_07", [6, 0, -20]), ("Teleport_08", [-5, 0, -21]), ("Teleport_09", [2, 0, -30]),
    ("Teleport_10", [8, 0, -40]), ("Teleport_11", [-5, 0, -39]), ("Teleport_12", [1, 0, -49]),
    ("Teleport_13", [-4, 0, -59]), ("Teleport_14", [6, 0, -60]),
    ("TeleportEnd", [0, 3.9, 34]), ("TeleportStart", [0, 0, 0]),
]
POINTS = [(name, [x, round(y + EYE_HEIGHT, 3), z]) for name, (x, y, z) in GROUND]


def point(ids, name, position, shown, extra_components=(), extra_children=()):
    pad = obj(ids, "Pad", [comp("MeshFilter", mesh={"primitive": "Cylinder"}),
                           {"type": "MeshRenderer", "enabled": shown,
                            "fields": {"materials": [{"material": "materials/TeleportPad.json"}]}}],
              position=[0, 0.02 - EYE_HEIGHT, 0], scale=[1.0, 0.02, 1.0])
    glow = obj(ids, "Glow", [{"type": "ParticleSystem", "fields": visuals.glow_fields(shown)}],
               position=[0, -EYE_HEIGHT, 0])
    components = [comp("TeleportPoint", AmbushZombieTemplate={"template": "AmbushZombie"}),
                  {"type": "CapsuleCollider", "enabled": shown,
                   "fields": {"isTrigger": True, "radius": 0.6, "height": 2.0, "center": [0, 1 - EYE_HEIGHT, 0]}}]
    components += list(extra_components)
    children = [pad, glow] + list(extra_children)
    fields = components[0]["fields"]
    if extra_children:
        fields["isTrap"] = True
    return obj(ids, name, components, children, position=position, layer="PointerInteractOBJ")


def points(ids, manifest):
    start = dict(POINTS)["TeleportStart"]
    out = []
    for name, pos in POINTS:
        shown = name != "TeleportStart" and math.dist(pos, start) <= SHOW_DISTANCE
        extra = [comp("TeleportWinObserver")] if name == "TeleportEnd" else []
        spawns = []
        if name in zombies.TRAPS:
            trap, spawns, info = zombies.trap(ids, name, pos)
            extra += trap
            manifest.setdefault("traps", []).append(info)
        out.append(point(ids, name, pos, shown, extra, spawns))
        manifest["points"].append({"name": name, "position": pos})
    return out
