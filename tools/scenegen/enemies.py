"""Enemy templates: the ambush zombie a teleport point's countdown creates and
the pixie a knocked-down human releases (their behaviour comes later; the
templates carry the components that are called today)."""
from .common import Ids, comp, obj


def ambush_zombie():
    ids = Ids()
    body = obj(ids, "Body", [comp("MeshFilter", mesh={"primitive": "Capsule"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/Zombie.json"}]}}],
               position=[0, 0.9, 0], scale=[0.6, 0.9, 0.6])
    return obj(ids, "AmbushZombie", [comp("AmbushZombie_AI")], [body], tag="AI")


def ambush_pixie():
    ids = Ids()
    body = obj(ids, "Body", [comp("MeshFilter", mesh={"primitive": "Sphere"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/Pixie.json"}]}}],
               scale=[0.25, 0.25, 0.25])
    return obj(ids, "AmbushPixie", [comp("AmbushPixieAI")], [body], tag="AI")


def materials():
    return {"materials/Pixie.json": {"shader": "Standard", "colors": {"_Color": [0.9, 0.5, 1.0, 1]}}}
