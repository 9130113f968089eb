"""The player rig of the boot scene (and its template): one camera rig per
headset family with its input back end, hand objects, reticle and controls
picture, the camera manager, the full-screen effects and their canvas.

Every rig hears through an AudioListener on its centre eye, and carries the
hand object "GoTrackedRemote" that the player rig looks up on every family
(on the Go it is the remote itself; elsewhere a hand-model object under the
family's own controller object, whose name the level endings look up).
Every rig can reach Action, Back, Menu and the four D-pad buttons."""
from .balls import add_to_rig as add_firing_kit
from .endings import rings
from .common import (ACTION, BACK, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, DPAD_UP, MENU, VELOCITY_CHANGE,
                     camera, comp, cref, obj, ref)
from .handui import controller_check, hand_ui_mesh
from .indicators import speed_flash
from . import visuals


# Hand-object names (the back ends' kHandObjectName).
GO_HAND = "GoTrackedRemote"
VIVE_HAND = "ViveControllerMain"
DAYDREAM_HAND = "GvrControllerPointer"
FOCUS_HAND = "FocusController"


def picture(name):
    """A controls picture written by tools/make_pictures.py."""
    return {"sprite": "textures/controls/" + name + ".png"}


def listener_eye(ids, name, children=()):
    """A centre eye: the camera the game calls the player's head, and the ear."""
    return obj(ids, name, [camera(), comp("AudioListener")], children)


def go_hand_model(ids):
    """The hand object the player rig looks up on every family, under the
    family's own controller object (so it follows that controller)."""
    return obj(ids, GO_HAND)


def oculus_eyes(ids, rig_name, with_kit):
    eyes = [listener_eye(ids, "CenterEyeAnchor"),
            obj(ids, "LeftEyeAnchor", [camera()]),
            obj(ids, "RightEyeAnchor", [camera()])]
    space = obj(ids, "TrackingSpace", children=eyes)
    kit = [comp("OculusCameraRig")] if with_kit else []
    return obj(ids, rig_name, kit, [space]), space


def reticle_for(ids):
    """The reticle under a hand object: a quad that the pointer turns to face
    the eye, with the ring picture of visuals; its own material copy is
    tinted with the speed step's colour. wire_reticle points it at the hand."""
    size = visuals.RETICLE_SCALE
    reticle = obj(ids, "Reticle", [comp("ControllerPointer"),
                                   comp("MeshFilter", mesh={"primitive": "Quad"}),
                                   {"type": "MeshRenderer",
                                    "fields": {"materials": [{"material": visuals.RETICLE_MATERIAL}]}}],
                  layer="Ignore Raycast", scale=[size, size, size])
    return reticle


def wire_reticle(reticle, hand, camera_manager_id):
    reticle["components"][0]["fields"] = {"controller": ref(hand),
                                          "camManager": {"component": [camera_manager_id, "CameraManager"]}}


def go_entry(ids, camera_manager_id):
    rig, space = oculus_eyes(ids, "OVRCameraRigQuix", True)
    reticle = reticle_for(ids)
    remote = obj(ids, GO_HAND,
                 [comp("OculusTrackedRemote"), comp("ControllerWorldForward")], [reticle, hand_ui_mesh(ids)])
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
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT],
                    # The remote has three buttons: Menu is the touchpad's middle click.
                    DpadMiddleButtons=[MENU],
                    controlsImage=picture("go"), controlsImageGear=picture("gear"))
    return obj(ids, "Rig_Oculus_Go", [controls], [rig, controller_check(ids)], active=False)


def touch_entry(ids, camera_manager_id, entry_name, rig_name, remote_name, back_end, picture_name):
    """Rift and Quest: one Touch controller in the right hand drives the game.
    bumperButtons stays empty: on these controllers it is the trigger itself."""
    rig, space = oculus_eyes(ids, rig_name, True)
    reticle = reticle_for(ids)
    remote = obj(ids, remote_name,
                 [comp("OculusTrackedRemote"), comp("ControllerWorldForward")], [reticle, go_hand_model(ids)])
    space["children"].append(obj(ids, "RightHandAnchor", children=[remote]))
    space["children"].append(obj(ids, "LeftHandAnchor"))
    wire_reticle(reticle, remote, camera_manager_id)
    controls = comp(back_end,
                    controller=cref(remote, "OculusTrackedRemote"),
                    controllerPointer=cref(reticle, "ControllerPointer"),
                    triggerButtons=[ACTION], velocityButtons=[VELOCITY_CHANGE], menuButtons=[BACK],
                    touchpadButtons=[MENU],
                    DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT],
                    controlsImage=picture(picture_name))
    return obj(ids, entry_name, [controls], [rig], active=False)


def vive_entry(ids, camera_manager_id):
    # The entry's id is needed by the pose tracker's connection callback, so
    # the entry is built first and its back end added afterwards.
    entry = obj(ids, "Rig_Vive", active=False)
    cam = listener_eye(ids, "Camera")
    reticle = reticle_for(ids)
    right = obj(ids, VIVE_HAND,
                [comp("VivePoseTracker", inputSource="right",
                      onConnectedChanged=[{"object": entry["id"], "component": "ViveControls",
                                           "method": "OnConnectedChanged"}]),
                 comp("ControllerWorldForward")], [reticle, go_hand_model(ids)])
    wire_reticle(reticle, right, camera_manager_id)
    entry["children"] = [obj(ids, "[CameraRig]", children=[cam, right])]
    entry["components"] = [comp("ViveControls", controllerTransform=ref(right), hmd=ref(cam),
                                controllerPointer=cref(reticle, "ControllerPointer"),
                                triggerButton="trigger", menuButton="menu",
                                rotateLeftButton="touchpad/left", rotateRightButton="touchpad/right",
                                ballSpeedIncreasedButton="touchpad/up",
                                ballSpeedDecreasedButton="touchpad/down",
                                # The wand's menu button is its back button as well.
                                triggerButtons=[ACTION], menuButtons=[MENU, BACK],
                                DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT],
                                DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                                controlsImage=picture("vive"))]
    return entry


def daydream_entry(ids, camera_manager_id):
    head = obj(ids, "head", [camera(), comp("AudioListener"), comp("DaydreamHeadset")])
    reticle = reticle_for(ids)
    ctrl = obj(ids, DAYDREAM_HAND, [comp("DaydreamTrackedController"), comp("ControllerWorldForward")],
               [reticle, go_hand_model(ids)])
    wire_reticle(reticle, ctrl, camera_manager_id)
    controls = comp("DaydreamControls", controller=cref(ctrl, "DaydreamTrackedController"),
                    controllerTransform=ref(ctrl), hmd=cref(head, "DaydreamHeadset"),
                    controllerPointer=cref(reticle, "ControllerPointer"),
                    # The app button is the controller's only free button: Menu and Back.
                    menuButtons=[MENU, BACK], touchpadButtons=[ACTION],
                    DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT],
                    controlsImage=picture("daydream"))
    return obj(ids, "Rig_Daydream", [controls], [head, ctrl], active=False)


def focus_entry(ids, camera_manager_id):
    # The entry carries the Focus rig's fixed name: the back end on it
    # registers itself from that name when it is created.
    head = obj(ids, "head", [camera(), comp("AudioListener"), comp("FocusPoseTracker", role="head")],
               [obj(ids, "Eye Left", [camera()]), obj(ids, "Eye Right", [camera()])])
    reticle = reticle_for(ids)
    # The Focus has one controller, in whichever hand the player uses.
    hand = obj(ids, FOCUS_HAND, [comp("FocusPoseTracker", role="right", followDominantHand=True),
                                 comp("ControllerWorldForward")],
               [reticle, go_hand_model(ids)])
    wire_reticle(reticle, hand, camera_manager_id)
    controller = obj(ids, "Controller", children=[hand])
    # Back sits on the touchpad press: turning and the speed step read it there.
    controls = comp("WaveControls", controller=cref(hand, "FocusPoseTracker"),
                    hmd=cref(head, "FocusPoseTracker"),
                    controllerPointer=cref(reticle, "ControllerPointer"),
                    triggerButtons=[ACTION], menuButtons=[MENU], touchpadButtons=[BACK],
                    DpadUpButtons=[DPAD_UP], DpadDownButtons=[DPAD_DOWN],
                    DpadLeftButtons=[DPAD_LEFT], DpadRightButtons=[DPAD_RIGHT],
                    controlsImage=picture("focus"))
    return obj(ids, "FocusRig", [controls], [head, controller], active=False)


def rig_entries(ids, camera_manager_id):
    """The 11-entry rig list, indexed by platform; families without a rig get null."""
    default = obj(ids, "Rig_Default", [camera(), comp("AudioListener")], [go_hand_model(ids)], active=False)
    go = go_entry(ids, camera_manager_id)
    rift = touch_entry(ids, camera_manager_id, "Rig_Oculus_Rift", "OVRCameraRigRift", "RiftTrackedRemote",
                       "RiftControls", "rift")
    quest = touch_entry(ids, camera_manager_id, "Rig_Oculus_Quest", "OVRCameraRigQuest", "QuestTrackedRemote",
                        "QuestControls", "quest")
    vive = vive_entry(ids, camera_manager_id)
    daydream = daydream_entry(ids, camera_manager_id)
    focus = focus_entry(ids, camera_manager_id)
    entries = [default, go, rift, quest, vive, None, None, None, daydream, None, focus]
    return entries, [e for e in entries if e]


def effects_canvas(ids):
    def image(name, on, rgb, texture=None):
        # The effects drive only the alpha; colour and texture are the scene's.
        fields = {"color": rgb + [0.0], "raycastTarget": False}
        if texture:
            fields["texture"] = {"texture": texture}
        return obj(ids, name, [{"type": "RawImage", "enabled": on, "fields": fields}], layer="UI")
    fade = image("BlackFadeImage", False, [0, 0, 0])
    damage = image("DamageImage", True, [0.6, 0, 0])
    # Clear middle, dark rim (tools/make_pictures.py): the vignette closes in from the edges.
    vignette = image("VignetteImage", True, [0, 0, 0], "textures/Vignette.png")
    canvas = obj(ids, "EffectsCanvas", [comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=100)],
                 [fade, damage, vignette], layer="UI")
    return canvas, fade, damage, vignette


# The black fade's speed (alpha per second). It must be full black before the
# first change of view it covers: a teleport moves the player 0.4 s after its
# fade starts, the opening swaps the gallery for the cutscene after 0.25 s, the
# full reset moves the level after 0.3 s, and the endings show their scene
# after 0.4 s. At 4 the fade rises from 0.1 to black in 0.225 s, holds 0.25 s
# and clears in 0.24 s; at the default 1 those changes came at alpha 0.36 to 0.54.
BLACK_FADE_SPEED = 4.0


def player_rig(ids):
    camera_rig_id = ids()  # the camera manager's object id, needed by the reticle
    entries, children = rig_entries(ids, camera_rig_id)
    canvas, fade_img, damage_img, vignette_img = effects_canvas(ids)
    camera_rig = {
        "id": camera_rig_id, "name": "CameraRig",
        "components": [
            comp("CameraManager", m_CameraList=[ref(e) if e else None for e in entries]),
            comp("CamFX_BlackFade", FadeImage=cref(fade_img, "RawImage"), fadeSpeed=BLACK_FADE_SPEED),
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
              [camera_rig] + rings(ids) + [speed_flash(ids)], tag="Player", layer="Player")
    add_firing_kit(ids, rig)
    return rig, camera_rig
