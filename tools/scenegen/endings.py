"""The level endings' scene data: the three end scenes (templates), the marks
that place them, the helipad's sign and smoke, the background music and the
two rings on the player rig. Everything is built from primitives and 3-D text.

The lose and slayer scenes are placed around the player: the observer stands
them at the player's point with the offset LoseCameraTransform -
LoseAnimationLocation turned to the view, facing the player, so in their own
frame the player stands VIEW_DISTANCE ahead on +z and looks along -z. Their
texts are turned half round to read from there. The helicopter scene stands
on the helipad and is seen from WinCameraTransform at its south edge, looking
north, so its texts read from -z as they are."""
from .common import comp, obj, ref, cref

HELICOPTER_TEMPLATE = "HelicopterScene"
LOSE_TEMPLATE = "LoseScene"
SLAYER_TEMPLATE = "SlayerScene"
MUSIC_CLIP = "audio/music.wav"

# On the helipad (top at y 3.9, x -4..4, z 32..40): the helicopter in the
# middle, the viewer at the south edge at eye height, looking north.
WIN_LOCATION = [0, 3.9, 39]
WIN_CAMERA = [0, 5.17, 32.2]
# Only the offset of the two lose marks counts: the scene 5 m ahead.
VIEW_DISTANCE = 5.0
LOSE_LOCATION = [0, 0, 70]
LOSE_CAMERA = [0, 1.27, 70 + VIEW_DISTANCE]
# The lose and slayer scenes' origin is at ground level; the eye is about 1.4 m above it.
TEXT_FACING_VIEWER = [0, 180, 0]

COLOURS = {
    "EndBody": [0.15, 0.32, 0.2, 1], "EndGlass": [0.55, 0.8, 0.95, 1], "EndMetal": [0.25, 0.25, 0.28, 1],
    "EndRed": [0.55, 0.05, 0.05, 1], "EndDark": [0.08, 0.06, 0.07, 1], "EndGold": [1.0, 0.78, 0.2, 1],
    "EndBone": [0.85, 0.82, 0.7, 1],
}
EMISSIVE = {"EndGold", "EndRed"}
# The helipad smoke: grey while the win is closed, green once it is open.
SMOKE_CLOSED = [0.55, 0.55, 0.55, 0.7]
SMOKE_OPEN = [0.3, 1.0, 0.4, 0.8]


def material_path(name):
    return f"materials/{name}.json"


def materials():
    out = {}
    for name, colour in COLOURS.items():
        m = {"shader": "Standard", "colors": {"_Color": colour}}
        if name in EMISSIVE:
            m["colors"]["_EmissionColor"] = [c * 0.6 for c in colour[:3]] + [1]
            m["keywords"] = ["_EMISSION"]
        out[material_path(name)] = m
    return out


def part(ids, name, primitive, material, position, scale, rotation=(0, 0, 0), components=(), children=()):
    comps = [comp("MeshFilter", mesh={"primitive": primitive}),
             {"type": "MeshRenderer", "fields": {"materials": [{"material": material_path(material)}]}}]
    return obj(ids, name, comps + list(components), children, position=list(position), rotation=list(rotation),
               scale=list(scale))


def text(ids, name, words, position, height, colour, rotation=(0, 0, 0), active=True):
    """A 3-D text line whose capitals stand about height metres tall."""
    fields = {"text": words, "fontSize": 100, "characterSize": height / 7.0, "anchor": "MiddleCenter",
              "alignment": "Center", "color": colour, "fontStyle": "Bold"}
    extra = {} if active else {"active": False}
    return obj(ids, name, [comp("TextMesh", **fields)], position=list(position), rotation=list(rotation), **extra)


# ---------------------------------------------------------------- the helicopter scene

def helicopter(ids):
    """A rescue helicopter on the helipad, rotors turning, nose to the south (the viewer)."""
    rotor = obj(ids, "MainRotor", [comp("AutoRotate", Speed=540, RotateOnX=False, RotateOnY=True,
                                        RotateOnZ=False)],
                [part(ids, f"Blade_{i}", "Cube", "EndMetal", [0, 0, 0], [7.0, 0.05, 0.25], [0, 90 * i, 0])
                 for i in range(2)], position=[0, 2.45, 0.3])
    tail_rotor = obj(ids, "TailRotor", [comp("AutoRotate", Speed=720, RotateOnX=True, RotateOnY=False,
                                             RotateOnZ=False)],
                     [part(ids, f"TailBlade_{i}", "Cube", "EndMetal", [0, 0, 0], [0.05, 1.4, 0.15], [90 * i, 0, 0])
                      for i in range(2)], position=[0.25, 1.75, 4.4])
    parts = [
        part(ids, "Cabin", "Sphere", "EndBody", [0, 1.3, 0], [2.2, 1.8, 3.0]),
        part(ids, "Windscreen", "Sphere", "EndGlass", [0, 1.5, -1.0], [1.6, 1.1, 1.2]),
        part(ids, "TailBoom", "Cube", "EndBody", [0, 1.5, 2.6], [0.35, 0.35, 3.2]),
        part(ids, "Fin", "Cube", "EndBody", [0, 1.95, 4.2], [0.12, 0.9, 0.6]),
        part(ids, "Mast", "Cylinder", "EndMetal", [0, 2.3, 0.3], [0.2, 0.15, 0.2]),
        part(ids, "SkidLeft", "Cube", "EndMetal", [-0.85, 0.08, 0], [0.1, 0.1, 3.0]),
        part(ids, "SkidRight", "Cube", "EndMetal", [0.85, 0.08, 0], [0.1, 0.1, 3.0]),
        part(ids, "StrutFrontLeft", "Cube", "EndMetal", [-0.7, 0.35, -0.8], [0.08, 0.55, 0.08], [0, 0, 20]),
        part(ids, "StrutFrontRight", "Cube", "EndMetal", [0.7, 0.35, -0.8], [0.08, 0.55, 0.08], [0, 0, -20]),
        part(ids, "StrutBackLeft", "Cube", "EndMetal", [-0.7, 0.35, 0.8], [0.08, 0.55, 0.08], [0, 0, 20]),
        part(ids, "StrutBackRight", "Cube", "EndMetal", [0.7, 0.35, 0.8], [0.08, 0.55, 0.08], [0, 0, -20]),
        rotor, tail_rotor,
    ]
    body = obj(ids, "Helicopter", [], parts, position=[0, 0, 0])
    title = text(ids, "YouWinText", "YOU MADE IT OUT!", [0, 3.55, -0.5], 0.5, COLOURS["EndGold"])
    sub = text(ids, "RescueText", "The rescue is here", [0, 3.0, -0.5], 0.25, [1, 1, 1, 1])
    return obj(ids, HELICOPTER_TEMPLATE, [], [body, title, sub])


# ---------------------------------------------------------------- the lose and slayer scenes

def backdrop(ids, material, width=6.5, height=3.2):
    """A panel behind the texts, standing on the ground, and its frame."""
    panel = part(ids, "Backdrop", "Cube", material, [0, 0.35 + height / 2, -0.3], [width, height, 0.1])
    posts = [part(ids, f"Post_{i}", "Cube", "EndMetal", [x, (0.35 + height) / 2, -0.3],
                  [0.15, 0.35 + height, 0.15]) for i, x in enumerate((-width / 2, width / 2))]
    return [panel] + posts


def lose_scene(ids):
    """GAME OVER and, switched on by LossConditions, the reason."""
    rot = TEXT_FACING_VIEWER
    reasons = [text(ids, name, words, [0, 1.45, -0.2], 0.35, [1, 0.85, 0.3, 1], rot, active=False)
               for name, words in (("OutOfBalls", "OUT OF BALLS"), ("OutOfLives", "OUT OF LIVES"),
                                   ("OutOfTime", "OUT OF TIME"))]
    title = text(ids, "GameOverText", "GAME OVER", [0, 2.45, -0.2], 0.7, [1, 0.25, 0.2, 1], rot)
    hint = text(ids, "RetryText", "The level starts again", [0, 0.8, -0.2], 0.2, [1, 1, 1, 1], rot)
    # Toppled blocks at the panel's foot.
    rubble = [part(ids, f"Rubble_{i}", "Cube", "EndBone", [x, 0.25, z], [0.5, 0.5, 0.5], [0, yaw, tilt])
              for i, (x, z, yaw, tilt) in enumerate(((-2.2, 0.6, 20, 0), (-1.6, 0.9, 65, 90), (1.9, 0.7, 10, 0),
                                                    (2.5, 1.1, 40, 90)))]
    loss = obj(ids, LOSE_TEMPLATE, [], backdrop(ids, "EndRed") + [title, hint] + reasons + rubble)
    loss["components"] = [comp("LossConditions", OutOfBallsOBJ=ref(reasons[0]), OutOfLivesOBJ=ref(reasons[1]),
                               OutOfTimeOBJ=ref(reasons[2]))]
    return loss


def slayer_scene(ids):
    """ZOMBIE SLAYER with a trophy."""
    rot = TEXT_FACING_VIEWER
    title = text(ids, "SlayerText", "ZOMBIE SLAYER!", [0, 2.55, -0.2], 0.5, COLOURS["EndGold"], rot)
    sub = text(ids, "SlayerSubText", "You knocked the zombies down", [0, 1.95, -0.2], 0.25, [1, 1, 1, 1], rot)
    trophy = obj(ids, "Trophy", [], [
        part(ids, "Base", "Cube", "EndDark", [0, 0.2, 0], [0.6, 0.4, 0.6]),
        part(ids, "Stem", "Cylinder", "EndGold", [0, 0.65, 0], [0.12, 0.25, 0.12]),
        part(ids, "Cup", "Sphere", "EndGold", [0, 1.1, 0], [0.55, 0.5, 0.55]),
    ], position=[0, 0, 0.4])
    return obj(ids, SLAYER_TEMPLATE, [], backdrop(ids, "EndDark") + [title, sub, trophy])


def templates(ids_factory):
    """Template file name -> document, one root each."""
    return {f"templates/{HELICOPTER_TEMPLATE}.json": {"objects": [helicopter(ids_factory())]},
            f"templates/{LOSE_TEMPLATE}.json": {"objects": [lose_scene(ids_factory())]},
            f"templates/{SLAYER_TEMPLATE}.json": {"objects": [slayer_scene(ids_factory())]}}


# ---------------------------------------------------------------- the game scene's part

def helipad_sign(ids):
    """The count of zombies still needed, on a post west of the shield wall's end, facing the corridor."""
    label = obj(ids, "ZombiesToGo", [comp("RectTransform", sizeDelta=[300, 120]),
                                     comp("Text", text="80", fontSize=96, alignment="MiddleCenter",
                                          color=[1, 0.9, 0.3, 1], raycastTarget=False)])
    caption = obj(ids, "ZombiesToGoCaption", [comp("RectTransform", anchoredPosition=[0, -95], sizeDelta=[300, 60]),
                                              comp("Text", text="zombies to go", fontSize=36,
                                                   alignment="MiddleCenter", raycastTarget=False)])
    canvas = obj(ids, "HelipadSign", [comp("RectTransform", sizeDelta=[320, 260]),
                                      comp("Canvas", renderMode="WorldSpace"),
                                      comp("HelipadZombieCounter", Counter_ZombiesToGo=cref(label, "Text"))],
                 [label, caption], position=[-6.3, 3.0, 30.4], scale=[0.006, 0.006, 0.006])
    post = part(ids, "HelipadSignPost", "Cube", "EndMetal", [-6.3, 1.1, 30.5], [0.12, 2.2, 0.12])
    return canvas, post


def smoke(ids):
    """The helipad's marker smoke, rising from its south-east corner."""
    main = {"startSpeed": 0.8, "startSize": 0.6, "startLifetime": 3.0, "startColor": SMOKE_CLOSED,
            "gravityModifier": -0.02, "maxParticles": 120}
    return obj(ids, "EndSmoke", [{"type": "ParticleSystem", "fields": {"main": main, "emissionRate": 12.0}},
                                 comp("EndSmoke", CannotWinColor=SMOKE_CLOSED, CanWinColor=SMOKE_OPEN)],
               position=[3.6, 3.95, 32.4])


def music(ids):
    """The background music, heard everywhere; the endings switch its object off and on."""
    return obj(ids, "AudioSource", [{"type": "AudioSource", "fields": {
        "clip": {"clip": MUSIC_CLIP}, "loop": True, "playOnCreate": True, "spatialBlend": 0.0, "volume": 0.35}}])


def marks(ids):
    def mark(name, position):
        return obj(ids, name, position=position)
    return {"WinAnimationLocation": mark("WinAnimationLocation", WIN_LOCATION),
            "WinCameraTransform": mark("WinCameraTransform", WIN_CAMERA),
            "LoseAnimationLocation": mark("LoseAnimationLocation", LOSE_LOCATION),
            "LoseCameraTransform": mark("LoseCameraTransform", LOSE_CAMERA)}


def _find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = _find(o.get("children", []), name)
        if found:
            return found
    return None


def endings(ids, level):
    """The ending's objects for the game scene, and the observer on "TeleportEnd" (already in level) wired
    to them. The helipad view hides the helipad's sign, smoke and beacon (they stand where the helicopter
    does); the lose and slayer views hide the sign."""
    sign, post = helipad_sign(ids)
    puff = smoke(ids)
    where = marks(ids)
    observer = next(c for c in _find(level, "TeleportEnd")["components"] if c["type"] == "TeleportWinObserver")
    win_list = [ref(sign), ref(puff)]
    beacon = _find(level, "HelipadBeacon")
    if beacon:
        win_list.append(ref(beacon))
    observer["fields"] = dict(
        WinAnimation={"template": HELICOPTER_TEMPLATE}, LoseAnimation={"template": LOSE_TEMPLATE},
        SlayerAnimation={"template": SLAYER_TEMPLATE},
        **{name: ref(o) for name, o in where.items()},
        Win_ObjectsToDisable=win_list, Lose_ObjectsToDisable=[ref(sign)])
    root = obj(ids, "Endings", [], list(where.values()))
    return [music(ids), root, sign, post, puff]


# ---------------------------------------------------------------- the player rig's rings

def ring(ids, name, material, words, colour):
    """A ring of blocks around the player's feet with a line of text ahead; off until something shows it."""
    import math
    stones = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        stones.append(part(ids, f"Stone_{i}", "Cube", material, [round(1.1 * math.sin(a), 4), 0,
                                                                  round(1.1 * math.cos(a), 4)],
                           [0.25, 0.08, 0.25], [0, round(math.degrees(a), 3), 0]))
    label = text(ids, "Label", words, [0, 0.9, 1.6], 0.25, colour)
    return obj(ids, name, [], stones + [label], position=[0, -1.2, 0], active=False)


def rings(ids):
    return [ring(ids, "GameOverRing_Reduced", "EndRed", "GAME OVER", [1, 0.3, 0.25, 1]),
            ring(ids, "YouWinRing_Reduced", "EndGold", "YOU WIN", COLOURS["EndGold"])]
