"""The firing kit the player rig carries (its kinematic body, the launcher,
the ball factory and the warning manager with its two counters) and the
ball template the factory makes."""
from .common import comp, cref, obj
from .hud import warning_manager

BALL_RADIUS = 0.09375  # the launcher's look-ahead cast uses the same radius


def add_to_rig(ids, rig):
    """Adds the body, the launcher and its partners to the rig object (boot scene).
    The body is kinematic on the layer "Player", which balls do not collide with
    (project.json): balls start inside the rig. The rig's origin is the eye, so
    the body hangs below it."""
    factory = obj(ids, "BallFactory", [comp("BallFactory", Ball_Template={"template": "Ball"})])
    warnings = warning_manager(ids)
    rig["components"] += [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.25, height=1.5, center=[0, -0.55, 0]),
        comp("BallLauncher", m_ballFactory=cref(factory, "BallFactory"), impact={"clip": "audio/launch.wav"}),
    ]
    rig["children"] += [factory, warnings]


def detach_factory(rig):
    """Takes the ball factory out of the rig and returns it, for the boot scene
    to hold as a root object. Balls are made as the factory's children, so
    under the rig every ball in flight would be carried along by a teleport or
    a snap turn. The boot scene is never unloaded (the game scene loads
    additively), so a root there lives as long as the rig. The rig template
    must hold one root object, so it keeps the factory under the rig."""
    factory = next(c for c in rig["children"] if c["name"] == "BallFactory")
    rig["children"].remove(factory)
    return factory


def ball_template(ids):
    """Tagged "Ball" on the layer "Balls"; the sphere mesh has radius 0.5, so the
    object is scaled to the ball's size and the collider keeps radius 0.5."""
    scale = 2 * BALL_RADIUS
    return obj(ids, "Ball",
               [comp("Rigidbody", mass=0.015, collisionDetectionMode="ContinuousDynamic"),
                comp("SphereCollider", radius=0.5, material={"physicMaterial": "physics/Ball.json"}),
                comp("MeshFilter", mesh={"primitive": "Sphere"}),
                {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/Ball.json"}]}},
                comp("Ball")],
               tag="Ball", layer="Balls", scale=[scale, scale, scale])


def ball_material():
    return {"shader": "Standard", "blendMode": "Fade",
            "colors": {"_Color": [1, 1, 1, 1], "_MainColor": [1, 1, 1, 1], "_RimColor": [1, 1, 1, 1]},
            "floats": {"_Alpha": 1.0}}
