#!/usr/bin/env python3
"""Writes the boot scene, the game scene with its manifest, the player-rig,
ball, enemy and end-scene templates and their small assets (splash animation, physic
and render materials) into assets/.

The scenes are plain JSON that the engine loads; the package tools/scenegen
is where their structure is kept readable (one module per area of the game,
one function per object group) and consistent (ids are handed out in one
place, references name them). Run it again after changing it:

    python3 tools/make_scenes.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenegen import collectables, endings, giant, keys, opening, opponent, pixies, props, towers, tutorial, zombies  # noqa: E402
from scenegen.balls import ball_material, ball_template  # noqa: E402
from scenegen.boot import boot_scene, splash_controller, splash_material  # noqa: E402
from scenegen import devtools, hud, indicators, visuals  # noqa: E402
from scenegen.common import Ids, write  # noqa: E402
from scenegen.level import game_scene, physic_material  # noqa: E402
from scenegen.rig import player_rig  # noqa: E402


def main():
    write("scenes/Boot.json", boot_scene())
    scene, manifest = game_scene()
    write("scenes/Game.json", scene)
    write("scenes/GameManifest.json", manifest)
    rig, _ = player_rig(Ids())
    write("templates/PlayerRig.json", {"objects": [rig]})
    write("templates/Ball.json", {"objects": [ball_template(Ids())]})
    write("templates/AmbushZombie.json", {"objects": [zombies.ambush_zombie()]})
    for path, template in pixies.templates().items():
        write(path, template)
    for path, template in collectables.templates().items():
        write(path, template)
    write("materials/Ball.json", ball_material())
    for path, doc in endings.templates(Ids).items():
        write(path, doc)
    for module in (towers, zombies, collectables, keys, props, tutorial, endings, opening, opponent, pixies, indicators,
                   devtools, giant):
        for path, material in module.materials().items():
            write(path, material)
    visuals.write_textures()
    props.write_textures()
    indicators.write_textures()
    write("anim/Splash.json", splash_controller(6.0))
    for path, controller in opening.controllers().items():
        write(path, controller)
    for path, controller in pixies.controllers().items():
        write(path, controller)
    write(hud.COUNTER_CONTROLLER, hud.counter_controller())
    write(tutorial.CARD_CONTROLLER, tutorial.card_controller())
    write(tutorial.CHECKMARK_CONTROLLER, tutorial.checkmark_controller())
    write(keys.LOCK_CONTROLLER, keys.lock_controller())
    write(zombies.CONTROLLER, zombies.controller())
    for path, controller in giant.controllers().items():
        write(path, controller)
    write("materials/SplashLogo.json", splash_material())
    write(visuals.RETICLE_MATERIAL, visuals.reticle_material())
    write("physics/PreHit.json", physic_material(0.6, 0.6, 0.0))
    write("physics/PostHit.json", physic_material(0.4, 0.4, 0.1))
    write("physics/Ball.json", physic_material(0.3, 0.3, 0.4))
    write("physics/Ground.json", physic_material(0.8, 0.8, 0.0))


if __name__ == "__main__":
    main()
