"""The game scene: the game state with its sound lists, materials and tuning
values, the sound service, the level clock and the score board, then the level itself (ground,
towers and figures, pickups, keys with the lock and shield wall, what the opening shows and hides, and the teleport
points last); and the physic
materials it names. game_scene also returns the level's manifest: where the
figures, points and pickups stand, and the gallery's figures and skip button, for
scripted runs to aim at."""
from . import devtools, giant, hud, keys, opening, opponent, pixies
from .endings import endings
from .collectables import collectables
from .common import Ids, comp, obj
from .points import points
from .props import props
from .towers import ground, towers
from .tutorial import tutorial

SFX_LISTS = {
    "SFX_Impact_Soft": "impact_soft", "SFX_Impact_Normal": "impact_normal",
    "SFX_Impact_Reverb": "impact_reverb", "SFX_Player_Damage": "player_hurt",
    "SFX_Zombie_Rise": "zombie_rise", "SFX_Zombie_Groan": "zombie_groan",
    "SFX_Zombie_Attack": "zombie_attack", "SFX_Camera_Rotate": "camera_rotate",
    "SFX_Teleport": "teleport", "SFX_Bullet_Pickup": "bullet_pickup",
    "SFX_Life_Pickup": "life_pickup", "SFX_Pickup": "pickup",
    "SFX_Token_Zombie": "token_zombie_male", "SFX_Token_Zombie_Female": "token_zombie_female",
    "SFX_Token_Human_Male": "token_human_male", "SFX_Token_Human_Female": "token_human_female",
    "SFX_Bounce_Ball": "bounce_ball", "SFX_Bounce_Pickup": "bounce_pickup",
}


def game_scene():
    ids = Ids()
    state_fields = {name: [{"clip": f"audio/{clip}.wav"}] for name, clip in SFX_LISTS.items()}
    state_fields.update({
        "PreHit_PhyMat": {"physicMaterial": "physics/PreHit.json"},
        "PostHit_PhyMat": {"physicMaterial": "physics/PostHit.json"},
        "Ball_PhyMat": {"physicMaterial": "physics/Ball.json"},
        "Ground_PhyMat": {"physicMaterial": "physics/Ground.json"},
        # One colour per speed step, slow to fast: green, yellow, orange, red.
        "BALL_VELOCITY_COLORS": [[0.2, 0.9, 0.3], [0.95, 0.9, 0.2], [1.0, 0.55, 0.1], [0.95, 0.15, 0.1]],
        "BALL_VELOCITY_RIM_COLORS": [[0.6, 1.0, 0.6], [1.0, 1.0, 0.6], [1.0, 0.8, 0.5], [1.0, 0.5, 0.5]],
        "Ball_Velocity": 8.6, "Ball_Mass": 0.015, "Block_Mass": 0.011, "currentSpeedIterator": 2,
        "Balls": 25, "Lives": 3, "Undos": 10, "Coins": 0,
        "AmbushPixie_Template": {"template": "AmbushPixie"},
        "AmbushPixieTut_Template": {"template": "AmbushPixieTut"},
    })
    state_fields.update(keys.COUNTERS)
    state = obj(ids, "DataStorage", [comp("DataStorage", **state_fields)])
    audio = obj(ids, "AudioManager", [comp("AudioManager")])
    board, clock_label = hud.score_board(ids)
    clock = hud.level_clock(ids, clock_label)
    manifest = {"figures": [], "towers": [], "points": [], "pickups": []}
    level = ground(ids) + towers(ids, manifest) + collectables(ids, manifest) + keys.keys(ids, manifest)
    level += opening.scene_objects(ids) + points(ids, manifest)
    level += props(ids, manifest)
    level += pixies.circling_pixies(ids, manifest)
    level += opponent.opponent(ids, manifest)
    level += giant.giant_area(ids, manifest)
    level += endings(ids, level)
    level += devtools.scene_objects(ids, manifest)
    level = tutorial(ids, manifest) + level
    return {"objects": [state, audio, clock, board] + level}, manifest


def physic_material(dynamic, static, bounce):
    return {"dynamicFriction": dynamic, "staticFriction": static, "bounciness": bounce}
