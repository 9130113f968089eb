"""Enemy templates: the ambush zombie a teleport point's countdown creates
(its behaviour comes later; the template carries the component that is called
today). The pixies are in pixies.py."""
from .common import Ids, comp, obj


def ambush_zombie():
    ids = Ids()
    body = obj(ids, "Body", [comp("MeshFilter", mesh={"primitive": "Capsule"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/Zombie.json"}]}}],
               position=[0, 0.9, 0], scale=[0.6, 0.9, 0.6])
    return obj(ids, "AmbushZombie", [comp("AmbushZombie_AI")], [body], tag="AI")


def materials():
    return {}
