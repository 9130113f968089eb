"""The speed-step indicators of the boot scene: the flash near the hand (a quad
on the rig whose renderer takes one material per speed step, each a Fade
material over a small texture in the step's colour) and the stepped display
("VelocityRadialUI", a screen canvas kept across loads: a frame image, four step
images, four label images, and the radial form's fill image and text, which the
stepped form hides)."""
from .common import comp, cref, obj, ref
from .visuals import _png, _write

# The game scene's ball colours per speed step (level.py authors the same table).
STEP_COLOURS = [[0.2, 0.9, 0.3], [0.95, 0.9, 0.2], [1.0, 0.55, 0.1], [0.95, 0.15, 0.1]]
STEPS = len(STEP_COLOURS)


def step_texture(i):
    return "textures/SpeedStep%d.png" % i


def step_material(i):
    return "materials/SpeedFlash%d.json" % i


def materials():
    return {step_material(i): {"shader": "Standard", "blendMode": "Fade", "renderQueue": 3000,
                               "colors": {"_Color": [1, 1, 1, 1]},
                               "textures": {"_MainTex": {"texture": step_texture(i)}}}
            for i in range(STEPS)}


def write_textures():
    for i, rgb in enumerate(STEP_COLOURS):
        pixel = tuple(int(round(c * 255)) for c in rgb)
        _write(step_texture(i), _png(4, 4, lambda x, y, p=pixel: p))


def speed_flash(ids):
    """A small quad below and right of the eye, where the hand rests."""
    return obj(ids, "VelocityParticle",
               [comp("MeshFilter", mesh={"primitive": "Quad"}),
                {"type": "MeshRenderer", "fields": {"materials": [{"material": step_material(2)}]}},
                comp("VelocityParticle", VelocityParticles=[{"material": step_material(i)} for i in range(STEPS)])],
               position=[0.25, -0.45, 0.55], scale=[0.12, 0.12, 0.12])


def _image(ids, name, x, y, w, h, colour, enabled=True, **extra):
    return obj(ids, name, [comp("RectTransform", anchoredPosition=[x, y], sizeDelta=[w, h]),
                           {"type": "Image", "enabled": enabled,
                            "fields": dict({"color": colour, "raycastTarget": False}, **extra)}],
               layer="UI")


def speed_gauge(ids):
    """Bottom left of the view: the frame (entry 0), the four step images in a
    row on it, and each step's label above its image."""
    frame = _image(ids, "SpeedFrame", -520, -300, 200, 40, [0.1, 0.1, 0.1, 0.6])
    snaps = [frame] + [_image(ids, "SpeedStep%d" % (i + 1), -595 + 50 * i, -300, 44, 30, rgb + [1])
                       for i, rgb in enumerate(STEP_COLOURS)]
    labels = [_image(ids, "SpeedLabel%d" % i, -595 + 50 * i, -265, 30, 12, [1, 1, 1, 1]) for i in range(STEPS)]
    radial = _image(ids, "SpeedRadial", -520, -300, 80, 80, [1, 1, 1, 1], enabled=False,
                    type="Filled", fillMethod="Radial360", fillAmount=0)
    text = obj(ids, "SpeedRadialText",
               [comp("RectTransform", anchoredPosition=[-520, -300], sizeDelta=[80, 30]),
                {"type": "Text", "enabled": False,
                 "fields": {"text": "SPEED", "fontSize": 18, "alignment": "MiddleCenter", "raycastTarget": False}}],
               layer="UI")
    gauge = obj(ids, "VelocityRadialUI", [comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=50)],
                snaps + labels + [radial, text], layer="UI")
    gauge["components"].append(comp("VelocityRadialUI", uiType="Snapped",
                                    RadialMaskImage=cref(radial, "Image"), RadialText=cref(text, "Text"),
                                    SnapImages=[cref(s, "Image") for s in snaps],
                                    TextReplacementImages=[cref(label, "Image") for label in labels]))
    return gauge
