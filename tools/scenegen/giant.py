"""The giant zombie's area on the corridor's south half: the zone that shows
the giant and its dirt mound while the player stands in it (around the point
"Teleport_11"), the navigation volume it walks on, its spawn point, and the
giant itself with its agent, tree, animator, vulnerable spot, contact trigger
and swipe hitbox. It wanders within 3.5 m of its spawn on each axis, and the
point stands inside that square, so its contact trigger can reach a player
standing there."""
from .common import comp, cref, obj, ref

GIANT_CONTROLLER = "anim/GiantZombie.json"
MOUND_CONTROLLER = "anim/DirtMound.json"
GIANT_TREE = "ai/GiantZombie.json"

SPAWN = [-5.0, 0.0, -37.0]          # 2 m north of Teleport_11 (-5, -39)
ZONE_CENTRE = [0.0, 1.5, -1.0]      # relative to the spawn
ZONE_SIZE = [8.0, 3.0, 8.0]         # holds Teleport_11 and no other point
VOLUME_SIZE = [12.0, 4.0, 12.0]     # the wander square (7 m) and the agent's radius, with room to spare
HEIGHT = 3.0
AGENT_RADIUS = 0.6
SPEED = 1.2
SWIPE_SECONDS = 0.6                 # half of the 1.2 s swipe: out and back


def _mesh(ids, name, primitive, material, position, scale, rotation=None):
    extra = {"position": position, "scale": scale}
    if rotation:
        extra["rotation"] = rotation
    return obj(ids, name, [comp("MeshFilter", mesh={"primitive": primitive}),
                           comp("MeshRenderer", materials=[{"material": material}])], **extra)


def _giant(ids):
    skin = "materials/GiantZombie.json"
    arm_r = obj(ids, "ArmR", [], [_mesh(ids, "Mesh", "Capsule", skin, [0, -0.6, 0], [0.35, 0.6, 0.35])],
                position=[0.75, 2.3, 0])
    arm_l = obj(ids, "ArmL", [], [_mesh(ids, "Mesh", "Capsule", skin, [0, -0.6, 0], [0.35, 0.6, 0.35])],
                position=[-0.75, 2.3, 0])
    body = obj(ids, "Body", [], [
        _mesh(ids, "Torso", "Capsule", skin, [0, 1.4, 0], [1.1, 1.4, 0.8]),
        _mesh(ids, "Head", "Sphere", skin, [0, 2.75, 0.05], [0.6, 0.6, 0.6]), arm_r, arm_l])
    graphics = obj(ids, "Graphics", [comp("Animator", controller={"controller": GIANT_CONTROLLER})], [body])
    giant = obj(ids, "GiantZombie", [], [graphics], position=SPAWN, tag="AI")
    spot = obj(ids, "VulnerableSpot", [comp("SphereCollider", radius=0.4),
                                       comp("VulnerableSpot", owner=ref(giant))], position=[0, 2.75, 0.05])
    contact = obj(ids, "ContactTrigger",
                  [comp("CapsuleCollider", isTrigger=True, radius=0.8, height=HEIGHT, center=[0, HEIGHT / 2, 0]),
                   comp("PlayerCollisionDamage", IsGiantZombie=True, DestroyBallOnTrigger=False)])
    hitbox = obj(ids, "SwipeHitbox", [comp("SphereCollider", radius=0.3)], position=[0, -1.2, 0.2])
    hitbox["components"].append(comp("GiantZombieHitbox", m_ai=cref(giant, "GiantZombie_AI")))
    arm_r["children"].append(hitbox)
    # The agent before the controller: it moves the giant earlier in the same
    # frame, so "IsWalking" reads this frame's step.
    # A kinematic body carries the giant's colliders: a moving static trigger
    # never meets a player standing still (both count as asleep).
    giant["components"] = [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("NavMeshAgent", speed=SPEED, angularSpeed=180.0, stoppingDistance=0.0),
        comp("BehaviorTree", tree={"tree": GIANT_TREE}),
        comp("GiantZombie_AI"),
    ]
    giant["children"] += [spot, contact]
    return giant


def giant_area(ids, manifest):
    """The area's root stands on the spawn; the giant is listed with it."""
    giant = _giant(ids)
    mound_anim = comp("Animator", controller={"controller": MOUND_CONTROLLER})
    mound = obj(ids, "DirtMound", [mound_anim],
                [_mesh(ids, "Mesh", "Sphere", "materials/DirtMound.json", [0, 0, 0], [3.0, 0.5, 3.0])],
                active=False)
    spawn_point = obj(ids, "GiantZombieSpawnPoint", [])
    zone = obj(ids, "GiantZombieSpawner",
               [comp("BoxCollider", isTrigger=True, size=ZONE_SIZE)], position=ZONE_CENTRE,
               layer="Ignore Raycast")
    zone["components"].append(comp("GiantZombieSpawner", ZDirtMound=ref(mound), m_Animator=cref(mound, "Animator"),
                                   ZombieObj=ref(giant)))
    area = obj(ids, "GiantZombieArea",
               [comp("NavMeshVolume", size=VOLUME_SIZE, agentRadius=AGENT_RADIUS, agentHeight=HEIGHT)],
               [spawn_point, mound, zone], position=SPAWN)
    manifest["giant"] = {"name": "GiantZombie", "spawn": SPAWN, "point": "Teleport_11",
                         "spot": [SPAWN[0], SPAWN[1] + 2.75, SPAWN[2] + 0.05]}
    return [area, giant]


def _bools(*names):
    return [{"name": n, "type": "bool"} for n in names]


def giant_controller():
    """Idle and walk, the swipe while "SwipePlayer", the fall while "WasShot"."""
    walk = {"length": 1.0, "curves": [
        {"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.5, 0.08], [1.0, 0]]}]}
    swipe = {"length": SWIPE_SECONDS * 2, "curves": [
        {"path": "Body/ArmR", "property": "localEulerAngles.x",
         "keys": [[0, 0], [SWIPE_SECONDS, -110], [SWIPE_SECONDS * 2, 0]]}]}
    fall = {"length": 1.0, "curves": [
        {"path": "Body", "property": "localEulerAngles.x", "keys": [[0, 0], [1.0, -85]]}]}
    return {
        "parameters": _bools("WasShot", "PlayerInRange", "IsWalking", "SwipePlayer"),
        "defaultState": "Idle",
        "states": [{"name": "Idle", "loop": True}, {"name": "Walk", "loop": True, "clip": walk},
                   {"name": "Swipe", "loop": False, "clip": swipe}, {"name": "Dead", "loop": False, "clip": fall}],
        "transitions": [
            {"from": "any", "to": "Dead", "conditions": [{"parameter": "WasShot"}]},
            {"from": "Dead", "to": "Idle", "conditions": [{"parameter": "WasShot", "mode": "ifNot"}]},
            {"from": "Idle", "to": "Swipe", "conditions": [{"parameter": "SwipePlayer"}]},
            {"from": "Walk", "to": "Swipe", "conditions": [{"parameter": "SwipePlayer"}]},
            {"from": "Swipe", "to": "Idle", "conditions": [{"parameter": "SwipePlayer", "mode": "ifNot"}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsWalking"}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsWalking", "mode": "ifNot"}]},
        ],
    }


def mound_controller():
    """The mound heaves while the player is in range."""
    heave = {"length": 2.0, "curves": [
        {"path": "Mesh", "property": "localScale.y", "keys": [[0, 0.5], [1.0, 0.65], [2.0, 0.5]]}]}
    return {
        "parameters": _bools("PlayerInRange"),
        "defaultState": "Rest",
        "states": [{"name": "Rest", "loop": True}, {"name": "Heave", "loop": True, "clip": heave}],
        "transitions": [
            {"from": "Rest", "to": "Heave", "conditions": [{"parameter": "PlayerInRange"}]},
            {"from": "Heave", "to": "Rest", "conditions": [{"parameter": "PlayerInRange", "mode": "ifNot"}]},
        ],
    }


def controllers():
    return {GIANT_CONTROLLER: giant_controller(), MOUND_CONTROLLER: mound_controller()}


def materials():
    return {"materials/GiantZombie.json": {"shader": "Standard", "colors": {"_Color": [0.35, 0.5, 0.3, 1]}},
            "materials/DirtMound.json": {"shader": "Standard", "colors": {"_Color": [0.35, 0.25, 0.15, 1]}}}
