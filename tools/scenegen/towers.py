"""The level's ground, environment geometry and block towers with the figures
on them. Blocks are 0.5 m "Cube" boxes tagged "PhysicsObject", authored asleep
so a standing level costs nothing until a ball wakes a tower. A tower is one
column of blocks with one figure on its top block; towers stay at most 20
blocks high (taller columns do not stand once woken) and at least 2 m apart
centre to centre (closer, one tower's debris topples the next).

Layout: the teleport points run along a corridor down the middle of the map
box (60 x 118 m, the balls' bounds); the tower sections stand on both sides of
it, each a front row of lower towers facing the corridor and a back row of
taller ones behind it, set off by half a spacing so its figures show between
the front towers. Every section lies within the streaming radius of the points
it is shot from, so it simulates while the player stands there.

Hierarchy: "Towers" (the root the resets walk) > "LevelParents" (the one
level) > one section per group ("Tower_<name>", at the group's foot, with its
agent) > its blocks and figures, local to the section.

Reachable figures: a figure is reachable from a point when its aim point lies
within LAUNCH_RANGE of the point's eye, its section is streamed in while the
player stands there, and the straight line a ball flies (balls fly straight
until they hit something) clears every other tower, figure and environment
piece by the ball's radius. The generator refuses a layout with fewer than
MIN_REACHABLE_ZOMBIES reachable zombies; the manifest names, for each figure,
the points it is reachable from."""
import math

from .balls import BALL_RADIUS
from .common import comp, obj, ref
from .points import POINTS
from . import visuals

BLOCK = 0.5
FIGURE_HEIGHT = 0.6
FIGURE_WIDTH = 0.24
MAX_HEIGHT = 20
MIN_SPACING = 2.0

# The map box: the balls' bounds (Design_Constants::MAP_BOUNDS), x and z.
MAP_X = (-30.0, 30.0)
MAP_Z = (-68.0, 50.0)

# A ball at the default speed step crosses this in about 1.3 s; farther
# figures are too small to aim at.
LAUNCH_RANGE = 20.0
MIN_REACHABLE_ZOMBIES = 97
# Streaming radii, as the tower handler uses them.
NEAR_RADIUS, FAR_RADIUS, FAR_POINT_DISTANCE = 28.0, 33.0, 16.0
LEVEL_CENTRE = (0.0, 0.0, -12.0)

TOWER_SPACING = 2.0   # along a row
ROW_GAP = 2.5         # front row to back row
COLUMNS = 3           # towers per row
FRONT_X = 12.5        # the front row's distance from the corridor's axis

# Section centres along the corridor (z); each stands on both sides. The
# front row's heights (blocks) and the back row's come from HEIGHTS by index.
SECTION_Z = [-63, -54, -45, -36, -27, -18, -9, 0, 9, 18, 27, 36, 45]
FRONT_HEIGHTS = [10, 12, 14, 11, 13]
BACK_HEIGHTS = [16, 18, 20, 17, 19]

# Environment pieces off the corridor and clear of the sections.
ROCKS = [([24, 1, 4], [3, 2, 5]), ([-24, 1, 6], [3, 2, 5]), ([24, 0.75, -30], [4, 1.5, 2]),
         ([-24, 0.75, 40], [4, 1.5, 3])]
HELIPAD = ([0, 1.95, 36], [8, 3.9, 8])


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
    """The floor over the whole map box (a reset floor for idle balls) and the environment pieces."""
    size = [MAP_X[1] - MAP_X[0], 0.2, MAP_Z[1] - MAP_Z[0]]
    centre = [(MAP_X[0] + MAP_X[1]) / 2, -0.1, (MAP_Z[0] + MAP_Z[1]) / 2]
    floor = box(ids, "Ground", centre, size, tag="BallReseter", layer="Floor", physics="physics/Ground.json")
    helipad = box(ids, "Helipad", *HELIPAD, layer="Environment", material="materials/Rock.json")
    rocks = [box(ids, f"Rock_{i:02d}", p, s, layer="Environment", material="materials/Rock.json")
             for i, (p, s) in enumerate(ROCKS)]
    return [floor, helipad] + rocks


def figure(ids, name, position, kind):
    material = "materials/Zombie.json" if kind == "zombie" else "materials/Human.json"
    body = obj(ids, "Body", [comp("MeshFilter", mesh={"primitive": "Capsule"}), renderer(material)],
               position=[0, FIGURE_HEIGHT / 2, 0], scale=[FIGURE_WIDTH, FIGURE_HEIGHT / 2, FIGURE_WIDTH])
    pedestal = obj(ids, "Pedestal", [{"type": "BoxCollider", "enabled": False,
                                      "fields": {"size": [0.4, 0.04, 0.4], "center": [0, 0.02, 0]}}])
    fig = obj(ids, name,
              [comp("Rigidbody", mass=0.02, startAsleep=True),
               comp("BoxCollider", size=[FIGURE_WIDTH, FIGURE_HEIGHT, FIGURE_WIDTH], center=[0, FIGURE_HEIGHT / 2, 0])],
              [body, pedestal], position=position)
    fig["components"].append(comp("CharacterBehavior", m_Pedestal={"component": [pedestal["id"], "BoxCollider"]}))
    return fig


def figure_name(section, index, kind, serial):
    if kind == "human":
        return f"Good_{'female' if serial % 2 else 'male'}_{section}_{index}"
    return f"{'zombie_female' if serial % 3 == 0 else 'Zombie'}_{section}_{index}"


def section_agent():
    # No trigger volume yet: a cap over the top layer woke the whole tower when
    # a ball reached the figures, and the woken tower then shed a second figure
    # (the human shot scenario lost two lives); a box around the tower would
    # see every block enter at load. Ball contacts wake the blocks they hit.
    return [comp("ForceSleepingAgent")]


# ---------------------------------------------------------------- layout

def layout():
    """The sections as plain data: name, world foot position and towers
    (local x, local z, height in blocks, figure kind). Sections are numbered
    from the start point outwards: T1, T2 on the right and left of the first
    group, and so on."""
    groups = sorted(SECTION_Z, key=lambda z: (abs(z), z))
    sections = []
    for g, z in enumerate(groups):
        for side in (1, -1):
            n = len(sections)
            name = f"T{n + 1}"
            # Front row towards the corridor, back row behind it, set off by
            # half a spacing so its figures show between the front towers.
            x_mid = side * (FRONT_X + ROW_GAP / 2)
            towers = []
            for row, (dx, heights, dz0) in enumerate(((-side * ROW_GAP / 2, FRONT_HEIGHTS, 0.0),
                                                      (side * ROW_GAP / 2, BACK_HEIGHTS, TOWER_SPACING / 2))):
                for c in range(COLUMNS):
                    lz = round((c - (COLUMNS - 1) / 2) * TOWER_SPACING + dz0 - TOWER_SPACING / 4, 3)
                    h = heights[(n + c + row * 2) % len(heights)]
                    towers.append([dx, lz, h, "zombie"])
            # One human per section, in the front row, moving along the row
            # from section to section so no column is always the safe one.
            towers[n % COLUMNS][3] = "human"
            sections.append({"name": name, "position": [x_mid, 0, z], "towers": towers})
    return sections


def stream_radius(p):
    return FAR_RADIUS if math.dist(p, LEVEL_CENTRE) >= FAR_POINT_DISTANCE else NEAR_RADIUS


def check_spacing(sections):
    feet = [(s["name"], s["position"][0] + t[0], s["position"][2] + t[1], t[2]) for s in sections for t in s["towers"]]
    for i, a in enumerate(feet):
        if a[3] > MAX_HEIGHT:
            raise SystemExit(f"towers.py: tower {i} of section {a[0]} is {a[3]} blocks high (most {MAX_HEIGHT})")
        if not (MAP_X[0] + 1 <= a[1] <= MAP_X[1] - 1 and MAP_Z[0] + 1 <= a[2] <= MAP_Z[1] - 1):
            raise SystemExit(f"towers.py: a tower of section {a[0]} stands outside the map box at {a[1:3]}")
        for b in feet[i + 1:]:
            if math.hypot(a[1] - b[1], a[2] - b[2]) < MIN_SPACING - 1e-6:
                raise SystemExit(f"towers.py: towers of {a[0]} and {b[0]} stand closer than {MIN_SPACING} m")


def segment_enters_box(p, q, lo, hi):
    """Where (0..1 along p-q) the segment first enters the axis-aligned box lo-hi, or None (slab test)."""
    t0, t1 = 0.0, 1.0
    for a in range(3):
        d = q[a] - p[a]
        if abs(d) < 1e-12:
            if p[a] < lo[a] or p[a] > hi[a]:
                return None
            continue
        ta, tb = (lo[a] - p[a]) / d, (hi[a] - p[a]) / d
        if ta > tb:
            ta, tb = tb, ta
        t0, t1 = max(t0, ta), min(t1, tb)
        if t0 > t1:
            return None
    return t0


def grown(lo, hi, r):
    return tuple(v - r for v in lo), tuple(v + r for v in hi)


def obstacles(sections):
    """Boxes a ball's centre must stay out of: each tower's blocks, each figure,
    the helipad and the rocks, grown by the ball's radius. Keyed by the figure
    whose box it is (None for the rest)."""
    out = []
    for s in sections:
        sx, _, sz = s["position"]
        for i, (lx, lz, h, _) in enumerate(s["towers"]):
            x, z, top = sx + lx, sz + lz, h * BLOCK
            out.append((None, *grown((x - BLOCK / 2, 0, z - BLOCK / 2), (x + BLOCK / 2, top, z + BLOCK / 2), BALL_RADIUS)))
            fw = FIGURE_WIDTH / 2
            out.append(((s["name"], i), *grown((x - fw, top, z - fw), (x + fw, top + FIGURE_HEIGHT, z + fw), BALL_RADIUS)))
    for p, size in [HELIPAD] + ROCKS:
        out.append((None, *grown(tuple(p[a] - size[a] / 2 for a in range(3)), tuple(p[a] + size[a] / 2 for a in range(3)),
                                 BALL_RADIUS)))
    return out


def reach(sections, points):
    """For every figure, the points it is reachable from (see the module's comment)."""
    boxes = obstacles(sections)
    mine = {owner: (lo, hi) for owner, lo, hi in boxes if owner is not None}
    found = {}
    for s in sections:
        sx, _, sz = s["position"]
        for i, (lx, lz, h, _) in enumerate(s["towers"]):
            aim = (sx + lx, h * BLOCK + FIGURE_HEIGHT / 2, sz + lz)
            names = []
            for pname, p in points:
                if math.dist(p, aim) > LAUNCH_RANGE or math.dist(p, s["position"]) >= stream_radius(p):
                    continue
                # The path ends where the ball meets the figure: its own tower
                # below it is in the way only before that.
                t = segment_enters_box(p, aim, *mine[(s["name"], i)])
                end = tuple(p[a] + (aim[a] - p[a]) * t for a in range(3))
                if not any(owner != (s["name"], i) and segment_enters_box(p, end, lo, hi) is not None
                           for owner, lo, hi in boxes):
                    names.append(pname)
            found[(s["name"], i)] = names
    return found


# ---------------------------------------------------------------- objects

def section_object(ids, s, reachable, manifest):
    blocks, figures = [], []
    sx, _, sz = s["position"]
    for i, (lx, lz, h, kind) in enumerate(s["towers"]):
        for k in range(h):
            parts = [comp("Rigidbody", mass=0.011, startAsleep=True),
                     # The collider's size is scaled by the block's 0.5 m scale, as the unit cube mesh is.
                     comp("BoxCollider", size=[1, 1, 1], material={"physicMaterial": "physics/PreHit.json"}),
                     comp("MeshFilter", mesh={"primitive": "Cube"}),
                     renderer("materials/Block.json")]
            if k == 0:
                # The foot block sounds for what falls onto the tower's base.
                parts.append(comp("ColliderBridge"))
            blocks.append(obj(ids, f"Cube_{s['name']}_{i}_{k:02d}", parts,
                              tag="PhysicsObject", position=[lx, BLOCK / 2 + k * BLOCK, lz], scale=[BLOCK] * 3))
        fname = figure_name(s["name"], i, kind, len(manifest["figures"]))
        top = h * BLOCK
        figures.append(figure(ids, fname, [lx, top, lz], kind))
        wx, wz = round(sx + lx, 3), round(sz + lz, 3)
        manifest["figures"].append({"name": fname, "kind": kind, "tower": s["name"], "position": [wx, top, wz],
                                    "aim": [wx, round(top + FIGURE_HEIGHT / 2, 3), wz],
                                    "reachableFrom": reachable[(s["name"], i)]})
        manifest["towers"].append({"name": f"{s['name']}_{i}", "section": s["name"], "position": [wx, 0, wz],
                                   "height": h})
    manifest["sections"].append({"name": f"Tower_{s['name']}", "position": s["position"],
                                 "towers": len(s["towers"]), "blocks": sum(t[2] for t in s["towers"])})
    return obj(ids, f"Tower_{s['name']}", section_agent(), blocks + figures, position=s["position"])


def towers(ids, manifest):
    sections = layout()
    check_spacing(sections)
    reachable = reach(sections, POINTS)
    zombies = sum(1 for s in sections for i, t in enumerate(s["towers"]) if t[3] == "zombie" and reachable[(s["name"], i)])
    if zombies < MIN_REACHABLE_ZOMBIES:
        raise SystemExit(f"towers.py: only {zombies} zombies are reachable (at least {MIN_REACHABLE_ZOMBIES})")
    manifest.setdefault("sections", [])
    objects = [section_object(ids, s, reachable, manifest) for s in sections]
    parents = obj(ids, "LevelParents", [], objects)
    return [obj(ids, "Towers", [comp("UndoSystem"), comp("NestedTowerHandler", LevelParents=[ref(parents)])], [parents])]


def materials():
    def lit(rgb):
        return {"shader": "Standard", "colors": {"_Color": rgb + [1]}}
    return {"materials/Ground.json": lit([0.35, 0.4, 0.3]), "materials/Rock.json": lit([0.45, 0.42, 0.4]),
            "materials/Block.json": visuals.block_material(), "materials/Zombie.json": lit([0.35, 0.6, 0.3]),
            "materials/Human.json": lit([0.9, 0.75, 0.6]), "materials/TeleportPad.json": lit([0.2, 0.8, 0.9])}
