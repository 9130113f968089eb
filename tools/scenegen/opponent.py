"""The AI opponent: a computer shooter standing on the teleport points (layer
"Default", tag "AI", a kinematic body with a capsule, the seeker over the point
graph and the behaviour tree assets/ai/AIOpponent.json), and the point graph
whose nodes stand OPPONENT_NODE_HEIGHT above each point's ground, so a hop puts
the opponent on the ground at node - that height. The nodes stand BESIDE
metres east of their point: on the pad itself the opponent would stand inside
the point's selection volume, where the pointer finds the point first and the
launcher does not fire, so the player could never shoot it.

The opponent is in the level but switched off: a player who starts the game
expects the zombies to be theirs. A scripted run switches it on with the
timeline call {"do": "call", "method": "Player_AI.SetPlaying", "args": [true]}."""
from .common import comp, obj, ref
from .points import GROUND

OPPONENT_NODE_HEIGHT = 1.224
# Points stand at most 12 m apart; a little more links every neighbour.
GRAPH_LINK = 12.5
BESIDE = 1.5
# Where the opponent starts: beside Teleport_06, on the ground.
START = [BESIDE, 0, -10]


def opponent(ids, manifest):
    nodes = [[x + BESIDE, round(y + OPPONENT_NODE_HEIGHT, 3), z] for _, (x, y, z) in GROUND]
    graph = obj(ids, "AI_PointGraph", [comp("PointGraph", nodes=nodes, maxDistance=GRAPH_LINK)])
    body = obj(ids, "Body", [comp("MeshFilter", mesh={"primitive": "Capsule"}),
                             {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/Opponent.json"}]}}],
               position=[0, 0.9, 0], scale=[0.6, 0.9, 0.6])
    ai = obj(ids, "AI_Opponent", [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("Player_AI"),
        comp("Player_AI_Weapon"),
        comp("Seeker", graph={"component": [graph["id"], "PointGraph"]}),
        comp("BehaviorTree", tree={"tree": "ai/AIOpponent.json"}),
    ], [body], tag="AI", layer="Default", active=False, position=START)
    manifest["opponent"] = {"name": "AI_Opponent", "position": START, "nodes": nodes}
    return [graph, ai]


def materials():
    return {"materials/Opponent.json": {"shader": "Standard", "colors": {"_Color": [0.2, 0.45, 0.95, 1]}}}
