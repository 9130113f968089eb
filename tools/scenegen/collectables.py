"""Pickups: the ball pickups and hearts placed in the level, the scene's two
collection effects ("BallsScoreFX", "LivesUpFX"), and the templates of the
pickups that shot pixies and gallery targets drop ("BulletDrop",
"HeartDrop"). Ball pickups carry "Bullet" in their names: a last ball fired at
one gets the launcher's grace. "BulletPickup" stands in view of the start
point. The placed ones sit low in the corridor, under the lines from the
points to the figures."""
from .common import Ids, comp, obj, ref, cref

BALL_MATERIAL = "materials/Pickup.json"
HEART_MATERIAL = "materials/Heart.json"
BALL_DROP_MATERIAL = "materials/PickupDrop.json"
HEART_DROP_MATERIAL = "materials/HeartDrop.json"

# name, position, kind: "ball" or "heart".
PLACED = [
    ("BulletPickup", [-4, 1.2, 7], "ball"),
    ("HeartPickup", [3, 0.9, 10], "heart"),
    ("BulletPickup_02", [-3, 0.9, -15], "ball"),
    ("HeartPickup_02", [3, 0.9, -34], "heart"),
    ("BulletPickup_03", [-2, 0.9, -52], "ball"),
]


def _effect(ids, name, colour, **extra):
    """A one-shot burst that waits to be played."""
    main = {"duration": 0.6, "loop": False, "startLifetime": 0.6, "startSpeed": 1.5, "startSize": 0.08,
            "startColor": colour, "playOnAwake": False, "maxParticles": 40}
    return obj(ids, name, [comp("ParticleSystem", main=main, emissionRate=60)], **extra)


def _renderer(material):
    return [comp("MeshFilter", mesh={"primitive": "Sphere"}),
            {"type": "MeshRenderer", "fields": {"materials": [{"material": material}]}}]


def _spin():
    # Spins about its own vertical; the pickup eases Speed up to its rotatespeed.
    return comp("AutoRotate", Speed=0, RotateOnX=False, RotateOnY=True, RotateOnZ=False)


def _scale(kind):
    # Hearts are flattened into tokens; the collider's radius follows the largest axis.
    return [0.5, 0.5, 0.25] if kind == "heart" else [0.5, 0.5, 0.5]


def placed(ids, name, position, kind):
    death = _effect(ids, "DeathFX", [1, 0.9, 0.4, 1] if kind == "ball" else [1, 0.3, 0.3, 1])
    glitter_main = {"loop": True, "startLifetime": 0.8, "startSpeed": 0.2, "startSize": 0.04,
                    "startColor": [1, 1, 0.8, 0.9], "playOnAwake": True, "maxParticles": 20}
    glitter = obj(ids, "Glitter", [comp("ParticleSystem", main=glitter_main, emissionRate=8)])
    fields = {"OnDeathParticle": cref(death, "ParticleSystem"), "GlitterFX": ref(glitter)}
    if kind == "heart":
        fields.update(IsHeart=True, IsMapHeart=True)
    extra = {"position": position, "scale": _scale(kind)}
    if kind == "heart":
        extra["tag"] = "PhysicsObject"
    return obj(ids, name,
               [comp("Rigidbody", isKinematic=True, useGravity=False), comp("SphereCollider", radius=0.5)] +
               _renderer(HEART_MATERIAL if kind == "heart" else BALL_MATERIAL) + [_spin(), comp("Pickup", **fields)],
               [death, glitter], **extra)


def collectables(ids, manifest):
    items = []
    for name, position, kind in PLACED:
        items.append(placed(ids, name, position, kind))
        manifest["pickups"].append({"name": name, "position": position, "kind": kind})
    # The scene's collection effects, by the start point where the player first meets the pickups.
    items.append(_effect(ids, "BallsScoreFX", [1, 0.85, 0.2, 1], position=[0, 1.7, 1.5]))
    items.append(_effect(ids, "LivesUpFX", [1, 0.25, 0.3, 1], position=[0, 1.7, 1.5]))
    return items


def drop(name, kind):
    """A dropped pickup: a body that falls and bounces, armed for 6 s, then it blinks and vanishes."""
    ids = Ids()
    death = _effect(ids, "DeathFX", [1, 1, 1, 1])
    timed_out = _effect(ids, "TimedOutFX", [0.7, 0.7, 0.7, 1])
    fields = {"IsHeart": True, "IsMapHeart": False, "IsBullet": kind == "ball",
              "OnDeathParticle": cref(death, "ParticleSystem"), "TimedOutFX": cref(timed_out, "ParticleSystem")}
    return obj(ids, name,
               [comp("Rigidbody", mass=0.05), comp("SphereCollider", radius=0.5)] +
               _renderer(HEART_DROP_MATERIAL if kind == "heart" else BALL_DROP_MATERIAL) +
               [_spin(), comp("Pickup", **fields)],
               [death, timed_out], tag="PhysicsObject", scale=[0.4, 0.4, 0.4] if kind == "ball" else [0.4, 0.4, 0.2])


def templates():
    return {"templates/BulletDrop.json": {"objects": [drop("BulletDrop", "ball")]},
            "templates/HeartDrop.json": {"objects": [drop("HeartDrop", "heart")]}}


def materials():
    ball = [1.0, 0.85, 0.2, 1]
    heart = [0.95, 0.2, 0.3, 1]
    # The drops blink through their colour's opacity: they draw blended.
    return {BALL_MATERIAL: {"shader": "Standard", "colors": {"_Color": ball}},
            HEART_MATERIAL: {"shader": "Standard", "colors": {"_Color": heart}},
            BALL_DROP_MATERIAL: {"shader": "Standard", "blendMode": "Fade", "colors": {"_Color": ball}},
            HEART_DROP_MATERIAL: {"shader": "Standard", "blendMode": "Fade", "colors": {"_Color": heart}}}
