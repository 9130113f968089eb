"""The boot scene: the player rig, the boot controller, the splash, the
text table, the hand interface's canvas and the interface event system, with the splash's animator controller (the rig's is the opening's, tools/scenegen/opening.py)."""
from .balls import detach_factory
from .common import Ids, comp, cref, obj, ref
from .handui import event_system, hand_ui_canvas
from .indicators import speed_gauge
from .rig import player_rig


def boot_scene():
    ids = Ids()
    rig, camera_rig = player_rig(ids)
    factory = detach_factory(rig)
    logo = obj(ids, "Logo", [comp("MeshFilter", mesh={"primitive": "Quad"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/SplashLogo.json"}]}},
                             comp("ImageSlowScale")],
               position=[0, 0, 3], scale=[1.6, 0.9, 1])  # the rig stands at the origin: eye height, ahead
    fake = obj(ids, "FakeSplash", [comp("Animator", controller={"controller": "anim/Splash.json"})], [logo])
    fake["components"].append(comp("FakeSplash", anim=cref(fake, "Animator")))
    real = obj(ids, "RealSplash", [comp("Canvas", renderMode="ScreenSpaceOverlay")], layer="UI")
    # The boot scene's clock only mirrors the game scene's counting clock: two
    # counting clocks would both ask for the TIMEOUT loss.
    timer = obj(ids, "Timer", [comp("timer", isInitialTimer=True)], active=False)
    switch = obj(ids, "InitalSceneSwitch", [comp("InitalSceneSwitch",
                                                 playerController=cref(rig, "PlayerController"),
                                                 cameraManager=cref(camera_rig, "CameraManager"),
                                                 fakeSplash=cref(fake, "FakeSplash"),
                                                 RealSplash=ref(real), Timer=ref(timer)),
                                            comp("ApplicationManager")])
    # The text table loads first of all (its priority) and lives across loads.
    texts = obj(ids, "TextTable", [comp("DataStrings")])
    # The hand interface's canvas must be in the boot scene: its assigner hands
    # "HandUI" to the mesh after this scene's load too.
    hand_ui = hand_ui_canvas(ids, switch)
    # The speed display keeps itself across loads, so it is a root of its own.
    gauge = speed_gauge(ids)
    return {"objects": [texts, rig, factory, switch, fake, real, timer, hand_ui, event_system(ids), gauge]}


def splash_controller(seconds):
    return {"defaultState": "Splash",
            "states": [{"name": "Splash", "loop": False,
                        "clip": {"length": seconds,
                                 "curves": [{"path": "Logo", "property": "active", "keys": [[0, 1], [seconds, 1]]}]}}]}


def splash_material():
    """The title picture (tools/make_pictures.py); the logo's fade drives _Color's alpha."""
    return {"shader": "Standard", "blendMode": "Fade", "colors": {"_Color": [1, 1, 1, 0]},
            "textures": {"_MainTex": {"texture": "textures/SplashTitle.png"}}}
