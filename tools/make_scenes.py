#!/usr/bin/env python3
"""Writes the boot scene, the game scene, the player-rig template and their
small assets (splash animation, physic materials) into assets/.

The scenes are plain JSON that the engine loads; the package tools/scenegen
is where their structure is kept readable (one module per area of the game,
one function per object group) and consistent (ids are handed out in one
place, references name them). Run it again after changing it:

    python3 tools/make_scenes.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenegen.boot import boot_scene, rig_controller, splash_controller, splash_material  # noqa: E402
from scenegen.common import Ids, write  # noqa: E402
from scenegen.level import game_scene, physic_material  # noqa: E402
from scenegen.rig import player_rig  # noqa: E402


def main():
    write("scenes/Boot.json", boot_scene())
    write("scenes/Game.json", game_scene())
    rig, _ = player_rig(Ids())
    write("templates/PlayerRig.json", {"objects": [rig]})
    write("anim/Splash.json", splash_controller(6.0))
    write("anim/PlayerRig.json", rig_controller())
    write("materials/SplashLogo.json", splash_material())
    write("materials/Reticle.json", {"shader": "Standard",
                                     "colors": {"_Color": [1, 1, 1, 1], "_EmissionColor": [1, 1, 1, 1]},
                                     "keywords": ["_EMISSION"]})
    write("physics/PreHit.json", physic_material(0.6, 0.6, 0.0))
    write("physics/PostHit.json", physic_material(0.4, 0.4, 0.1))
    write("physics/Ball.json", physic_material(0.3, 0.3, 0.4))
    write("physics/Ground.json", physic_material(0.8, 0.8, 0.0))


if __name__ == "__main__":
    main()
