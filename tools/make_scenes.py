#!/usr/bin/env python3
"""Writes the boot scene, the game scene, the player-rig template and their
small assets (splash animation, physic materials) into assets/.

The scenes are plain JSON that the engine loads; this script is where their
structure is kept readable (one function per object group) and consistent
(ids are handed out in one place, references name them). Run it again after
changing it:

    python3 tools/make_scenes.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")

# Logical buttons by number (the input layer's ZelkButton).
BACK, ACTION, DPAD_DOWN, DPAD_UP, DPAD_LEFT, DPAD_RIGHT = 1, 3, 5, 6, 7, 8
VELOCITY_CHANGE, MENU = 2, 9

SFX_LISTS = {
    "SFX_Impact_Soft": "impact_soft", "SFX_Impact_Normal": "impact_normal",
    "SFX_Impact_Reverb": "impact_reverb", "SFX_Player_Damage": "player_hurt",
    "SFX_Zombie_Rise": "zombie_rise", "SFX_Zombie_Groan": "zombie_groan",
    "SFX_Zombie_Attack": "zombie_attack", "SFX_Camera_Rotate": "camera_rotate",
    "SFX_Teleport": "teleport", "SFX_Bullet_Pickup": "bullet_pickup",
    "SFX_Life_Pickup": "life_pickup", "SFX_Pickup": "pickup",
    "SFX_Token_Zombie": "token_zombie_male", "SFX_Token_Zombie_Female": "token_zombie_female",
    "SFX_Token_Human_Male": "token_human_male", "SFX_Token_Human_Female": "token_human_female",
    "SFX_Bounce_Ball": "bounce_ball", "SFX_Bounce_Pickup": "bounce_pickup",
}


class Ids:
    def __init__(self, start=1):
        self.next = start

    def __call__(self):
        i = self.next
        self.next += 1
        return i


def obj(ids, name, components=(), children=(), **extra):
    o = {"id": ids(), "name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def ref(o):
    return {"object": o["id"]}


def cref(o, type_name):
    return {"component": [o["id"], type_name]}


def camera(**fields):
    return comp("Camera", **fields)


# ---------------------------------------------------------------- the player rig

def oculus_eyes(ids, rig_name, with_kit):
    eyes = [obj(ids, "CenterEyeAnchor", [camera(), comp("AudioListener")]),
            obj(ids, "LeftEyeAnchor", [camera()]),
            obj(ids, "RightEyeAnchor", [camera()])]
    space = obj(ids, "TrackingSpace", children=eyes)
    kit = [comp("OculusCameraRig")] if with_kit else []
    return obj(ids, rig_name, kit, [space]), space


def reticle_for(ids):
    """The reticle dot under a hand object: its own material copy is tinted
    with the speed step's colour. wire_reticle points it at the hand."""
    reticle = obj(ids, "Reticle", [comp("ControllerPointer"),
                                   comp("MeshFilter", mesh={"primitive": "Sphere"}),
                                   {"type": "MeshRenderer",
                                    "fields": {"materials": [{"material": "materials/Reticle.json"}]}}],
                  layer="Ignore Raycast", scale=[0.03, 0.03, 0.03])
    return reticle


def wire_reticle(reticle, hand, camera_manager_id):
    reticle["components"][0]["fields"] = {"controller": ref(hand),
                                          "camManager": {"component": [camera_manager_id, "CameraManager"]}}


def go_entry(ids, camera_manager_id):
    rig, space = oculus_eyes(ids, "OVRCameraRigQuix", True)
    reticle = reticle_for(ids)
    remote = obj(ids, "GoTrackedRemote",
                 [comp("OculusTrackedRemote"), comp("ControllerWorldForward")], [reticle])
    hand = obj(ids, "RightHandAnchor", children=[remote])
    space["children"].append(hand)
    space["children"].append(obj(ids, "LeftHandAnchor"))
    wire_reticle(reticle, remote, camera_manager_id)
    controls = comp("OculusControls",
                    controller=ref(remote), trackedRemote=cref(remote, "OculusTrackedRemote"),
                    controllerRight=ref(hand), controllerLeft=ref(space["children"][-1]),
                    controllerPointer=cref(reticle, "ControllerPointer"),
                    triggerButtons=[ACTION], menuButtons=[BACK],
                    DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT])
    return obj(ids, "Rig_Oculus_Go", [controls], [rig], active=False)


def touch_entry(ids, camera_manager_id, entry_name, rig_name, remote_name, back_end):
    """Rift and Quest: one Touch controller in the right hand drives the game.
    bumperButtons stays empty: on these controllers it is the trigger itself."""
    rig, space = oculus_eyes(ids, rig_name, True)
    reticle = reticle_for(ids)
    remote = obj(ids, remote_name,
                 [comp("OculusTrackedRemote"), comp("ControllerWorldForward")], [reticle])
    space["children"].append(obj(ids, "RightHandAnchor", children=[remote]))
    space["children"].append(obj(ids, "LeftHandAnchor"))
    wire_reticle(reticle, remote, camera_manager_id)
    controls = comp(back_end,
                    controller=cref(remote, "OculusTrackedRemote"),
                    controllerPointer=cref(reticle, "ControllerPointer"),
                    triggerButtons=[ACTION], velocityButtons=[VELOCITY_CHANGE], menuButtons=[BACK],
                    touchpadButtons=[MENU],
                    DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT])
    return obj(ids, entry_name, [controls], [rig], active=False)


def vive_entry(ids, camera_manager_id):
    # The entry's id is needed by the pose tracker's connection callback, so
    # the entry is built first and its back end added afterwards.
    entry = obj(ids, "Rig_Vive", active=False)
    cam = obj(ids, "Camera", [camera()])
    reticle = reticle_for(ids)
    right = obj(ids, "Controller (right)",
                [comp("VivePoseTracker", inputSource="right",
                      onConnectedChanged=[{"object": entry["id"], "component": "ViveControls",
                                           "method": "OnConnectedChanged"}]),
                 comp("ControllerWorldForward")], [reticle])
    wire_reticle(reticle, right, camera_manager_id)
    entry["children"] = [obj(ids, "[CameraRig]", children=[cam, right])]
    entry["components"] = [comp("ViveControls", controllerTransform=ref(right), hmd=ref(cam),
                                controllerPointer=cref(reticle, "ControllerPointer"),
                                triggerButton="trigger", menuButton="menu",
                                rotateLeftButton="touchpad/left", rotateRightButton="touchpad/right",
                                ballSpeedIncreasedButton="touchpad/up",
                                ballSpeedDecreasedButton="touchpad/down",
                                triggerButtons=[ACTION], menuButtons=[MENU],
                                DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT])]
    return entry


def daydream_entry(ids, camera_manager_id):
    head = obj(ids, "head", [camera(), comp("DaydreamHeadset")])
    reticle = reticle_for(ids)
    ctrl = obj(ids, "Controller", [comp("DaydreamTrackedController"), comp("ControllerWorldForward")], [reticle])
    wire_reticle(reticle, ctrl, camera_manager_id)
    controls = comp("DaydreamControls", controller=cref(ctrl, "DaydreamTrackedController"),
                    controllerTransform=ref(ctrl), hmd=cref(head, "DaydreamHeadset"),
                    controllerPointer=cref(reticle, "ControllerPointer"),
                    menuButtons=[MENU], touchpadButtons=[ACTION],
                    DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT])
    return obj(ids, "Rig_Daydream", [controls], [head, ctrl], active=False)


def focus_entry(ids, camera_manager_id):
    # The entry carries the Focus rig's fixed name: the back end on it
    # registers itself from that name when it is created.
    head = obj(ids, "head", [camera(), comp("FocusPoseTracker", role=1)],
               [obj(ids, "Eye Left", [camera()]), obj(ids, "Eye Right", [camera()])])
    reticle = reticle_for(ids)
    hand = obj(ids, "ControllerRight", [comp("FocusPoseTracker", role=2), comp("ControllerWorldForward")],
               [reticle])
    wire_reticle(reticle, hand, camera_manager_id)
    controller = obj(ids, "Controller", children=[hand])
    # Back sits on the touchpad press: turning and the speed step read it there.
    controls = comp("WaveControls", controller=cref(hand, "FocusPoseTracker"),
                    hmd=cref(head, "FocusPoseTracker"),
                    controllerPointer=cref(reticle, "ControllerPointer"),
                    triggerButtons=[ACTION], menuButtons=[MENU], touchpadButtons=[BACK],
                    DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT])
    return obj(ids, "FocusRig", [controls], [head, controller], active=False)


def rig_entries(ids, camera_manager_id):
    """The 11-entry rig list, indexed by platform; families without a rig get null."""
    default = obj(ids, "Rig_Default", [camera()], active=False)
    go = go_entry(ids, camera_manager_id)
    rift = touch_entry(ids, camera_manager_id, "Rig_Oculus_Rift", "OVRCameraRigRift", "RiftTrackedRemote",
                       "RiftControls")
    quest = touch_entry(ids, camera_manager_id, "Rig_Oculus_Quest", "OVRCameraRigQuest", "QuestTrackedRemote",
                        "QuestControls")
    vive = vive_entry(ids, camera_manager_id)
    daydream = daydream_entry(ids, camera_manager_id)
    focus = focus_entry(ids, camera_manager_id)
    entries = [default, go, rift, quest, vive, None, None, None, daydream, None, focus]
    return entries, [e for e in entries if e]


def effects_canvas(ids):
    def image(name, on, rgb):
        # The effects drive only the alpha; colour and texture are the scene's.
        return obj(ids, name, [{"type": "RawImage", "enabled": on,
                                "fields": {"color": rgb + [0.0], "raycastTarget": False}}], layer="UI")
    fade = image("BlackFadeImage", False, [0, 0, 0])
    damage = image("DamageImage", True, [0.6, 0, 0])
    vignette = image("VignetteImage", True, [0, 0, 0])
    canvas = obj(ids, "EffectsCanvas", [comp("Canvas", renderMode=0, sortingOrder=100)],
                 [fade, damage, vignette], layer="UI")
    return canvas, fade, damage, vignette


def player_rig(ids):
    camera_rig_id = ids()  # the camera manager's object id, needed by the reticle
    entries, children = rig_entries(ids, camera_rig_id)
    canvas, fade_img, damage_img, vignette_img = effects_canvas(ids)
    camera_rig = {
        "id": camera_rig_id, "name": "CameraRig",
        "components": [
            comp("CameraManager", m_CameraList=[ref(e) if e else None for e in entries]),
            comp("CamFX_BlackFade", FadeImage=cref(fade_img, "RawImage"), fadeSpeed=1.0),
            comp("CamFX_Damage", FadeImage=cref(damage_img, "RawImage"), fadeSpeed=1.0),
            comp("CamFX_BlackVignette", FadeImage=cref(vignette_img, "RawImage"), fadeSpeed=1.0),
        ],
        "children": children + [canvas],
    }
    camera_rig["components"].insert(1, comp("CameraEffects", Effects=[
        cref(camera_rig, "CamFX_BlackFade"), None, cref(camera_rig, "CamFX_Damage"),
        cref(camera_rig, "CamFX_BlackVignette"), None]))
    rig = obj(ids, "PlayerController",
              [comp("PlayerController"),
               {"type": "AudioSource", "fields": {"playOnCreate": False, "spatialBlend": 0.0}},
               comp("Animator", controller={"controller": "anim/PlayerRig.json"}),
               comp("ChestBeam")],
              [camera_rig], tag="Player", layer="Player")
    return rig, camera_rig


# ---------------------------------------------------------------- scenes

def boot_scene():
    ids = Ids()
    rig, camera_rig = player_rig(ids)
    logo = obj(ids, "Logo", [comp("MeshFilter", mesh={"primitive": "Quad"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/SplashLogo.json"}]}},
                             comp("ImageSlowScale")],
               position=[0, 1.6, 3], scale=[1.6, 0.9, 1])
    fake = obj(ids, "FakeSplash", [comp("Animator", controller={"controller": "anim/Splash.json"})], [logo])
    fake["components"].append(comp("FakeSplash", anim=cref(fake, "Animator")))
    real = obj(ids, "RealSplash", [comp("Canvas", renderMode=0)], layer="UI")
    timer = obj(ids, "Timer", [comp("timer")], active=False)
    switch = obj(ids, "InitalSceneSwitch", [comp("InitalSceneSwitch",
                                                 playerController=cref(rig, "PlayerController"),
                                                 cameraManager=cref(camera_rig, "CameraManager"),
                                                 fakeSplash=cref(fake, "FakeSplash"),
                                                 RealSplash=ref(real), Timer=ref(timer)),
                                            comp("ApplicationManager")])
    # The text table loads first of all (its priority) and lives across loads.
    texts = obj(ids, "TextTable", [comp("DataStrings")])
    return {"objects": [texts, rig, switch, fake, real, timer]}


def game_scene():
    ids = Ids()
    state_fields = {name: [{"clip": f"audio/{clip}.wav"}] for name, clip in SFX_LISTS.items()}
    state_fields.update({
        "PreHit_PhyMat": {"physicMaterial": "physics/PreHit.json"},
        "PostHit_PhyMat": {"physicMaterial": "physics/PostHit.json"},
        "Ball_PhyMat": {"physicMaterial": "physics/Ball.json"},
        "Ground_PhyMat": {"physicMaterial": "physics/Ground.json"},
        # One colour per speed step, slow to fast: green, yellow, orange, red.
        "BALL_VELOCITY_COLORS": [[0.2, 0.9, 0.3], [0.95, 0.9, 0.2], [1.0, 0.55, 0.1], [0.95, 0.15, 0.1]],
        "BALL_VELOCITY_RIM_COLORS": [[0.6, 1.0, 0.6], [1.0, 1.0, 0.6], [1.0, 0.8, 0.5], [1.0, 0.5, 0.5]],
        "Ball_Velocity": 8.6, "Ball_Mass": 0.015, "Block_Mass": 0.011, "currentSpeedIterator": 2,
        "Balls": 25, "Lives": 3, "Undos": 10, "Coins": 0,
    })
    state = obj(ids, "DataStorage", [comp("DataStorage", **state_fields)])
    audio = obj(ids, "AudioManager", [comp("AudioManager")])
    warnings = obj(ids, "BallLivesWarningManager", [comp("BallLivesWarningManager")])
    start = obj(ids, "TeleportStart", [comp("TeleportPoint")], position=[0, 0, 0], layer="PointerInteractOBJ")
    end = obj(ids, "TeleportEnd", [comp("TeleportPoint"), comp("TeleportWinObserver")],
              position=[0, 12, 30], layer="PointerInteractOBJ")
    clock = obj(ids, "LevelClock", [comp("timer")])
    return {"objects": [state, audio, warnings, start, end, clock]}


def splash_controller(seconds):
    return {"defaultState": "Splash",
            "states": [{"name": "Splash", "loop": False,
                        "clip": {"length": seconds,
                                 "curves": [{"path": "Logo", "property": "active", "keys": [[0, 1], [seconds, 1]]}]}}]}


def rig_controller():
    return {"parameters": [{"name": "ShouldPlayCamAnim", "type": "bool", "default": False}],
            "defaultState": "Idle", "states": [{"name": "Idle", "loop": True}]}


def physic_material(dynamic, static, bounce):
    return {"dynamicFriction": dynamic, "staticFriction": static, "bounciness": bounce}


def splash_material():
    return {"shader": "Standard", "blendMode": "Fade", "colors": {"_Color": [1, 1, 1, 0]}}


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(rel)


def main():
    write("scenes/Boot.json", boot_scene())
    write("scenes/Game.json", game_scene())
    rig, _ = player_rig(Ids())
    write("templates/PlayerRig.json", {"objects": [rig]})
    write("anim/Splash.json", splash_controller(6.0))
    write("anim/PlayerRig.json", rig_controller())
    write("materials/SplashLogo.json", splash_material())
    write("materials/Reticle.json", {"shader": "Standard",
                                     "colors": {"_Color": [1, 1, 1, 1], "_EmissionColor": [1, 1, 1, 1]},
                                     "keywords": ["_EMISSION"]})
    write("physics/PreHit.json", physic_material(0.6, 0.6, 0.0))
    write("physics/PostHit.json", physic_material(0.4, 0.4, 0.1))
    write("physics/Ball.json", physic_material(0.3, 0.3, 0.4))
    write("physics/Ground.json", physic_material(0.8, 0.8, 0.0))


if __name__ == "__main__":
    main()
