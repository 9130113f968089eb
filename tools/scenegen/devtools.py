"""The developer tools of the game scene: one inactive root "DevTools" that the
level as played never shows, and the active switch "DevToolsSwitch" whose
registered call DevTools.Open (a timeline `call`) hands the rig to the tools
and switches the root on; DevTools.OpenDpadMenu also adds the D-pad tuning
menu, whose text meshes wait under the root. Everything stands behind the
start sign, left of the start point's view ahead (+z), so the tester sees it
from "TeleportStart"."""
from .common import comp, cref, obj, ref
from .towers import renderer

ROOT_AT = [0, 0, 0]
PANEL_AT = [-2.4, 0, 3.5]   # the tuning panel's rows stand at this x and z
ROW_TOP, ROW_STEP = 2.3, 0.2
BUTTON = 0.14
BUTTON_DX = 0.5             # the - and + buttons left and right of the row's middle
CANVAS_SCALE = 0.004        # one canvas unit in metres

MATERIAL_ROWS = ["Ball_Friction", "Ball_Bounciness", "PreHit_Friction", "PreHit_Bounciness",
                 "PostHit_Friction", "PostHit_Bounciness", "Ground_Friction", "Ground_Bounciness"]
BALL_ROWS = ["Ball_Velocity", "Block_Mass", "Ball_Mass"]


def materials():
    return {
        "materials/DevButton.json": {"shader": "Standard", "colors": {"_Color": [0.25, 0.55, 0.95, 1]}},
        "materials/DevButtonMinus.json": {"shader": "Standard", "colors": {"_Color": [0.9, 0.35, 0.25, 1]}},
        "materials/DevTab.json": {"shader": "Standard", "colors": {"_Color": [0.8, 0.8, 0.8, 1]}},
        "materials/DevTester.json": {"shader": "Standard", "colors": {"_Color": [0.5, 0.5, 0.5, 1]}},
    }


def _ui_text(ids, name, text, x, y, w=160, size=22):
    return obj(ids, name, [comp("RectTransform", anchoredPosition=[x, y], sizeDelta=[w, 40]),
                           comp("Text", text=text, fontSize=size, alignment="MiddleCenter", raycastTarget=False)],
               layer="UI")


def _text_mesh(ids, name, text, position, size=0.01):
    return obj(ids, name, [comp("TextMesh", text=text, fontSize=64, characterSize=size, anchor="MiddleLeft",
                                color=[1, 1, 0.6, 1]),
                           {"type": "MeshRenderer", "fields": {"materials": []}}],
               position=position)


def _button(ids, name, component, position, material="materials/DevButton.json"):
    """A pointer button: a small cube with its collider on the pointer's layer."""
    face = obj(ids, "Face", [comp("MeshFilter", mesh={"primitive": "Cube"}), renderer(material)],
               scale=[BUTTON, BUTTON, 0.04])
    return obj(ids, name, [comp("BoxCollider", size=[BUTTON, BUTTON, 0.04]), component], [face],
               position=position, layer="PointerInteractOBJ")


def _rows(ids, group_name, panel_name, rows, manifest):
    """One button group (a - and a + button per quantity) and its panel: a
    world canvas with a canvas group holding each row's name and value."""
    texts, buttons = [], []
    for i, name in enumerate(rows):
        y = ROW_TOP - ROW_STEP * i
        cy = (y - ROW_TOP) / CANVAS_SCALE
        texts.append(_ui_text(ids, "Label_" + name, name, -60, cy, w=220))
        value = _ui_text(ids, "Value_" + name, "", 70, cy, w=100)
        texts.append(value)
        for sign, dx, mat in (("DECREMENT", -BUTTON_DX, "materials/DevButtonMinus.json"),
                              ("INCREMENT", BUTTON_DX, "materials/DevButton.json")):
            bname = "Dev_%s_%s" % (name, "Minus" if sign == "DECREMENT" else "Plus")
            button = _button(ids, bname, comp("DebugUI_IncrementButton", INCREMENTATION_TYPE=sign,
                                              EDITING_TARGET=name, EditingTargetTextValue=cref(value, "Text")),
                             [dx, y, 0], mat)
            buttons.append(button)
            manifest["buttons"][bname] = [round(PANEL_AT[0] + dx, 3), round(y, 3), PANEL_AT[2]]
    panel = obj(ids, panel_name, [comp("RectTransform", sizeDelta=[300, 600]),
                                  comp("Canvas", renderMode="WorldSpace"), comp("CanvasGroup")],
                texts, layer="UI", position=[0, ROW_TOP, 0], scale=[CANVAS_SCALE] * 3)
    return obj(ids, group_name, [], buttons), panel


def tuning_panel(ids, manifest):
    """The pointer panel: two tabs switch between the material rows and the
    ball rows (speed and masses); the switcher is the parent of each button's
    parent, as the buttons find it."""
    materials_group, materials_panel = _rows(ids, "Group_Materials", "Panel_Materials", MATERIAL_ROWS, manifest)
    ball_group, ball_panel = _rows(ids, "Group_Ball", "Panel_Ball", BALL_ROWS, manifest)
    ball_group["active"] = False
    ball_panel["components"][2]["fields"] = {"alpha": 0}
    tabs = []
    for i, (name, group, panel) in enumerate((("Tab_Materials", materials_group, materials_panel),
                                               ("Tab_Ball", ball_group, ball_panel))):
        position = [-0.25 + 0.5 * i, ROW_TOP + 0.25, 0]
        tabs.append(_button(ids, name, comp("DebugUI_PanelButton", TargetUICanvas=cref(panel, "CanvasGroup"),
                                            TargetButtonGroup=ref(group)), position, "materials/DevTab.json"))
        manifest["buttons"][name] = [round(PANEL_AT[0] + position[0], 3), round(position[1], 3), PANEL_AT[2]]
    tab_group = obj(ids, "Tabs", [], tabs)
    panel = obj(ids, "TuningPanel", [], [tab_group, materials_group, ball_group, materials_panel, ball_panel],
                position=PANEL_AT)
    panel["components"] = [comp("DebugUI_Main", m_ButtonGroups=[ref(materials_group), ref(ball_group)],
                                m_Canvases=[cref(materials_panel, "CanvasGroup"), cref(ball_panel, "CanvasGroup")])]
    return panel


def dpad_menu_texts(ids):
    """The D-pad menu's four text meshes, above the tuning panel."""
    x, y, z = PANEL_AT[0] - 0.6, ROW_TOP + 0.9, PANEL_AT[2]
    names = ["MenuTitle", "MenuFriction", "MenuBounciness", "MenuVelocity"]
    return [_text_mesh(ids, n, "", [x, y - 0.15 * i, z]) for i, n in enumerate(names)]


SINGLE_TOWER_AT = [-4.5, 0, 6]
SINGLE_TOWER_BLOCKS = 8
BLOCK = 0.5


def reset_confirmation(ids):
    """The floating confirmation: a question on a world canvas and two pointer
    buttons, Deny left and Confirm right; it floats 4 m ahead of the head."""
    question = _ui_text(ids, "ResetQuestion", "Reset the level?", 0, 0, w=300, size=30)
    label = obj(ids, "ResetCanvas", [comp("RectTransform", sizeDelta=[320, 60]), comp("Canvas", renderMode="WorldSpace")],
                [question], layer="UI", position=[0, 0.35, 0], scale=[CANVAS_SCALE] * 3)
    canvas = {"id": ids(), "name": "ResetConfirmCanvas"}
    buttons = []
    for name, kind, x in (("ResetDeny", "Deny", -0.5), ("ResetConfirm", "Confirm", 0.5)):
        face = obj(ids, "Face", [comp("MeshFilter", mesh={"primitive": "Cube"}),
                                 renderer("materials/DevButtonMinus.json" if kind == "Deny" else "materials/DevButton.json")],
                   scale=[0.6, 0.3, 0.05])
        buttons.append(obj(ids, name, [comp("BoxCollider", size=[0.6, 0.3, 0.05]),
                                       comp("ResetUI_ConfirmButton", mainUIManager=cref(canvas, "ResetUI_Main"),
                                            ButtonType=kind)],
                           [face], position=[x, 0, 0], layer="PointerInteractOBJ"))
    canvas.update({"components": [comp("ResetUI_Main")], "children": [label] + buttons})
    return canvas


def single_tower(ids, manifest):
    """One tower of its own below "Cubes" (with its section agent), outside the
    tower handler's hierarchy; Back rebuilds it."""
    cubes = []
    for k in range(SINGLE_TOWER_BLOCKS):
        cubes.append(obj(ids, "Cube_Single_%02d" % k,
                         [comp("Rigidbody", mass=0.011, startAsleep=True),
                          comp("BoxCollider", size=[1, 1, 1], material={"physicMaterial": "physics/PreHit.json"}),
                          comp("MeshFilter", mesh={"primitive": "Cube"}), renderer("materials/Block.json")],
                         tag="PhysicsObject", position=[0, BLOCK / 2 + k * BLOCK, 0], scale=[BLOCK] * 3))
    manifest["singleTower"] = {"position": SINGLE_TOWER_AT, "cubes": [c["name"] for c in cubes]}
    holder = obj(ids, "Cubes", [comp("ForceSleepingAgent")], cubes)
    return obj(ids, "SingleTower", [comp("BlockTowerHandler")], [holder], position=SINGLE_TOWER_AT)


READOUT_AT = [2.6, 2.4, 4.0]


def readouts(ids):
    """The frame-time readout and the error list, right of the view ahead: each
    error line is a copy of "ErrorLineTemplate" (inactive) under "ErrorLines"."""
    fps = obj(ids, "FrameTimeReadout", [comp("TextMesh", text="", fontSize=64, characterSize=0.01, anchor="MiddleLeft",
                                               color=[0.6, 1, 0.6, 1]),
                                          {"type": "MeshRenderer", "fields": {"materials": []}},
                                          comp("TempFPSDisplay")], position=READOUT_AT)
    line_text = _ui_text(ids, "ErrorText", "", 0, 0, w=600, size=18)
    template = obj(ids, "ErrorLineTemplate", [comp("RectTransform", sizeDelta=[600, 24])], [line_text],
                   layer="UI", active=False)
    lines = obj(ids, "ErrorLines", [comp("RectTransform", sizeDelta=[600, 400]), comp("Canvas", renderMode="WorldSpace")],
                [template], layer="UI", position=[READOUT_AT[0], READOUT_AT[1] - 0.3, READOUT_AT[2]],
                scale=[CANVAS_SCALE] * 3)
    console = obj(ids, "ConsoleError", [comp("ConsoleError", lineTemplate=ref(template), parent=ref(lines))])
    return [fps, lines, console]


TESTERS_AT = [1.6, 1.6, 4.0]


def _readout(ids, name, tool, position, color):
    return obj(ids, name, [comp("TextMesh", text="", fontSize=64, characterSize=0.01, anchor="MiddleLeft",
                                color=color),
                           {"type": "MeshRenderer", "fields": {"materials": []}},
                           comp(tool)], position=position)


def _marker(ids, name, components, position, scale):
    return obj(ids, name, [comp("MeshFilter", mesh={"primitive": "Cube"}), renderer("materials/DevTester.json")]
               + components, position=position, scale=scale)


def controller_tools(ids):
    """The launch-speed and touchpad readouts above the frame-time readout, and
    two button testers (cubes that flash on a press) left of them: Back alone,
    and Action / Back / Back with D-pad down."""
    x, y, z = READOUT_AT
    speed = _readout(ids, "BallVelocityReadout", "TempTouchReader", [x, y + 0.3, z], [1, 1, 0.6, 1])
    touch = _readout(ids, "TouchpadReadout", "DEBUG_DPADTOUCH", [x, y + 0.15, z], [1, 0, 0, 1])
    tx, ty, tz = TESTERS_AT
    back = _marker(ids, "BackButtonTester", [comp("TemporaryControllerButtonHandler")], [tx, ty, tz], [0.2] * 3)
    buttons = _marker(ids, "ButtonTester", [comp("TestControls")], [tx + 0.35, ty, tz], [0.2] * 3)
    return [speed, touch, back, buttons]


def desktop_tools(ids):
    """The desktop aids: a heading marker that turns with the head's yaw, a
    marker kept 5 m right of the head (both handed the head by the switch),
    and the cursor hider with the mouse-look of the main camera."""
    heading = _marker(ids, "HeadingMarker", [comp("ViewRotation")], [0, 0.05, 2.0], [0.1, 0.02, 0.4])
    right = _marker(ids, "HeadRightMarker", [comp("ControllerPositionManualAdjustment")], [5, 1.6, 0], [0.15] * 3)
    cursor = obj(ids, "DesktopTools", [comp("HideCursor"), comp("FPSCamera")])
    return [heading, right, cursor]


def scene_objects(ids, manifest):
    manifest["devTools"] = {"buttons": {}}
    m = manifest["devTools"]
    panel = tuning_panel(ids, m)
    texts = dpad_menu_texts(ids)
    reset = reset_confirmation(ids)
    tower = single_tower(ids, m)
    desktop = desktop_tools(ids)
    root = obj(ids, "DevTools", [], [panel] + texts + [reset, tower] + readouts(ids) + controller_tools(ids) + desktop,
               active=False, position=ROOT_AT)
    switch = obj(ids, "DevToolsSwitch", [comp("DevTools", root=ref(root), menuTitle=cref(texts[0], "TextMesh"),
                                              menuFriction=cref(texts[1], "TextMesh"),
                                              menuBounciness=cref(texts[2], "TextMesh"),
                                              menuVelocity=cref(texts[3], "TextMesh"),
                                              resetCanvas=cref(reset, "ResetUI_Main"),
                                              viewRotation=cref(desktop[0], "ViewRotation"),
                                              positionAdjustment=cref(desktop[1],
                                                                      "ControllerPositionManualAdjustment"))])
    return [root, switch]
