"""The hand interface: the projected mesh on the Go remote with its assigner,
the "HandUI" canvas it shows (the controls picture and the Quit button), the
controller-missing prompt of the Go rig, and the interface event system."""
from .common import comp, obj, ref


def hand_ui_mesh(ids):
    """A small quad above the remote that shows the projected canvas. Its collider
    is a trigger so balls and bodies pass through it; ray hits still report uv."""
    return obj(ids, "HandUIMesh",
               [comp("MeshFilter", mesh={"primitive": "Quad"}),
                {"type": "MeshRenderer", "fields": {"materials": []}},
                comp("MeshCollider", isTrigger=True),
                {"type": "PlyxMesh", "enabled": False,
                 "fields": {"ResolutionFactor": 1.0, "HideOriginalCanvasInLayer": "UI"}},
                comp("HandUI_Assigner")],
               layer="UI", position=[0, 0.06, 0.02], rotation=[60, 0, 0], scale=[0.12, 0.06, 1])


def controller_check(ids):
    """The Go rig's prompt: shown while the remote is not connected."""
    prompt = obj(ids, "ControllerPrompt",
                 [comp("TextMesh", text="Connect the controller", fontSize=48)],
                 position=[0, 0, 2], scale=[0.01, 0.01, 0.01], active=False)
    check = obj(ids, "ControllerCheck", [], [prompt])
    check["components"] = [comp("ControllerCheck", controller=ref(prompt))]
    return check


def hand_ui_canvas(ids, application_manager):
    """The world-space canvas the hand mesh shows, far below the level where no
    player camera looks; one canvas unit is one pixel of the projected texture."""
    picture = obj(ids, "ControlsPicture",
                  [comp("RectTransform", anchoredPosition=[-100, 0], sizeDelta=[180, 180]),
                   comp("Image", raycastTarget=False)], layer="UI")
    picture["components"].append(comp("ControlsUISwapper", image={"component": [picture["id"], "Image"]}))
    label = obj(ids, "Text", [comp("RectTransform", sizeDelta=[160, 60]),
                              comp("Text", text="Quit", fontSize=32, alignment="MiddleCenter",
                                   raycastTarget=False)], layer="UI")
    quit_button = obj(ids, "Quit",
                      [comp("RectTransform", anchoredPosition=[100, 0], sizeDelta=[160, 60]),
                       comp("Image", color=[0.2, 0.2, 0.2, 1]),
                       comp("Button", onClick=[{"object": application_manager["id"],
                                                "component": "ApplicationManager", "method": "Quit"}])],
                      [label], layer="UI")
    return obj(ids, "HandUI",
               [comp("RectTransform", sizeDelta=[400, 200]),
                comp("Canvas", renderMode="WorldSpace"),
                comp("GraphicRaycaster")],
               [picture, quit_button], layer="UI", position=[0, -1000, 0])


def event_system(ids):
    """The interface event system; its pointer is the controller ray (the mouse on the desktop)."""
    return obj(ids, "EventSystem", [comp("EventSystem"), comp("PointerInputModule"), comp("ControllerUIPointer")])
