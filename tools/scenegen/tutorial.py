"""The help card and the shooting gallery of the game scene.

"TutorialCards" holds the help card: TutorialCardMenu, its animator (authored
disabled: the card is closed) and the controls diagram, which
ControlsUISwapper replaces with the live back end's picture. The card's code
switches every renderer off when it is created and deactivates the card's
children when it closes, and opening only enables the animator, so the
card's one state brings every piece back (active and drawn) while it grows
to full size. The card's own object draws nothing: closing must hide it all.

"GalleryTutorial" stands on the start point ("TeleportStart", facing +Z) with
two children, inactive until the opening shows the gallery: "GalleryTargets"
(a shelf of gallery zombies, each with its checkmark above it, two gallery
pickups and the two gallery pixies above the shelf, tools/scenegen/pixies.py) and "GalleryDisplay" (the heart counter and the skip button). Every
target names the gallery, so it registers when it is first shown."""
from .collectables import placed
from .common import comp, cref, obj, ref
from .pixies import gallery_pixies
from .points import GROUND
from .towers import FIGURE_HEIGHT, figure, renderer

CARD_CONTROLLER = "anim/TutorialCard.json"
CHECKMARK_CONTROLLER = "anim/Checkmark.json"
CARD_SHOW_SECONDS = 0.25
CHECKMARK_SECONDS = 0.3
# The card's pieces, each a direct child of the card with one MeshRenderer.
CARD_PARTS = ("Backing", "Diagram", "Title", "Hint")

# Gallery layout, in the start point's frame (ground level, +Z ahead).
SHELF_Z = 6.0
SHELF_TOP = 1.0
FIGURE_XS = (-1.6, 0.0, 1.6)
# The heart counter above the shelf, the skip button low in front of it (the
# start point's sign stands to the right).
COUNTER_AT = (0.0, 2.7, SHELF_Z + 0.3)
SKIP_AT = (0.0, 0.45, SHELF_Z - 1.4)
HINT_TEXT = "Action: throw a ball\nPoint at a pad, Action: teleport\nMenu: this card\nAction, Back or Menu: close"


def card_controller():
    """One state, entered whenever the animator is enabled: every piece
    active and drawn, the card growing from a fifth of its size."""
    curves = []
    for part in CARD_PARTS:
        curves.append({"path": part, "property": "active", "keys": [[0, 1]]})
        curves.append({"path": part, "component": "MeshRenderer", "property": "enabled", "keys": [[0, 1]]})
    for axis in "xyz":
        curves.append({"path": "", "property": "localScale." + axis, "keys": [[0, 0.2], [CARD_SHOW_SECONDS, 1]]})
    return {"parameters": [], "defaultState": "Show",
            "states": [{"name": "Show", "loop": False, "clip": {"length": CARD_SHOW_SECONDS, "curves": curves}}],
            "transitions": []}


def checkmark_controller():
    """Hidden until "Play"; then the mark pops up and stays."""
    hidden = {"length": 1, "curves": [{"path": "Mark", "property": "active", "keys": [[0, 0]]}]}
    shown = {"length": CHECKMARK_SECONDS,
             "curves": [{"path": "Mark", "property": "active", "keys": [[0, 1]]}] +
                       [{"path": "Mark", "property": "localScale." + a, "keys": [[0, 0], [CHECKMARK_SECONDS, 1]]}
                        for a in "xyz"]}
    return {"parameters": [{"name": "Play", "type": "trigger"}], "defaultState": "Hidden",
            "states": [{"name": "Hidden", "loop": True, "clip": hidden},
                       {"name": "Shown", "loop": False, "clip": shown}],
            "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Play"}]}]}


def materials():
    return {
        "materials/TutorialCard.json": {"shader": "Standard",
                                        "colors": {"_Color": [0.08, 0.1, 0.16, 1],
                                                   "_EmissionColor": [0.08, 0.1, 0.16, 1]},
                                        "keywords": ["_EMISSION"]},
        # The Go picture until ControlsUISwapper puts the live back end's one on the card's own copy.
        # Unlit: the picture's own colours, whatever the light on the card.
        "materials/TutorialDiagram.json": {"shader": "Unlit/Texture",
                                           "colors": {"_Color": [1, 1, 1, 1]},
                                           "textures": {"_MainTex": {"texture": "textures/controls/go.png"}}},
        "materials/Checkmark.json": {"shader": "Standard",
                                     "colors": {"_Color": [0.2, 0.9, 0.3, 1], "_EmissionColor": [0.2, 0.9, 0.3, 1]},
                                     "keywords": ["_EMISSION"]},
        "materials/GalleryShelf.json": {"shader": "Standard", "colors": {"_Color": [0.45, 0.3, 0.18, 1]}},
        "materials/SkipButton.json": {"shader": "Standard",
                                      "colors": {"_Color": [0.75, 0.2, 0.15, 1], "_EmissionColor": [0.4, 0.1, 0.08, 1]},
                                      "keywords": ["_EMISSION"]},
    }


def _text_mesh(ids, name, text, position, size, colour=(1, 1, 1, 1), **extra):
    return obj(ids, name, [comp("TextMesh", text=text, fontSize=64, characterSize=size, anchor="MiddleCenter",
                                alignment="Center", color=list(colour)),
                           {"type": "MeshRenderer", "fields": {"materials": []}}],
               position=position, **extra)


def _quad(ids, name, material, position, scale):
    return obj(ids, name, [comp("MeshFilter", mesh={"primitive": "Quad"}), renderer(material)],
               position=position, scale=scale)


def help_card(ids):
    """The card object the opening looks up by name; placed in front of the
    view when it opens. Its quads face the player (a quad shows its -Z side)."""
    backing = _quad(ids, "Backing", "materials/TutorialCard.json", [0, 0, 0.01], [1.4, 1.0, 1])
    diagram = _quad(ids, "Diagram", "materials/TutorialDiagram.json", [-0.35, -0.05, 0], [0.6, 0.6, 1])
    title = _text_mesh(ids, "Title", "CONTROLS", [0, 0.38, 0], 0.012)
    hint = _text_mesh(ids, "Hint", HINT_TEXT, [0.32, -0.05, 0], 0.0075)
    parts = [backing, diagram, title, hint]
    assert tuple(p["name"] for p in parts) == CARD_PARTS
    return obj(ids, "TutorialCards",
               [comp("TutorialCardMenu"),
                {"type": "Animator", "enabled": False, "fields": {"controller": {"controller": CARD_CONTROLLER}}},
                comp("ControlsUISwapper", controlsRenderer=cref(diagram, "MeshRenderer"))],
               parts, position=[0, -1000, 0])


def _checkmark(ids, name, position):
    """A green tick (two bars) above a figure; its animator shows it on "Play"."""
    short = obj(ids, "Short", [comp("MeshFilter", mesh={"primitive": "Cube"}), renderer("materials/Checkmark.json")],
                position=[-0.09, -0.03, 0], rotation=[0, 0, 45], scale=[0.2, 0.06, 0.06])
    long_ = obj(ids, "Long", [comp("MeshFilter", mesh={"primitive": "Cube"}), renderer("materials/Checkmark.json")],
                position=[0.08, 0.06, 0], rotation=[0, 0, -50], scale=[0.36, 0.06, 0.06])
    mark = obj(ids, "Mark", [], [short, long_])
    return obj(ids, name, [comp("Animator", controller={"controller": CHECKMARK_CONTROLLER})], [mark],
               position=position)


def _gallery_figure(ids, gallery, index, x):
    check = _checkmark(ids, "Checkmark_%02d" % index, [x, SHELF_TOP + FIGURE_HEIGHT + 0.45, SHELF_Z])
    fig = figure(ids, "TutorialZombie_%02d" % index, [x, SHELF_TOP, SHELF_Z], "zombie")
    for c in fig["components"]:
        if c["type"] == "CharacterBehavior":
            c["fields"]["m_tutorialToken"] = True
    fig["components"].append(comp("Character_GalleryTutorial_Observer",
                                  tutorialManager=cref(gallery, "GalleryTutorial"), CheckmarkObj=ref(check)))
    return [fig, check]


def _gallery_pickup(ids, gallery, name, position, kind):
    """A placed pickup of the level's kind (its own renderer, spin and effects), marked as the gallery's."""
    item = placed(ids, name, position, kind)
    for c in item["components"]:
        if c["type"] == "Pickup":
            c.setdefault("fields", {})["IsTutorial"] = True
    item["components"].append(comp("TutorialObj_Observer", tutorialManager=cref(gallery, "GalleryTutorial")))
    return item


def _gallery_display(ids):
    """The heart counter on a small world canvas and the skip button."""
    label = obj(ids, "HeartsLabel", [comp("RectTransform", anchoredPosition=[0, 30], sizeDelta=[300, 50]),
                                     comp("Text", text="Hearts", fontSize=36, alignment="MiddleCenter",
                                          raycastTarget=False)], layer="UI")
    count = obj(ids, "HeartCount", [comp("RectTransform", anchoredPosition=[0, -25], sizeDelta=[300, 60]),
                                    comp("Text", text="0/3", fontSize=48, alignment="MiddleCenter",
                                         raycastTarget=False)], layer="UI")
    panel = obj(ids, "Panel", [comp("RectTransform", sizeDelta=[300, 120]),
                               comp("Image", color=[0.08, 0.1, 0.16, 1], raycastTarget=False)], layer="UI")
    # A root canvas's rect transform lays its x and y out from its anchored
    # position (its parent has no rect), so the place is given there too.
    canvas = obj(ids, "HeartCounter", [comp("RectTransform", sizeDelta=[300, 120],
                                            anchoredPosition=[COUNTER_AT[0], COUNTER_AT[1]]),
                                       comp("Canvas", renderMode="WorldSpace")],
                 [panel, label, count], layer="UI", position=list(COUNTER_AT), scale=[0.004, 0.004, 0.004])
    canvas["components"].append(comp("TutorialHealthCounter", TutHealthCount_Text=cref(count, "Text")))
    face = obj(ids, "Face", [comp("MeshFilter", mesh={"primitive": "Cube"}), renderer("materials/SkipButton.json")],
               scale=[0.7, 0.3, 0.05])
    caption = _text_mesh(ids, "Caption", "SKIP", [0, 0, -0.04], 0.012)
    skip = obj(ids, "SkipButton", [comp("BoxCollider", size=[0.7, 0.3, 0.05]), comp("Tutorial_SkipButton")],
               [face, caption], position=list(SKIP_AT), layer="PointerInteractOBJ")
    return [canvas, skip]


def gallery(ids, manifest):
    """The gallery on the start point; its two children stay inactive until the opening shows them."""
    x, y, z = dict(GROUND)["TeleportStart"]
    root = obj(ids, "GalleryTutorial", [comp("GalleryTutorial")], position=[x, y, z])
    shelf = obj(ids, "Shelf", [comp("BoxCollider", size=[5.0, SHELF_TOP, 0.6])],
                [obj(ids, "Mesh", [comp("MeshFilter", mesh={"primitive": "Cube"}),
                                   renderer("materials/GalleryShelf.json")], scale=[5.0, SHELF_TOP, 0.6])],
                position=[0, SHELF_TOP / 2, SHELF_Z])
    targets = [shelf]
    for i, fx in enumerate(FIGURE_XS, 1):
        targets += _gallery_figure(ids, root, i, fx)
    targets.append(_gallery_pickup(ids, root, "TutorialBulletPickup", [-2.2, SHELF_TOP + 0.6, SHELF_Z - 0.5], "ball"))
    targets.append(_gallery_pickup(ids, root, "TutorialHeartPickup", [2.2, SHELF_TOP + 0.6, SHELF_Z - 0.5], "heart"))
    targets += gallery_pixies(ids, cref(root, "GalleryTutorial"), SHELF_TOP, SHELF_Z)
    root["children"] = [obj(ids, "GalleryTargets", [], targets, active=False),
                        obj(ids, "GalleryDisplay", [], _gallery_display(ids), active=False)]
    manifest["gallery"] = {
        "origin": [x, y, z],
        "figures": [{"name": "TutorialZombie_%02d" % i, "position": [x + fx, y + SHELF_TOP, z + SHELF_Z]}
                    for i, fx in enumerate(FIGURE_XS, 1)],
        "skipButton": [x + SKIP_AT[0], y + SKIP_AT[1], z + SKIP_AT[2]],
    }
    return root


def tutorial(ids, manifest):
    """The help card and the gallery, for the game scene."""
    return [help_card(ids), gallery(ids, manifest)]
