"""The level's ground, environment geometry and block towers with the figures
on them. Blocks are 0.5 m "Cube" boxes tagged "PhysicsObject", authored asleep
so a standing level costs nothing until a ball wakes a tower; towers stay at
most 20 blocks high (taller stacks do not stand) and at least 2 m apart centre
to centre (closer, one tower's debris topples the next). Every top block
carries one figure: zombies, and two humans ("Good") per tower.

Hierarchy: "Towers" (the root the resets walk) > "LevelParents" (the one
level) > one section per tower ("Tower_<name>", at the tower's foot, with its
agent) > its blocks and figures. Block
and figure positions are local to the section."""
from .common import comp, obj, ref
from . import visuals

BLOCK = 0.5
FIGURE_HEIGHT = 0.6

# (name, x, z, columns along x, columns along z, height in blocks)
TOWERS = [
    ("T1", 14, -4, 4, 4, 10), ("T2", -14, -2, 4, 4, 12), ("T3", 16, 12, 4, 4, 14),
    ("T4", -16, 14, 4, 4, 12), ("T5", 14, 27, 4, 4, 16), ("T6", -14, 28, 4, 4, 10),
    ("T7", -4, -22, 4, 4, 12), ("T8", 8, -18, 4, 4, 14),
]
# Each tower's two top blocks nearest the start point carry humans, so the
# player sees them in the front row.
HUMANS_PER_TOWER = 2


def renderer(material):
    return {"type": "MeshRenderer", "fields": {"materials": [{"material": material}]}}


def box(ids, name, position, size, tag=None, layer=None, material="materials/Ground.json", physics=None):
    """A static box: collider and mesh of the given size."""
    fields = {"size": size}
    if physics:
        fields["material"] = {"physicMaterial": physics}
    extra = {"position": position}
    if tag:
        extra["tag"] = tag
    if layer:
        extra["layer"] = layer
    mesh = obj(ids, "Mesh", [comp("MeshFilter", mesh={"primitive": "Cube"}), renderer(material)], scale=size)
    return obj(ids, name, [comp("BoxCollider", **fields)], [mesh], **extra)


def ground(ids):
    """The floor (a reset floor for idle balls) and the environment pieces."""
    floor = box(ids, "Ground", [0, -0.1, -9], [60, 0.2, 110], tag="BallReseter", layer="Floor",
                physics="physics/Ground.json")
    helipad = box(ids, "Helipad", [0, 1.95, 36], [8, 3.9, 8], layer="Environment", material="materials/Rock.json")
    rocks = [box(ids, f"Rock_{i:02d}", p, s, layer="Environment", material="materials/Rock.json")
             for i, (p, s) in enumerate([([22, 1, 4], [3, 2, 6]), ([-22, 1, 6], [3, 2, 5]),
                                         ([10, 0.75, -30], [6, 1.5, 2]), ([-12, 0.75, 40], [5, 1.5, 3])])]
    return [floor, helipad] + rocks


def figure(ids, name, position, kind):
    material = "materials/Zombie.json" if kind == "zombie" else "materials/Human.json"
    body = obj(ids, "Body", [comp("MeshFilter", mesh={"primitive": "Capsule"}), renderer(material)],
               position=[0, FIGURE_HEIGHT / 2, 0], scale=[0.24, FIGURE_HEIGHT / 2, 0.24])
    pedestal = obj(ids, "Pedestal", [{"type": "BoxCollider", "enabled": False,
                                      "fields": {"size": [0.4, 0.04, 0.4], "center": [0, 0.02, 0]}}])
    fig = obj(ids, name,
              [comp("Rigidbody", mass=0.02, startAsleep=True),
               comp("BoxCollider", size=[0.24, FIGURE_HEIGHT, 0.24], center=[0, FIGURE_HEIGHT / 2, 0])],
              [body, pedestal], position=position)
    fig["components"].append(comp("CharacterBehavior", m_Pedestal={"component": [pedestal["id"], "BoxCollider"]}))
    return fig


def figure_name(tower, i, j, kind, serial):
    if kind == "human":
        return f"Good_{'female' if serial % 2 else 'male'}_{tower}_{i}{j}"
    return f"{'zombie_female' if serial % 3 == 0 else 'Zombie'}_{tower}_{i}{j}"


def section_agent():
    # No trigger volume yet: a cap over the top layer woke the whole tower when
    # a ball reached the figures, and the woken tower then shed a second figure
    # (the human shot scenario lost two lives); a box around the tower would
    # see every block enter at load. Ball contacts wake the blocks they hit.
    return [comp("ForceSleepingAgent")]


def tower(ids, name, x, z, nx, nz, height, manifest):
    blocks, figures = [], []
    # Local to the section, which stands at (x, 0, z).
    x0 = -(nx - 1) * BLOCK / 2
    z0 = -(nz - 1) * BLOCK / 2
    serial = 0
    tops = sorted(((x + x0 + i * BLOCK) ** 2 + (z + z0 + j * BLOCK) ** 2, i, j) for i in range(nx) for j in range(nz))
    humans = {(i, j) for _, i, j in tops[:HUMANS_PER_TOWER]}
    for i in range(nx):
        for j in range(nz):
            px, pz = round(x0 + i * BLOCK, 3), round(z0 + j * BLOCK, 3)
            for k in range(height):
                parts = [comp("Rigidbody", mass=0.011, startAsleep=True),
                         comp("BoxCollider", size=[BLOCK] * 3, material={"physicMaterial": "physics/PreHit.json"}),
                         comp("MeshFilter", mesh={"primitive": "Cube"}),
                         renderer("materials/Block.json")]
                if k == 0:
                    # The foot block sounds for what falls onto the tower's base.
                    parts.append(comp("ColliderBridge"))
                blocks.append(obj(ids, f"Cube_{name}_{i}{j}_{k:02d}", parts,
                                  tag="PhysicsObject", position=[px, BLOCK / 2 + k * BLOCK, pz], scale=[BLOCK] * 3))
            kind = "human" if (i, j) in humans else "zombie"
            fname = figure_name(name, i, j, kind, serial)
            serial += 1
            top = [px, height * BLOCK, pz]
            figures.append(figure(ids, fname, top, kind))
            wx, wz = round(x + px, 3), round(z + pz, 3)
            manifest["figures"].append({"name": fname, "kind": kind, "tower": name, "position": [wx, top[1], wz],
                                        "aim": [wx, round(top[1] + FIGURE_HEIGHT / 2, 3), wz]})
    manifest["towers"].append({"name": name, "position": [x, 0, z], "height": height})
    return obj(ids, f"Tower_{name}", section_agent(), blocks + figures, position=[x, 0, z])


def towers(ids, manifest):
    sections = [tower(ids, *t, manifest) for t in TOWERS]
    parents = obj(ids, "LevelParents", [], sections)
    return [obj(ids, "Towers", [comp("UndoSystem"), comp("NestedTowerHandler", LevelParents=[ref(parents)])], [parents])]


def materials():
    def lit(rgb):
        return {"shader": "Standard", "colors": {"_Color": rgb + [1]}}
    return {"materials/Ground.json": lit([0.35, 0.4, 0.3]), "materials/Rock.json": lit([0.45, 0.42, 0.4]),
            "materials/Block.json": visuals.block_material(), "materials/Zombie.json": lit([0.35, 0.6, 0.3]),
            "materials/Human.json": lit([0.9, 0.75, 0.6]), "materials/TeleportPad.json": lit([0.2, 0.8, 0.9])}
