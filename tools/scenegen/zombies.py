"""The ambush zombie: its template (a root with the controller and the
animator, a "Hips" the clips move, under it the kinematic "ZombieBody" with the
capsule, the random-material torso and the "Spot" head with the vulnerable
spot, then the rise and death effects), its animator controller and
materials; and the traps: two ground-level teleport points whose spawn points
stand 6 to 10 m out on clear ground, each facing the trap point."""
import math

from .common import Ids, comp, cref, obj, ref

CONTROLLER = "anim/AmbushZombie.json"
MATERIALS = ["materials/AmbushZombieA.json", "materials/AmbushZombieB.json", "materials/AmbushZombieC.json"]
SKIN = "materials/AmbushZombieSkin.json"

# Clip lengths (s). The ambush swipe hurts at 0.76 of "Swipe"; the jump attack's
# hurt comes the roar's length less 0.1 s after its swipe starts, so the two match.
RISE, ROAR, SWIPE, LAUNCH, LAND = 1.5, 1.3, 1.25, 1.0, 1.0

# Trap point -> spawn points (ground positions); the points' eye height is 1.27.
TRAPS = {
    "Teleport_08": [[-5, 0, -11], [0.2, 0, -24], [-5, 0, -27], [1, 0, -21]],
    "Teleport_12": [[1, 0, -43], [6.2, 0, -52], [1, 0, -57], [-4.2, 0, -46]],
}


def _particles(ids, name, colour, loop, rate, play, size, speed, lifetime, position):
    main = {"loop": loop, "duration": 0.4 if not loop else 1.0, "startLifetime": lifetime, "startSpeed": speed,
            "startSize": size, "startColor": colour, "gravityModifier": 0.3, "maxParticles": 60,
            "playOnAwake": play}
    return obj(ids, name, [comp("ParticleSystem", main=main, emissionRate=rate)], position=position)


def ambush_zombie():
    ids = Ids()
    root = obj(ids, "AmbushZombie", tag="AI")
    torso = obj(ids, "Torso", [comp("MeshFilter", mesh={"primitive": "Capsule"}),
                               {"type": "MeshRenderer", "fields": {"materials": [{"material": MATERIALS[0]}]}},
                               comp("ZombieRandomMaterial", randomMaterials=[{"material": m} for m in MATERIALS])],
                position=[0, 0.75, 0], scale=[0.55, 0.75, 0.45])
    arms = [obj(ids, "Arm" + side, [comp("MeshFilter", mesh={"primitive": "Capsule"}),
                                    {"type": "MeshRenderer", "fields": {"materials": [{"material": SKIN}]}}],
                position=[x, 1.25, 0.3], rotation=[90, 0, 0], scale=[0.14, 0.35, 0.14])
            for side, x in (("L", -0.3), ("R", 0.3))]
    spot = obj(ids, "Spot", [comp("MeshFilter", mesh={"primitive": "Sphere"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": SKIN}]}},
                             comp("SphereCollider", radius=0.5),
                             comp("VulnerableSpot", owner=ref(root))],
               position=[0, 1.68, 0.02], scale=[0.42, 0.42, 0.42], tag="AI")
    body = obj(ids, "ZombieBody", [comp("Rigidbody", isKinematic=True, mass=0.015),
                             comp("CapsuleCollider", radius=0.3, height=1.5, center=[0, 0.75, 0])],
               [torso, spot] + arms, tag="AI")
    hips = obj(ids, "Hips", children=[body])
    spawn_fx = _particles(ids, "SpawnFX", [0.35, 0.25, 0.15, 1], True, 40, True, 0.18, 1.5, 0.8, [0, 0.1, 0])
    death_fx = _particles(ids, "DeathFX", [0.6, 0.05, 0.05, 1], False, 150, False, 0.12, 2.5, 0.6, [0, 1.2, 0])
    root["components"] = [
        comp("AmbushZombie_AI", m_renderer=cref(torso, "MeshRenderer"), SpawnFX=ref(spawn_fx),
             OnDeathParticle=cref(death_fx, "ParticleSystem")),
        comp("Animator", controller={"controller": CONTROLLER}),
    ]
    root["children"] = [hips, spawn_fx, death_fx]
    return root


def _state(name, length, curves, loop=False):
    return {"name": name, "loop": loop,
            "clip": {"length": length, "curves": [{"path": "Hips", "property": p, "keys": k} for p, k in curves]}}


def controller():
    bools = ["PlayerInRange", "ShouldIdle", "ShouldJump", "SwipePlayer", "WantsToRoar", "WasShot"]
    params = [{"name": b, "type": "bool"} for b in bools] + [{"name": "NearGround", "type": "bool", "default": True}]
    up = "localPosition.y"
    lean = "localEulerAngles.x"
    states = [
        _state("Spawn02", RISE, [(up, [[0, -1.9], [RISE, 0]]), (lean, [[0, 0], [RISE, 0]])]),
        _state("Roaring", ROAR, [(up, [[0, 0], [ROAR, 0]]), (lean, [[0, 0], [0.4, -18], [1.0, -18], [ROAR, 0]])]),
        _state("Idle_02", 2.0, [(lean, [[0, 0], [1.0, 4], [2.0, 0]])], loop=True),
        _state("Swipe", SWIPE, [(lean, [[0, 0], [0.6, 28], [1.0, 28], [SWIPE, 0]])]),
        _state("Launching 0", LAUNCH, [(up, [[0, 0], [0.37, -0.35], [LAUNCH, -0.35]]), (lean, [[0, 0], [0.37, 15]])]),
        _state("Jumping", 1.0, [(up, [[0, 0], [1.0, 0]]), (lean, [[0, -20], [1.0, -20]])], loop=True),
        _state("Landing", LAND, [(up, [[0, -0.35], [LAND, 0]]), (lean, [[0, 15], [LAND, 0]])]),
        _state("Dead", 1.0, [(lean, [[0, 0], [1.0, -35]])]),
    ]

    def when(frm, to, param, mode="if"):
        return {"from": frm, "to": to, "conditions": [{"parameter": param, "mode": mode}]}

    transitions = [
        when("any", "Dead", "WasShot"),
        when("any", "Jumping", "NearGround", "ifNot"),
        {"from": "Spawn02", "to": "Roaring", "exitTime": 1.0},
        when("Roaring", "Swipe", "SwipePlayer"), when("Roaring", "Launching 0", "ShouldJump"),
        when("Roaring", "Idle_02", "ShouldIdle"),
        when("Idle_02", "Swipe", "SwipePlayer"), when("Idle_02", "Launching 0", "ShouldJump"),
        {"from": "Swipe", "to": "Launching 0", "exitTime": 1.0},
        when("Jumping", "Landing", "NearGround"),
        when("Landing", "Roaring", "WantsToRoar"),
    ]
    return {"parameters": params, "defaultState": "Spawn02", "states": states, "transitions": transitions}


def materials():
    def fade(colour):
        return {"shader": "Standard", "blendMode": "Fade", "colors": {"_Color": colour + [1]}}
    return {MATERIALS[0]: fade([0.35, 0.55, 0.3]), MATERIALS[1]: fade([0.45, 0.5, 0.35]),
            MATERIALS[2]: fade([0.3, 0.45, 0.4]), SKIN: fade([0.55, 0.65, 0.5])}


def trap(ids, name, position):
    """The trap handler (with isTrap on the point) and its spawn points, children of the point."""
    spawns = []
    for i, (x, y, z) in enumerate(TRAPS[name]):
        yaw = math.degrees(math.atan2(position[0] - x, position[2] - z))
        spawns.append(obj(ids, f"{name}_Spawn{i + 1}",
                          position=[round(x - position[0], 3), round(y - position[1], 3), round(z - position[2], 3)],
                          rotation=[0, round(yaw, 3), 0]))
    components = [comp("TrapTeleportHandler", SpawnPoints=[ref(s) for s in spawns],
                       AmbushZombieTemplate={"template": "AmbushZombie"})]
    info = {"name": name, "position": position,
            "spawnPoints": [{"name": s["name"], "position": list(map(float, p))} for s, p in zip(spawns, TRAPS[name])]}
    return components, spawns, info
