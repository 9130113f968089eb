"""Placed pickups. The ball pickup "BulletPickup" stands in view of the start
point: a last ball fired at it gets the launcher's grace."""
from .common import comp, obj


def collectables(ids, manifest):
    pos = [-4, 1.2, 7]
    mesh = obj(ids, "Mesh", [comp("MeshFilter", mesh={"primitive": "Sphere"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/Pickup.json"}]}}],
               scale=[0.5, 0.5, 0.5])
    pickup = obj(ids, "BulletPickup", [comp("Rigidbody", isKinematic=True, useGravity=False),
                                       comp("SphereCollider", radius=0.25), comp("Pickup")],
                 [mesh], position=pos)
    manifest["pickups"].append({"name": "BulletPickup", "position": pos})
    return [pickup]


def materials():
    return {"materials/Pickup.json": {"shader": "Standard", "colors": {"_Color": [1.0, 0.85, 0.2, 1]}}}
