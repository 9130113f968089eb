"""What the opening shows and hides around the start point: the intro objects
(a sign pointing the way to the first teleport pad), the cutscene (a
helicopter of primitives that flies in over the level, hovers above the
helipad and leaves), the sign that swings as it passes ("PlayHeli", back to
rest on "AnimDone"), the pilot waiting at the start ("IntroCutscene"), and the
rig's controller, whose "ShouldPlayCamAnim" lifts and pulls back the camera
while the cutscene plays.

The player stands at the start point (the origin, eyes 1.27 m up) looking
along +Z; everything here is placed around that view, off the gallery's
shelf ahead and off the lines from the start up to the towers' figures."""
from .common import comp, obj

CUTSCENE_SECONDS = 26.0
HELI_CONTROLLER = "anim/OpeningHelicopter.json"
ROTOR_CONTROLLER = "anim/HelicopterRotor.json"
SIGN_CONTROLLER = "anim/SwingingSign.json"
PILOT_CONTROLLER = "anim/PilotWave.json"
RIG_CONTROLLER = "anim/PlayerRig.json"

# The helicopter's path (seconds, local position of its airframe): in from the
# far left, a hover above the helipad ahead, away to the right.
HELI_PATH = [(0, [-70, 18, 50]), (8, [-18, 12, 36]), (12, [0, 9, 34]), (18, [2, 9, 34]),
             (23, [30, 14, 44]), (CUTSCENE_SECONDS, [55, 20, 60])]
# The camera's move while the cutscene plays (the rig's "CameraRig" child):
# up and back, so the sign and the pilot stay in view below the helicopter.
CAMERA_PATH = [(0, [0, 0, 0]), (5, [0, 0.8, -1.5]), (20, [0, 1.4, -2.5]), (CUTSCENE_SECONDS - 0.5, [0, 1.4, -2.5])]


def _shape(ids, name, primitive, material, position, scale, rotation=None):
    extra = {"position": position, "scale": scale}
    if rotation:
        extra["rotation"] = rotation
    return obj(ids, name, [comp("MeshFilter", mesh={"primitive": primitive}),
                           {"type": "MeshRenderer", "fields": {"materials": [{"material": material}]}}], **extra)


def position_curves(path, keys):
    """Three curves (x, y, z) of localPosition for the object at path, from
    (seconds, [x, y, z]) keys."""
    return [{"path": path, "property": "localPosition." + axis,
             "keys": [[t, p[i]] for t, p in keys]} for i, axis in enumerate("xyz")]


def helicopter(ids):
    """The cutscene: inactive until the opening shows it, so its animator
    starts the flight from the beginning when it does."""
    body = "materials/Helicopter.json"
    dark = "materials/HelicopterDark.json"
    rotor = obj(ids, "HeliRotor", [comp("Animator", controller={"controller": ROTOR_CONTROLLER})],
                [_shape(ids, "HeliBladeA", "Cube", dark, [0, 0, 0], [7.0, 0.05, 0.3]),
                 _shape(ids, "HeliBladeB", "Cube", dark, [0, 0, 0], [0.3, 0.05, 7.0])], position=[0, 1.0, 0])
    parts = [
        _shape(ids, "HeliCabin", "Sphere", body, [0, 0, 0.4], [1.8, 1.6, 2.6]),
        _shape(ids, "HeliWindow", "Sphere", dark, [0, 0.25, 1.2], [1.3, 0.9, 1.0]),
        _shape(ids, "HeliTailBoom", "Cylinder", body, [0, 0.2, -2.4], [0.35, 1.6, 0.35], rotation=[90, 0, 0]),
        _shape(ids, "HeliTailFin", "Cube", body, [0, 0.7, -3.9], [0.1, 1.0, 0.6]),
        _shape(ids, "HeliTailRotor", "Cube", dark, [0.15, 0.7, -3.9], [0.05, 1.2, 0.15]),
        _shape(ids, "HeliSkidLeft", "Cube", dark, [-0.8, -1.0, 0.4], [0.12, 0.12, 2.8]),
        _shape(ids, "HeliSkidRight", "Cube", dark, [0.8, -1.0, 0.4], [0.12, 0.12, 2.8]),
        rotor,
    ]
    airframe = obj(ids, "HeliAirframe", children=parts, position=HELI_PATH[0][1], rotation=[0, 70, 0])
    return obj(ids, "CutsceneHelicopter", [comp("Animator", controller={"controller": HELI_CONTROLLER})], [airframe],
               active=False)


def opening_cutscene(ids):
    return obj(ids, "OpeningCutscene", children=[helicopter(ids)])


def swinging_sign(ids):
    """A board with the controls picture hanging from a post left of the start;
    its first child swings."""
    board = _shape(ids, "Board", "Quad", "materials/ControllerSign.json", [0, -0.55, 0], [1.2, 0.8, 1])
    chains = [_shape(ids, "Chain" + side, "Cube", "materials/HelicopterDark.json", [x, -0.1, 0], [0.02, 0.2, 0.02])
              for side, x in (("L", -0.5), ("R", 0.5))]
    swing = obj(ids, "Sign", [comp("Animator", controller={"controller": SIGN_CONTROLLER})], chains + [board])
    post = _shape(ids, "Post", "Cylinder", "materials/SignPost.json", [0.9, -0.9, 0], [0.1, 0.9, 0.1])
    arm = _shape(ids, "Arm", "Cube", "materials/SignPost.json", [0.45, 0, 0], [1.0, 0.08, 0.08])
    # Low and to the left: clear of the lines from the start up to the towers' figures.
    return obj(ids, "Swinging_Controller_Sign", children=[swing, post, arm], position=[-3.5, 1.8, 4.5])


def intro_cutscene(ids):
    """The pilot who waits at the start and waves the helicopter in."""
    suit = "materials/PilotSuit.json"
    arm = obj(ids, "WavingArm", [comp("Animator", controller={"controller": PILOT_CONTROLLER})],
              [_shape(ids, "Sleeve", "Cube", suit, [0, 0.35, 0], [0.15, 0.7, 0.15])], position=[0.3, 1.45, 0])
    return obj(ids, "IntroCutscene", children=[
        _shape(ids, "Body", "Capsule", suit, [0, 0.9, 0], [0.5, 0.9, 0.5]),
        _shape(ids, "Head", "Sphere", "materials/PilotHelmet.json", [0, 1.9, 0], [0.35, 0.35, 0.35]),
        arm], position=[5.5, 0, 11], rotation=[0, 205, 0])


def intro_objects(ids):
    """Hints at the start, shown once play begins and hidden by the first
    teleport: an arrow towards the nearest pad and what to do there."""
    paint = "materials/IntroArrow.json"
    arrow = obj(ids, "Arrow", children=[
        _shape(ids, "Shaft", "Cube", paint, [0, 0, 0], [1.6, 0.08, 0.3]),
        _shape(ids, "HeadL", "Cube", paint, [0.7, 0, 0.2], [0.7, 0.08, 0.2], rotation=[0, 35, 0]),
        _shape(ids, "HeadR", "Cube", paint, [0.7, 0, -0.2], [0.7, 0.08, 0.2], rotation=[0, -35, 0])],
        position=[1.8, 0.3, 3.6], rotation=[0, -23, 0])  # towards Teleport_01 at (8, 0, 6)
    text = obj(ids, "Hint", [comp("TextMesh", text="Point at a glowing pad\nand pull the trigger to teleport",
                                  fontSize=48, characterSize=0.03, anchor="MiddleCenter", alignment="Center"),
                             comp("MeshRenderer")], position=[-0.5, 2.3, 5])
    return obj(ids, "Intro_Objects", children=[arrow, text])


def scene_objects(ids):
    """The opening's objects of the game scene, in scene order."""
    return [intro_objects(ids), opening_cutscene(ids), swinging_sign(ids), intro_cutscene(ids)]


def heli_controller():
    return {"defaultState": "FlyBy",
            "states": [{"name": "FlyBy", "loop": False,
                        "clip": {"length": CUTSCENE_SECONDS,
                                 "curves": position_curves("HeliAirframe", HELI_PATH) + [
                                     {"path": "HeliAirframe", "property": "localEulerAngles.y",
                                      "keys": [[0, 70], [12, 90], [18, 90], [CUTSCENE_SECONDS, 60]]}]}}]}


def rotor_controller():
    return {"defaultState": "Spin",
            "states": [{"name": "Spin", "loop": True,
                        "clip": {"length": 0.3, "curves": [{"property": "localEulerAngles.y",
                                                            "keys": [[0, 0], [0.3, 360]]}]}}]}


def sign_controller():
    """At rest until the helicopter comes ("PlayHeli"), swinging in its
    downwash until the cutscene ends ("AnimDone")."""
    return {"parameters": [{"name": "PlayHeli", "type": "trigger"}, {"name": "AnimDone", "type": "trigger"}],
            "defaultState": "Still",
            "states": [{"name": "Still", "loop": True,
                        "clip": {"length": 1.0, "curves": [{"property": "localEulerAngles.z",
                                                            "keys": [[0, 0], [1.0, 0]]}]}},
                       {"name": "Swing", "loop": True,
                        "clip": {"length": 2.0, "curves": [{"property": "localEulerAngles.z",
                                                            "keys": [[0, 0], [0.5, 14], [1.0, 0], [1.5, -14],
                                                                     [2.0, 0]]}]}}],
            "transitions": [{"from": "Still", "to": "Swing", "conditions": [{"parameter": "PlayHeli"}]},
                            {"from": "any", "to": "Still", "conditions": [{"parameter": "AnimDone"}],
                             "duration": 0.3}]}


def pilot_controller():
    return {"defaultState": "Wave",
            "states": [{"name": "Wave", "loop": True,
                        "clip": {"length": 1.2, "curves": [{"property": "localEulerAngles.z",
                                                            "keys": [[0, 150], [0.6, 110], [1.2, 150]]}]}}]}


def rig_controller():
    """The player rig's controller: the camera rig (the rig's child
    "CameraRig") rests at the rig's origin, and moves up and back while
    "ShouldPlayCamAnim" is set; clearing it brings the camera back within
    0.25 s, before the opening switches the animator off where it stands."""
    rest = [(0, [0, 0, 0]), (1, [0, 0, 0])]
    return {"parameters": [{"name": "ShouldPlayCamAnim", "type": "bool", "default": False}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "loop": True,
                        "clip": {"length": 1.0, "curves": position_curves("CameraRig", rest)}},
                       {"name": "CutsceneCamera", "loop": False,
                        "clip": {"length": CAMERA_PATH[-1][0], "curves": position_curves("CameraRig", CAMERA_PATH)}}],
            "transitions": [{"from": "Idle", "to": "CutsceneCamera",
                             "conditions": [{"parameter": "ShouldPlayCamAnim", "mode": "if"}]},
                            # Back within a quarter second: under the black of a skip (held 0.25 s
                            # before it falls), and a glide rather than a jump as the closing fade rises.
                            {"from": "CutsceneCamera", "to": "Idle", "duration": 0.25,
                             "conditions": [{"parameter": "ShouldPlayCamAnim", "mode": "ifNot"}]}]}


def controllers():
    return {HELI_CONTROLLER: heli_controller(), ROTOR_CONTROLLER: rotor_controller(),
            SIGN_CONTROLLER: sign_controller(), PILOT_CONTROLLER: pilot_controller(),
            RIG_CONTROLLER: rig_controller()}


def materials():
    def colour(rgb):
        return {"shader": "Standard", "colors": {"_Color": rgb + [1]}}
    return {"materials/Helicopter.json": colour([0.85, 0.2, 0.15]),
            "materials/HelicopterDark.json": colour([0.15, 0.15, 0.18]),
            "materials/SignPost.json": colour([0.45, 0.3, 0.15]),
            "materials/PilotSuit.json": colour([0.9, 0.55, 0.1]),
            "materials/PilotHelmet.json": colour([0.95, 0.95, 0.95]),
            "materials/IntroArrow.json": colour([0.2, 0.85, 1.0]),
            "materials/ControllerSign.json": {"shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]},
                                              "textures": {"_MainTex": {"texture": "textures/controls/go.png"}}}}
