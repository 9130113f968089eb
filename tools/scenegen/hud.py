"""The counters and warnings the player sees. Today the warning manager with
its two floating counters; it rides under the player rig (boot scene), where
the launcher finds it by type when the rig is created."""
from .common import comp, obj, ref


def warning_manager(ids):
    balls_counter = obj(ids, "BallCounter")
    lives_counter = obj(ids, "LivesCounter")
    return obj(ids, "BallLivesWarningManager",
               [comp("BallLivesWarningManager", m_BallCounterOBJ=ref(balls_counter),
                     m_LivesCounterOBJ=ref(lives_counter))],
               [balls_counter, lives_counter])
