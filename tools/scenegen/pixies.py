"""The pixies: the templates of the ambush pixie a knocked-down human releases
("AmbushPixie") and of the gallery human's one ("AmbushPixieTut"), the
circling pixies over the towers, the gallery pixies among the gallery's
targets, the gallery's drop templates, and the pixie animators.

Every pixie draws with a blended material of its own kind; the code fades each
renderer's own copy. Each model carries an animator of PIXIE_CONTROLLER with
the bools "WasShot" and "ShouldRespawn": shot, the model shrinks away; when
"WasShot" is cleared (a circling pixie's return) it grows back.

Circling pixies: "CirclingPixie_<n>" is a fixed anchor high over a tower
section; its child "CirclingPixie_<n>_Path" holds the FlyingPixie and the
looping path animator that carries the child "CirclingPixie_<n>_Model" round a horizontal circle about the anchor.
The model is a kinematic body with a trigger sphere, shot from the corridor's
points below. Ambush pixie: the root flies (AmbushPixieAI, its two sounds on
children), the child "Body" is the model whose trigger the ball meets.
Gallery pixies: "GalleryPixie_<n>" hovers above the shelf between two
gallery zombies, turned to face the start point; its child "GalleryPixie_<n>_Model" is the
target (TutorialPixie, the gallery's observer, a solid sphere) and drops a
gallery heart and a gallery ball pickup, so its hearts count on the gallery's
heart counter."""
import math

from .collectables import drop
from .common import Ids, comp, cref, obj

PIXIE_CONTROLLER = "anim/Pixie.json"
AMBUSH_MATERIAL = "materials/PixieAmbush.json"
CIRCLING_MATERIAL = "materials/PixieCircling.json"
GALLERY_MATERIAL = "materials/PixieGallery.json"
SHOT_SECONDS = 0.75
# What a shot pixie drops, in order: the relay lays them along the pixie's right at -0.25, +0.25, +0.75 m.
AMBUSH_DROPS = ("HeartDrop", "BulletDrop")
CIRCLING_DROPS = ("HeartDrop", "BulletDrop", "BulletDrop")
MODEL_RADIUS = 0.5   # of the unit sphere the model scales
AMBUSH_HIT_RADIUS = 0.9

# name, anchor (world), radius (m), seconds per turn, start angle (degrees), turn sense (+1 anticlockwise).
# Over the first sections on both sides of the start point and over the ones
# beyond Teleport_03 and Teleport_07, above the highest towers (10 m).
CIRCLING = [
    ("CirclingPixie_01", [13.75, 12.0, 0.5], 1.2, 14.0, 0.0, 1),
    ("CirclingPixie_02", [-13.75, 12.5, 9.5], 1.5, 18.0, 90.0, -1),
    ("CirclingPixie_03", [13.75, 11.5, -18.5], 1.0, 12.0, 200.0, 1),
]
CIRCLING_SCALE = 0.6
PATH_KEYS = 16

# Gallery pixies, in the gallery's frame: between the zombies, above the shelf.
GALLERY_PIXIE_XS = (-0.8, 0.8)
GALLERY_PIXIE_ABOVE_SHELF = 0.9
GALLERY_SCALE = 0.35
TUTORIAL_HEART_DROP = "TutorialHeartDrop"
TUTORIAL_BALL_DROP = "TutorialBulletDrop"


def pixie_controller():
    """Flying: the drawn sphere bobs (the model itself keeps its pose, so its right, along which a
    relay lays the drops, is its holder's); shot: shrinks to nothing; cleared again: grows back."""
    spin = {"length": 2.0, "curves": [{"path": "Look", "property": "localPosition.y",
                                       "keys": [[0, 0], [1.0, 0.15], [2.0, 0]]}]}
    shrink = {"length": SHOT_SECONDS,
              "curves": [{"path": "Look", "property": "localScale." + a, "keys": [[0, 1], [SHOT_SECONDS, 0.05]]}
                         for a in "xyz"]}
    grow = {"length": SHOT_SECONDS,
            "curves": [{"path": "Look", "property": "localScale." + a, "keys": [[0, 0.05], [SHOT_SECONDS, 1]]}
                       for a in "xyz"]}
    return {"parameters": [{"name": "WasShot", "type": "bool"}, {"name": "ShouldRespawn", "type": "bool"}],
            "defaultState": "Fly",
            "states": [{"name": "Fly", "loop": True, "clip": spin},
                       {"name": "Shot", "loop": False, "clip": shrink},
                       {"name": "Return", "loop": False, "clip": grow}],
            "transitions": [
                {"from": "Fly", "to": "Shot", "conditions": [{"parameter": "WasShot"}]},
                {"from": "Return", "to": "Shot", "conditions": [{"parameter": "WasShot"}]},
                {"from": "Shot", "to": "Return", "conditions": [{"parameter": "WasShot", "mode": "ifNot"}]},
                {"from": "Return", "to": "Fly", "exitTime": 1.0}]}


def model_name(name):
    return name + "_Model"


def path_controller(name, radius, period, start_deg, sense):
    """One looping state: the model child round a circle about the path's origin."""
    xs, zs = [], []
    for k in range(PATH_KEYS + 1):
        t = period * k / PATH_KEYS
        a = math.radians(start_deg + sense * 360.0 * k / PATH_KEYS)
        xs.append([round(t, 4), round(radius * math.cos(a), 4)])
        zs.append([round(t, 4), round(radius * math.sin(a), 4)])
    clip = {"length": period, "curves": [{"path": model_name(name), "property": "localPosition.x", "keys": xs},
                                         {"path": model_name(name), "property": "localPosition.z", "keys": zs}]}
    return {"parameters": [], "defaultState": "Circle",
            "states": [{"name": "Circle", "loop": True, "clip": clip}], "transitions": []}


def path_controller_file(name):
    return "anim/%sPath.json" % name


def controllers():
    out = {PIXIE_CONTROLLER: pixie_controller()}
    for name, _anchor, radius, period, start, sense in CIRCLING:
        out[path_controller_file(name)] = path_controller(name, radius, period, start, sense)
    return out


def materials():
    # Blended, so the fades show; each kind its own colour.
    return {AMBUSH_MATERIAL: {"shader": "Standard", "blendMode": "Fade",
                              "colors": {"_Color": [0.9, 0.5, 1.0, 1], "_EmissionColor": [0.45, 0.2, 0.5, 1]},
                              "keywords": ["_EMISSION"]},
            CIRCLING_MATERIAL: {"shader": "Standard", "blendMode": "Fade",
                                "colors": {"_Color": [0.45, 0.95, 1.0, 1], "_EmissionColor": [0.2, 0.45, 0.5, 1]},
                                "keywords": ["_EMISSION"]},
            GALLERY_MATERIAL: {"shader": "Standard", "blendMode": "Fade",
                               "colors": {"_Color": [1.0, 0.8, 0.35, 1], "_EmissionColor": [0.5, 0.4, 0.15, 1]},
                               "keywords": ["_EMISSION"]}}


def _burst(ids, name, colour):
    main = {"duration": 0.5, "loop": False, "startLifetime": 0.5, "startSpeed": 2.0, "startSize": 0.06,
            "startColor": colour, "playOnAwake": False, "maxParticles": 40}
    return obj(ids, name, [comp("ParticleSystem", main=main, emissionRate=80)])


def _look(ids, material):
    """The drawn sphere, a child the model's animator shrinks; the model's own scale sizes it."""
    return obj(ids, "Look", [comp("MeshFilter", mesh={"primitive": "Sphere"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": material}]}}])


def _relay(death, drops, circling=None):
    """The contact relay that makes a ball kill the pixie (or, circling, knock it out for 10 s)."""
    fields = {"OnDeathParticle": cref(death, "ParticleSystem"), "DestroyBallOnTrigger": True,
              "DropTemplate": [{"template": d} for d in drops]}
    if circling:
        collider, back = circling
        fields.update(IsCirclingPixie=True, destroySelfOnHit=False, CirclingCollider=collider,
                      RespawnParticle=cref(back, "ParticleSystem"))
    else:
        fields.update(IsPixie=True, destroySelfOnHit=True)
    return comp("PlayerCollisionDamage", **fields)


def _sound(ids, name, clip, volume):
    return obj(ids, name, [{"type": "AudioSource", "fields": {
        "clip": {"clip": clip}, "playOnCreate": False, "spatialBlend": 1.0, "minDistance": 4.0,
        "maxDistance": 60.0, "volume": volume}}])


# ---------------------------------------------------------------- templates

def ambush_pixie():
    """Released by a knocked-down human: grows, rises, homes in on the player, flies on past."""
    ids = Ids()
    death = _burst(ids, "DeathFX", [0.9, 0.5, 1.0, 1])
    # Its trigger reaches past the drawn sphere: a small target flying at up to 20 m/s.
    body = obj(ids, "Body",
               [comp("Rigidbody", isKinematic=True, useGravity=False),
                comp("SphereCollider", radius=AMBUSH_HIT_RADIUS, isTrigger=True),
                comp("Animator", controller={"controller": PIXIE_CONTROLLER}),
                _relay(death, AMBUSH_DROPS)],
               [_look(ids, AMBUSH_MATERIAL), death])
    moan = _sound(ids, "MoanSound", "audio/pixie_moan.wav", 0.8)
    spawn = _sound(ids, "SpawnSound", "audio/pixie_spawn.wav", 0.7)
    ai = comp("AmbushPixieAI", shrunkenScaleAmount=[0.05, 0.05, 0.05],
              moanAudioSource=cref(moan, "AudioSource"), spawnAudioSource=cref(spawn, "AudioSource"))
    return obj(ids, "AmbushPixie", [ai], [body, moan, spawn], tag="AI", scale=[0.35, 0.35, 0.35])


def tutorial_ambush_pixie():
    """Released by a gallery human: lifted 0.4 m, it waits there to be shot (the figure adds the
    gallery's observer to the root, so the root is the gallery target)."""
    ids = Ids()
    death = _burst(ids, "DeathFX", [1.0, 0.8, 0.35, 1])
    body = obj(ids, "Body", [comp("Animator", controller={"controller": PIXIE_CONTROLLER})],
               [_look(ids, GALLERY_MATERIAL)])
    # Its size at creation is its full size: a gallery pixie does not grow (nor rise or approach).
    ai = comp("AmbushPixieAI", shrunkenScaleAmount=[0.35, 0.35, 0.35])
    target = comp("TutorialPixie", OnDeathParticle=cref(death, "ParticleSystem"), m_animator=cref(body, "Animator"),
                  DropTemplate=[{"template": TUTORIAL_HEART_DROP}])
    return obj(ids, "AmbushPixieTut",
               [comp("Rigidbody", isKinematic=True, useGravity=False), comp("SphereCollider", radius=MODEL_RADIUS),
                ai, target], [body, death], tag="AI", scale=[0.35, 0.35, 0.35])


def tutorial_drops():
    """The gallery's drops: they count as the gallery's (a heart on its counter) and stay, faded, uncollected."""
    out = {}
    for name, kind in ((TUTORIAL_HEART_DROP, "heart"), (TUTORIAL_BALL_DROP, "ball")):
        d = drop(name, kind)
        for c in d["components"]:
            if c["type"] == "Pickup":
                c["fields"]["IsTutorial"] = True
        out["templates/%s.json" % name] = {"objects": [d]}
    return out


def templates():
    out = {"templates/AmbushPixie.json": {"objects": [ambush_pixie()]},
           "templates/AmbushPixieTut.json": {"objects": [tutorial_ambush_pixie()]}}
    out.update(tutorial_drops())
    return out


# ---------------------------------------------------------------- scene objects

def circling_pixie(ids, name, anchor, manifest):
    death = _burst(ids, "DeathFX", [0.45, 0.95, 1.0, 1])
    back = _burst(ids, "RespawnFX", [1.0, 1.0, 1.0, 1])
    model = obj(ids, model_name(name),
                [comp("Rigidbody", isKinematic=True, useGravity=False),
                 comp("SphereCollider", radius=MODEL_RADIUS, isTrigger=True),
                 comp("Animator", controller={"controller": PIXIE_CONTROLLER})],
                [_look(ids, CIRCLING_MATERIAL), death, back], scale=[CIRCLING_SCALE] * 3)
    model["components"].append(_relay(death, CIRCLING_DROPS, (cref(model, "SphereCollider"), back)))
    path = obj(ids, name + "_Path", [comp("Animator", controller={"controller": path_controller_file(name)})], [model])
    path["components"].append(comp("FlyingPixie", m_pathAnimator=cref(path, "Animator"),
                                   m_modelAnimator=cref(model, "Animator")))
    manifest.setdefault("circlingPixies", []).append({"name": name, "anchor": anchor})
    return obj(ids, name, [], [path], position=anchor)


def circling_pixies(ids, manifest):
    return [circling_pixie(ids, name, anchor, manifest) for name, anchor, *_ in CIRCLING]


def gallery_pixies(ids, gallery_ref, shelf_top, shelf_z):
    """The gallery's pixies, in the gallery's frame; gallery_ref is the GalleryTutorial component reference."""
    out = []
    for i, x in enumerate(GALLERY_PIXIE_XS, 1):
        death = _burst(ids, "DeathFX", [1.0, 0.8, 0.35, 1])
        name = "GalleryPixie_%02d" % i
        model = obj(ids, model_name(name),
                    [comp("Rigidbody", isKinematic=True, useGravity=False),
                     comp("SphereCollider", radius=MODEL_RADIUS),
                     comp("Animator", controller={"controller": PIXIE_CONTROLLER}),
                     comp("TutorialPixie", OnDeathParticle=cref(death, "ParticleSystem"),
                          DropTemplate=[{"template": TUTORIAL_HEART_DROP}, {"template": TUTORIAL_BALL_DROP}]),
                     comp("TutorialObj_Observer", tutorialManager=gallery_ref)],
                    [_look(ids, GALLERY_MATERIAL), death], scale=[GALLERY_SCALE] * 3)
        # Turned to face the start point: its forward, along which the drops lie, points at the player.
        out.append(obj(ids, name, [], [model],
                       position=[x, shelf_top + GALLERY_PIXIE_ABOVE_SHELF, shelf_z], rotation=[0, 180, 0]))
    return out
