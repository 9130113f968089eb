"""The run's displays: the two floating warning counters the rig carries
(each with its float-up controller and one number mesh per count left), the
score board canvas and the level clock of the game scene."""
from .common import comp, obj, ref, cref

COUNTER_CONTROLLER = "anim/WarningCounter.json"
FLOAT_SECONDS = 1.5
FLOAT_HEIGHT = 0.6
COUNTS = 3  # entry i shows i left: balls warn at 2, 1 and 0 left, lives at 1 and 0


def counter_controller():
    """Idle until "Start", then the numbers float up; leaving the float sets
    "Finished", leaving the rest clears the previous run's "Finished"."""
    return {
        "parameters": [{"name": "Start", "type": "trigger"}, {"name": "Finished", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "loop": True, "behaviours": [
                {"type": "AnimationFinishedCallback", "fields": {"TrueWhenFinished": "Finished"}}]},
            {"name": "FloatUp", "loop": False,
             "clip": {"length": FLOAT_SECONDS,
                      "curves": [{"path": "Float", "property": "localPosition.y",
                                  "keys": [[0, 0], [FLOAT_SECONDS, FLOAT_HEIGHT]]},
                                 {"path": "Float", "property": "active",
                                  "keys": [[0, 1], [FLOAT_SECONDS, 0]]}]},
             "behaviours": [{"type": "SetAnimatorBool",
                             "fields": {"parameterName": "Finished", "parameterValue": True}}]},
            {"name": "Shown", "loop": True},
        ],
        "transitions": [
            {"from": "Idle", "to": "FloatUp", "conditions": [{"parameter": "Start"}]},
            {"from": "FloatUp", "to": "Shown", "exitTime": 1},
        ],
    }


def counter(ids, name, colour):
    """A counter object: its animator moves the child "Float", which holds the
    number meshes (all off until a warning shows one) and is hidden once the
    float has ended."""
    numbers = [obj(ids, "Count%d" % i,
                   [{"type": "TextMesh", "fields": {"text": str(i), "fontSize": 96, "characterSize": 0.02,
                                                    "anchor": "MiddleCenter", "color": colour}},
                    {"type": "MeshRenderer", "enabled": False, "fields": {"materials": []}}])
               for i in range(COUNTS)]
    float_group = obj(ids, "Float", [], numbers)
    o = obj(ids, name, [comp("Animator", controller={"controller": COUNTER_CONTROLLER})], [float_group])
    return o, numbers


def warning_manager(ids):
    """The manager with its two counters (children of it, so they travel with the rig)."""
    balls, ball_numbers = counter(ids, "BallCounter", [1.0, 0.6, 0.1, 1.0])
    lives, life_numbers = counter(ids, "LivesCounter", [1.0, 0.2, 0.2, 1.0])
    return obj(ids, "BallLivesWarningManager",
               [comp("BallLivesWarningManager", m_BallCounterOBJ=ref(balls), m_LivesCounterOBJ=ref(lives),
                     BallsRemainingMeshes=[cref(n, "MeshRenderer") for n in ball_numbers],
                     LivesRemainingMeshes=[cref(n, "MeshRenderer") for n in life_numbers])],
               [balls, lives])


def _text(ids, name, text, y):
    return obj(ids, name, [comp("RectTransform", anchoredPosition=[0, y], sizeDelta=[380, 50]),
                           comp("Text", text=text, fontSize=36, alignment="MiddleCenter", raycastTarget=False)],
               layer="UI")


def score_board(ids):
    """The score board canvas the hand mesh is given at the end of the game
    scene's load: zombies down, balls left, lives, and the clock's label. The
    mesh was set up on the boot scene's "HandUI" before that and keeps it, so
    this canvas is stored, not projected. It lies far below the level like the
    hand canvas and 1000 m below that one, outside the view box of the hand
    canvas's hidden camera (400 x 200 m, 98 m deep), which draws every canvas
    of its layer in view: at the same place its texts were drawn over the hand
    interface."""
    bad = _text(ids, "Counter_BadGuy", "0/97", 60)
    balls = _text(ids, "Counter_Balls", "25", 10)
    lives = _text(ids, "Counter_Lives", "3/5", -40)
    clock = _text(ids, "TimerLabel", "9:59", -90)
    canvas = obj(ids, "ScoreBoardCanvas",
                 [comp("RectTransform", sizeDelta=[400, 200]), comp("Canvas", renderMode="WorldSpace")],
                 [bad, balls, lives, clock], layer="UI", position=[0, -2000, 0])
    canvas["components"].append(comp("ScoreboardHandler", Counter_BadGuy=cref(bad, "Text"),
                                     Counter_Balls=cref(balls, "Text"), Counter_Lives=cref(lives, "Text")))
    return canvas, clock


def level_clock(ids, label):
    """The counting clock of the game scene."""
    return obj(ids, "LevelClock", [comp("timer", timerLabel=cref(label, "Text"))])
