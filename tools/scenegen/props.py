"""Scene props driven by the motion and material helpers: a spinning wind
wheel on the east rock, a beacon that bobs over the helipad on a curve, a sign
by the start point that turns to face the player with a ticking arrow strip,
a stream whose water drifts, and a bird circling the level. None of them has
a collider: they are scenery, balls fly through them."""
import os

from .common import ROOT, comp, obj
from .visuals import _png

STRIPES_TEXTURE = "textures/Stripes.png"
STRIPES_SIZE = 32


def _mesh(primitive, material):
    return [comp("MeshFilter", mesh={"primitive": primitive}),
            {"type": "MeshRenderer", "fields": {"materials": [{"material": material}]}}]


def wind_wheel(ids):
    """Four blades on a hub that turns about its own forward axis, on the east rock."""
    blades = [obj(ids, f"Blade_{i}", _mesh("Cube", "materials/PropWood.json"),
                  position=[0, 0, 0], rotation=[0, 0, 90 * i], scale=[0.18, 2.2, 0.05]) for i in range(2)]
    hub = obj(ids, "WindWheel", [comp("AutoRotate", Speed=45, RotateOnX=False, RotateOnY=False, RotateOnZ=True)],
              blades, position=[24, 3.4, 4], rotation=[0, -90, 0])
    return obj(ids, "WindWheelMast", _mesh("Cylinder", "materials/PropWood.json"), [],
               position=[24, 2.6, 4.2], scale=[0.12, 0.6, 0.12]), hub


def beacon(ids):
    """A glowing marker over the helipad: up and down on an eased curve, forever."""
    ease = [[0, 0, 0, 0], [1, 1, 0, 0]]
    return obj(ids, "HelipadBeacon",
               _mesh("Sphere", "materials/PropBeacon.json") +
               [comp("CurveTransforms", tranlateCurve=ease, translateMin=[0, 4.6, 36], translateMax=[0, 0.5, 0],
                     scaleCurve=ease, scaleMin=[0.35, 0.35, 0.35], scaleMax=[0.1, 0.1, 0.1],
                     duration=1.6, repeat=True, pingpong=True)],
               position=[0, 4.6, 36], scale=[0.35, 0.35, 0.35])


def start_sign(ids):
    """A sign beside the start point that faces the player; its arrow strip ticks along."""
    board = obj(ids, "Board", _mesh("Cube", "materials/PropSign.json") + [comp("AnimatedUVs", frameRate=0.5,
                                                                                  uvAnimationRate=[0.25, 0])],
                position=[0, 0.9, 0], scale=[1.2, 0.45, 0.04])
    post = obj(ids, "Post", _mesh("Cylinder", "materials/PropWood.json"), position=[0, 0.35, 0],
               scale=[0.05, 0.35, 0.05])
    return obj(ids, "StartSign", [comp("BillboardFront", applyInitialRotation=False)], [post, board],
               position=[2.2, 0, 3.0])


def stream(ids):
    """A strip of water across the west side whose surface drifts."""
    return obj(ids, "Stream",
               _mesh("Cube", "materials/PropWater.json") +
               [comp("DriftingUVs", textureName="_MainTex", uvAnimationRate=[0.0, 0.15])],
               position=[-10, 0.01, -6], scale=[2.5, 0.02, 14])


def bird(ids):
    """A bird circling the world origin high over the towers."""
    body = obj(ids, "Body", _mesh("Capsule", "materials/PropBird.json"), rotation=[90, 0, 0], scale=[0.3, 0.5, 0.3])
    wings = obj(ids, "Wings", _mesh("Cube", "materials/PropBird.json"), scale=[2.0, 0.04, 0.4])
    return obj(ids, "Bird", [comp("RotateAround", speed=2.0)], [body, wings], position=[30, 18, 0])


def props(ids, manifest):
    mast, hub = wind_wheel(ids)
    items = [mast, hub, beacon(ids), start_sign(ids), stream(ids), bird(ids)]
    manifest["props"] = [{"name": o["name"], "position": o["position"]} for o in items]
    return items


def materials():
    stripes = {"_MainTex": {"texture": STRIPES_TEXTURE}}
    return {
        "materials/PropWood.json": {"shader": "Standard", "colors": {"_Color": [0.55, 0.38, 0.22, 1]}},
        "materials/PropBeacon.json": {"shader": "Standard",
                                      "colors": {"_Color": [1.0, 0.5, 0.1, 1], "_EmissionColor": [1.0, 0.45, 0.1, 1]},
                                      "keywords": ["_EMISSION"]},
        "materials/PropSign.json": {"shader": "Standard", "colors": {"_Color": [1.0, 0.9, 0.3, 1]},
                                    "textures": stripes},
        "materials/PropWater.json": {"shader": "Standard", "colors": {"_Color": [0.35, 0.6, 0.95, 1]},
                                     "textures": dict(stripes, _MainTex={"texture": STRIPES_TEXTURE,
                                                                         "scale": [1, 8]})},
        "materials/PropBird.json": {"shader": "Standard", "colors": {"_Color": [0.12, 0.12, 0.14, 1]}},
    }


def _stripe_pixel(x, y):
    # Diagonal bands: they read as arrows on the sign and as ripples on the water.
    light = ((x + y) // 4) % 2 == 0
    return (250, 250, 250) if light else (150, 150, 160)


def write_textures():
    path = os.path.join(ROOT, STRIPES_TEXTURE)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(_png(STRIPES_SIZE, STRIPES_SIZE, _stripe_pixel))
    print(STRIPES_TEXTURE)
