"""The three coloured keys, the three-key lock and the shield wall.

Each key floats at its spawner, in view of the start point: the spawner
("KeySpawner_<word>") holds the spawn effect and the key object, both hidden
until the game state's counter of the colour is at or below 0 (all three are
authored 0, so the keys come in the first frame of play and show 5.25 s
later). A key ("Key_<word>") is a bow, a shaft and two teeth in its colour,
turning slowly on its AutoRotate; its sphere collider sits on "Default", so the
pointer rests on it and a ball aimed there hits it.

The lock's teleport point "Teleport_Lock" stands before the shield wall that
closes the helipad approach (a translucent cyan sheet). The lock assembly ("KeyLock") is a separate object
in front of the point, not a child of it: the point switches every renderer and
particle system below itself when it hides or shows. Its pedestal carries the
three lock bodies ("Locks", each with its animator whose "HasAllKeys" lifts the
shackle), the inserted keys, and for each colour a can-unlock glow, a held-key
marker (the key's UnlockKey) and the burst shown when the shield goes. The wall
and the pedestal are on "Environment": balls stop at the wall, the pointer's
teleport targets behind it are not hidden by it.

The words "Brass", "Emerald" and "Diamond" in the object names are what give a
spawner or a key its colour."""
from .common import comp, obj, ref, cref
import math

from .points import EYE_HEIGHT, POINTS, SHOW_DISTANCE, point

LOCK_CONTROLLER = "anim/KeyLock.json"
SHACKLE_LIFT = 0.18
SHACKLE_SECONDS = 0.6

# (word, counter field, key material, glow colour, where the key floats)
COLOURS = [
    ("Brass", "CopperGuysRemaining", "materials/KeyCopper.json", [1.0, 0.55, 0.25, 1.0], [-5, 2.6, 11]),
    ("Emerald", "JadeGuysRemaining", "materials/KeyJade.json", [0.25, 0.95, 0.45, 1.0], [4, 3.2, 13]),
    ("Diamond", "CrystalGuysRemaining", "materials/KeyCrystal.json", [0.7, 0.95, 1.0, 1.0], [0, 4.0, 20]),
]
# Authored remaining-enemy counters; nothing in the game counts them down.
COUNTERS = {field: 0 for _, field, _, _, _ in COLOURS}

LOCK_POINT = ("Teleport_Lock", [-5, 0, 27])
LOCK_POSITION = [-5, 0, 29]      # the pedestal's foot, 2 m ahead of the point
# The wall closes the helipad approach below the helipad point's eye height
# (5.17 m), so no ball line from that point to a tower top crosses it, and
# stays inside |x| <= 5, clear of the lines from Teleport_05 to the towers.
WALL_POSITION = [0, 2.25, 31]    # centre of the wall, between the lock and the helipad
WALL_SIZE = [10, 4.5, 0.2]
KEY_RADIUS = 0.35


def _mesh(ids, name, primitive, material, position, scale, rotation=None):
    extra = {"position": position, "scale": scale}
    if rotation:
        extra["rotation"] = rotation
    return obj(ids, name, [comp("MeshFilter", mesh={"primitive": primitive}),
                           comp("MeshRenderer", materials=[{"material": material}])], **extra)


def _key_shape(ids, material, scale=1.0):
    """A key lying in its local x-y plane, its bow up: ring (a flat cylinder
    facing z), shaft downwards, two teeth to the right."""
    s = scale
    return [_mesh(ids, "Bow", "Cylinder", material, [0, 0.22 * s, 0], [0.26 * s, 0.02 * s, 0.26 * s], [90, 0, 0]),
            _mesh(ids, "Shaft", "Cube", material, [0, -0.1 * s, 0], [0.07 * s, 0.44 * s, 0.07 * s]),
            _mesh(ids, "Tooth1", "Cube", material, [0.07 * s, -0.27 * s, 0], [0.1 * s, 0.05 * s, 0.05 * s]),
            _mesh(ids, "Tooth2", "Cube", material, [0.06 * s, -0.17 * s, 0], [0.08 * s, 0.05 * s, 0.05 * s])]


def _particles(ids, name, colour, position, loop, rate, active, speed=0.4, size=0.1, lifetime=1.2):
    main = {"loop": loop, "duration": 1.0, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
            "startColor": colour, "gravityModifier": -0.02, "maxParticles": 80, "playOnAwake": True}
    return obj(ids, name, [comp("ParticleSystem", main=main, emissionRate=rate)], position=position, active=active)


def _spawner(ids, word, material, colour, position, held_marker, key_id, manifest):
    fx = _particles(ids, "SpawnFX", colour, [0, 0, 0], False, 60.0, False, speed=1.2, size=0.08)
    key = obj(ids, "Key_" + word,
              [comp("Rigidbody", isKinematic=True, useGravity=False),
               comp("SphereCollider", radius=KEY_RADIUS),
               comp("AutoRotate", Speed=20.0, RotateOnX=False, RotateOnY=True, RotateOnZ=False),
               comp("Key", UnlockKey=ref(held_marker), KeyID=key_id)],
              _key_shape(ids, material), active=False)
    spawner = obj(ids, "KeySpawner_" + word, [comp("SpawnKeys", p_FX=ref(fx), Key=ref(key))], [fx, key],
                  position=position)
    manifest["keys"].append({"name": key["name"], "position": position})
    return spawner


def _lock(ids, manifest):
    """The pedestal with the three slots, left to right copper, jade, crystal;
    returns the assembly and the lock's fields by name."""
    fields = {}
    slots = []
    for i, (word, _, material, colour, _) in enumerate(COLOURS):
        x = (i - 1) * 0.5
        # A padlock's shackle: an arch of three bars over the case, lifted by the animator.
        shackle = obj(ids, "Shackle", [], [
            _mesh(ids, "Left", "Cube", "materials/LockBody.json", [-0.09, 0, 0], [0.04, 0.16, 0.04]),
            _mesh(ids, "Right", "Cube", "materials/LockBody.json", [0.09, 0, 0], [0.04, 0.16, 0.04]),
            _mesh(ids, "Top", "Cube", "materials/LockBody.json", [0, 0.08, 0], [0.22, 0.04, 0.04])],
            position=[0, 0.2, 0])
        body = obj(ids, "LockBody_" + word,
                   [comp("Animator", controller={"controller": LOCK_CONTROLLER})],
                   [_mesh(ids, "Case", "Cube", "materials/LockBody.json", [0, 0, 0], [0.3, 0.3, 0.12]),
                    _mesh(ids, "Slot", "Cube", material, [0, -0.02, -0.065], [0.05, 0.12, 0.01]), shackle],
                   position=[x, 1.2, -0.25])
        inserted = obj(ids, "InsertedKey_" + word, [], _key_shape(ids, material, 0.45),
                       position=[x, 1.12, -0.35], active=False)
        can = _particles(ids, "CanUnlockFX_" + word, colour, [x, 1.2, -0.35], True, 10.0, False,
                         speed=0.15, size=0.06)
        death = _particles(ids, "DeathFX_" + word, colour, [x, 1.5, -0.4], False, 120.0, False,
                           speed=2.0, size=0.12, lifetime=1.5)
        held = obj(ids, "HeldKey_" + word, [], _key_shape(ids, material, 0.3), position=[x, 1.95, -0.3],
                   active=False)
        slots.append((body, inserted, can, death, held))
        colour_name = {"Brass": "Copper", "Emerald": "Jade", "Diamond": "Crystal"}[word]
        fields[colour_name + "Key"] = ref(inserted)
        fields[colour_name + "CanUnlockFX"] = ref(can)
        fields[colour_name + "DeathFX"] = ref(death)
        fields[colour_name + "Animator"] = cref(body, "Animator")
    locks = obj(ids, "Locks", [], [s[0] for s in slots])
    pedestal = obj(ids, "Pedestal", [comp("BoxCollider", size=[1.8, 1.0, 0.5])],
                   [_mesh(ids, "Mesh", "Cube", "materials/Rock.json", [0, 0, 0], [1.8, 1.0, 0.5])],
                   position=[0, 0.5, 0], layer="Environment")
    children = [pedestal, locks] + [x for s in slots for x in s[1:]]
    assembly = obj(ids, "KeyLock", [], children, position=LOCK_POSITION)
    fields["Locks"] = ref(locks)
    manifest["lock"] = {"name": "KeyLock", "position": LOCK_POSITION}
    return assembly, {s[0]["name"].split("_")[1]: s[4] for s in slots}, fields


def _wall(ids):
    mesh = _mesh(ids, "Mesh", "Cube", "materials/ShieldWall.json", [0, 0, 0], WALL_SIZE)
    return obj(ids, "ShieldWall", [comp("BoxCollider", size=WALL_SIZE)], [mesh], position=WALL_POSITION,
               layer="Environment")


def keys(ids, manifest):
    """The keys, the lock with its point and the wall, in scene order; the
    lock's point is listed here, ahead of the level's own points, so the
    start point still comes last."""
    manifest.setdefault("keys", [])
    lock, held, fields = _lock(ids, manifest)
    wall = _wall(ids)
    fields["ShieldWall"] = ref(wall)
    spawners = [_spawner(ids, word, material, colour, position, held[word], i + 1, manifest)
                for i, (word, _, material, colour, position) in enumerate(COLOURS)]
    name, (x, y, z) = LOCK_POINT
    position = [x, round(y + EYE_HEIGHT, 3), z]
    shown = math.dist(position, dict(POINTS)["TeleportStart"]) <= SHOW_DISTANCE
    lock_point = point(ids, name, position, shown, [comp("KeyUnlockShield", **fields)])
    manifest["points"].append({"name": name, "position": position})
    return spawners + [lock, wall, lock_point]


def lock_controller():
    """Locked until "HasAllKeys", then the shackle lifts; back when it is cleared."""
    lift = {"length": SHACKLE_SECONDS,
            "curves": [{"path": "Shackle", "property": "localPosition.y",
                        "keys": [[0, 0.2], [SHACKLE_SECONDS, 0.2 + SHACKLE_LIFT]]}]}
    return {
        "parameters": [{"name": "HasAllKeys", "type": "bool"}],
        "defaultState": "Locked",
        "states": [{"name": "Locked", "loop": True}, {"name": "Open", "loop": False, "clip": lift}],
        "transitions": [
            {"from": "Locked", "to": "Open", "conditions": [{"parameter": "HasAllKeys"}]},
            {"from": "Open", "to": "Locked", "conditions": [{"parameter": "HasAllKeys", "mode": "ifNot"}]},
        ],
    }


def materials():
    def metal(colour, emission):
        return {"shader": "Standard", "colors": {"_Color": colour, "_EmissionColor": emission},
                "floats": {"_Metallic": 0.8, "_Glossiness": 0.7}, "keywords": ["_EMISSION"]}
    return {
        "materials/KeyCopper.json": metal([0.85, 0.45, 0.2, 1], [0.25, 0.1, 0.03, 1]),
        "materials/KeyJade.json": metal([0.2, 0.75, 0.4, 1], [0.05, 0.25, 0.1, 1]),
        "materials/KeyCrystal.json": metal([0.75, 0.92, 1.0, 1], [0.2, 0.3, 0.35, 1]),
        "materials/LockBody.json": {"shader": "Standard", "colors": {"_Color": [0.62, 0.62, 0.68, 1]},
                                    "floats": {"_Metallic": 0.6, "_Glossiness": 0.4}},
        "materials/ShieldWall.json": {"shader": "Standard", "blendMode": "Fade",
                                      "colors": {"_Color": [0.35, 0.8, 1.0, 0.35],
                                                 "_EmissionColor": [0.1, 0.35, 0.5, 1]},
                                      "keywords": ["_EMISSION"]},
    }
