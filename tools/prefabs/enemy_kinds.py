#!/usr/bin/env python3
"""Writes the templates of the attacking enemy kinds under assets/prefabs/Enemies/.

Every kind is a SmartEnemyGrounded with the same body (two boxes: one solid, one trigger), its
detector, the touch damage, a coin drop, the shaker and the freeze / burn / shock looks; what
differs is its attack module and a few tuning values. Run it from the repository root; it
rewrites the files it owns: Shooter, Thrower, Caller, Bomber, Paratrooper, Flyer, Swimmer, and
the two pieces they use, the pellet (prefabs/Projectiles/Pellet) and the bomber's blast
(prefabs/Effects/BomberBlast).
"""
import copy
import json

PLAYER = 256          # the "Player" layer
GROUND = 4096 | 1024  # "Ground" and "Platform"


def looks(name):
    """The status-effect looks, as the walker has them (particles on children)."""
    def ps(child, y, speed, grav, rate, c0, c1, sprite):
        return {"name": child, "position": [0, y, 0], "components": [{
            "type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": [0.4, 0.7],
            "startSpeed": speed, "startSize": [0.12, 0.24], "startColor": "#ffffff", "gravity": grav,
            "drag": 1, "rateOverTime": rate, "shape": {"type": "Box", "boxSize": [0.7, 0.7]},
            "colorOverLife": [{"time": 0, "color": c0}, {"time": 1, "color": c1}],
            "simulationSpace": "World", "maxParticles": 24, "sprite": sprite, "sortingLayerName": "Effects"}]}
    return [ps("IceLook", 0.45, [0.1, 0.4], [0, -1], 10, "#f0fbff", "#8fd3f500", "sprites/effects/ice_shard.svg"),
            ps("FlameLook", 0.3, [0.8, 1.6], [0, 3], 30, "#fff3b0", "#ff5a2e00", "sprites/effects/particle_puff.svg"),
            ps("SparkLook", 0.45, [2, 4], [0, 0], 24, "#ffffd0", "#ffe14000", "sprites/effects/particle_streak.svg")]


def enemy(name, kind, smart, module, extra_children=(), sprite_frame="walk_1"):
    sounds = lambda s: [f"sounds/enemies/{kind}_{s}.sfx"]
    body = {
        "type": "SmartEnemyGrounded", "maxHealth": 2, "walkSpeed": 1.5, "runSpeed": 2.6,
        "delayAttackWhenDetectPlayer": 0.5, "dismissPlayerDistance": 9,
        "patrolLimitLeft": 2, "patrolLimitRight": 2,
        "warningIconDetectPlayer": f"{name}/Alert", "healthBar": f"{name}/HealthBar",
        "hitFX": {"asset": "prefabs/Effects/Spark"}, "dieFX": {"asset": "prefabs/Effects/EnemyPoof"},
        "dieFrozenFX": {"asset": "prefabs/Effects/IceShatter"},
        "soundDetectPlayer": sounds("detect"), "soundHit": sounds("hit"), "soundDie": sounds("die"),
    }
    body.update(smart)
    comps = [
        {"type": "BoxCollider", "size": [0.7, 0.8], "offset": [0, 0.4]},
        {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 0.9], "offset": [0, 0.45]},
        {"type": "Controller2D", "collisionMask": GROUND, "horizontalRayCount": 3, "verticalRayCount": 3},
        {"type": "SpriteRenderer", "sprite": f"sprites/enemies/{kind}_{sprite_frame}.svg", "sortingLayerName": "Enemies"},
        {"type": "Animator", "controller": f"anims/{kind}.json"},
        body,
        {"type": "CheckTargetHelper", "targetLayer": PLAYER, "checkPoint": f"{name}/Eye",
         "detectDistance": 6, "width": 3, "numberLineCheck": 4},
        module,
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 1, "pushPlayerBack": [6, 5], "canBeKillOnHead": True,
         "pushPlayerBeJumpOn": [0, 9], "onHeadDamage": 2, "headPoint": f"{name}/Head", "rateDamage": 0.3},
        {"type": "EnemySpawnItem", "useSpawn": False, "forceSpawnRandomItem": [{"asset": "prefabs/Items/Coin"}],
         "localOffset": [0, 0.8], "spawnForce": [0, 5]},
        {"type": "ShakingHelper", "shakeIntensity": 0.06, "shakeDecay": 0.01, "wide": 0.1},
        {"type": "EnemyEffectLook", "freezeObj": f"{name}/IceLook", "burnObj": f"{name}/FlameLook",
         "shockObj": f"{name}/SparkLook"},
    ]
    children = [
        {"name": "Eye", "position": [0.3, 0.6, 0]},
        {"name": "Hand", "position": [0.55, 0.45, 0]},
        {"name": "Head", "position": [0, 0.55, 0]},
        {"name": "Alert", "position": [0, 1.2, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/enemies/alert.svg", "sortingLayerName": "Effects"}]},
        {"name": "HealthBar", "template": "resources/HealthBar", "position": [0, 1.05, 0]},
    ] + list(extra_children) + looks(name)
    return {"name": name, "tag": "Enemy", "layer": "Enemies", "components": comps, "children": children}


def write(path, comment, obj):
    with open(path, "w") as f:
        f.write("".join("// " + line + "\n" for line in comment.split("\n")) + json.dumps(obj, indent=1) + "\n")


def main():
    write("assets/prefabs/Projectiles/Pellet.json",
          "A hot pellet: the shooter's, the flyer's and the swimmer's straight bullet; it ends on the\n"
          "player, the ground or a platform. Pooled.",
          {"name": "Pellet", "layer": "Projectile", "components": [
              {"type": "CircleCollider", "isTrigger": True, "radius": 0.08},
              {"type": "SpriteRenderer", "sprite": "sprites/projectiles/pellet.svg", "sortingLayerName": "Effects"},
              {"type": "SimpleProjectile", "LayerCollision": PLAYER | GROUND, "Damage": 1, "timeToLive": 3,
               "DestroyEffect": {"asset": "prefabs/Effects/Dust"}, "soundHitNothing": "sounds/projectiles/bolt_pop.sfx"}]})
    write("assets/prefabs/Effects/BomberBlast.json",
          "The bomber's blast: a mine started as an immediate explosion, hurting the player within its\n"
          "radius and shaking the camera.",
          {"name": "BomberBlast", "components": [
              {"type": "Miner", "blinking": False, "targetLayer": PLAYER, "playEarthQuake": True,
               "ExplosionFX": [{"asset": "prefabs/Effects/Blast"}], "soundDestroy": "sounds/projectiles/grenade_blast.sfx"}]})

    aimed = lambda damage, rate, burst: {
        "type": "EnemyRangeAttack", "allowAimPlayer": True, "firePoint": None, "bulletSpeed": 6, "damage": damage,
        "bullet": {"asset": "prefabs/Projectiles/Pellet"}, "shootingRate": rate, "multiShoot": burst,
        "multiShootRate": 0.25, "soundAttack": None}

    shooter = aimed(1, 2, 3)
    shooter.update(firePoint="Shooter/Hand", soundAttack="sounds/enemies/shooter_attack.sfx")
    write("assets/prefabs/Enemies/Shooter.json",
          "A ranged shooter: a green gunner that patrols, stops when it sees the player and fires aimed\n"
          "bursts of three pellets, two seconds apart. Darts and stomps hurt it; it drops a coin.",
          enemy("Shooter", "shooter", {"attackType": "RANGE", "detectPlayerAct": "WalkAndCheckAttack"}, shooter))

    write("assets/prefabs/Enemies/Thrower.json",
          "A grenade thrower: lobs a grenade toward the player whenever it is within five units, every\n"
          "second and a half. Darts and stomps hurt it; it drops a coin.",
          enemy("Thrower", "thrower", {"attackType": "THROW", "walkSpeed": 1.2},
                {"type": "EnemyThrowAttack", "throwAction": "WaitPlayerInRange", "angleThrow": 55, "throwForce": 280,
                 "addTorque": 1, "throwRate": 1.5, "throwPosition": "Thrower/Hand",
                 "_Grenade": {"asset": "prefabs/Projectiles/Grenade"}, "delayWhenContactGround": 0.5, "makeDamage": 1,
                 "radius": 1.2, "soundAttack": "sounds/enemies/thrower_attack.sfx", "targetPlayer": PLAYER,
                 "checkPoint": "Thrower/Eye", "radiusDetectPlayer": 5}))

    write("assets/prefabs/Enemies/Caller.json",
          "A minion caller: a blue shaman whose staff calls walkers onto the ground ahead of it, at most\n"
          "two alive at once, every four to six seconds while it sees the player. Darts and stomps hurt\n"
          "it; it drops a coin.",
          enemy("Caller", "caller", {"attackType": "CALLMINION", "walkSpeed": 1, "dismissDetectPlayerAct": "Stand"},
                {"type": "EnemyCallMinion", "minion": {"asset": "prefabs/Enemies/Walker"}, "layerAsGround": GROUND,
                 "delayCallMin": 4, "delayCallMax": 6, "distanceMin": 1.5, "distanceMax": 3, "numberMinionMax": 2}))

    write("assets/prefabs/Enemies/Bomber.json",
          "A bomber: a walking bomb that runs at the player once it sees it; within two units it stops,\n"
          "blinks and hisses for a second and blows up, taking a heart from the player within its blast.\n"
          "A dart that kills it first sets it off too. It drops a coin.",
          enemy("Bomber", "bomber", {"attackType": "BOMBER", "detectPlayerAct": "RunAndCheckAttack", "maxHealth": 1,
                                     "explosionFX": [{"asset": "prefabs/Effects/Blast"}],
                                     "soundDieBlow": ["sounds/projectiles/grenade_blast.sfx"]},
                {"type": "EnemyBomberAttack", "targetPlayer": PLAYER, "checkPoint": "Bomber/Head", "checkRadius": 1.6,
                 "enemyBomb": {"asset": "prefabs/Effects/BomberBlast"}, "damageMax": 1, "damageRadius": 1.8,
                 "delayBlowUp": 1, "soundActiveBomb": "sounds/enemies/bomber_attack.sfx"}))

    write("assets/prefabs/Enemies/Paratrooper.json",
          "A parachuting enemy: it comes down slowly under its canopy, which folds when it lands, then\n"
          "patrols and jabs at the player in reach. Darts and stomps hurt it; it drops a coin.",
          enemy("Paratrooper", "para", {"attackType": "MELEE", "startBehavior": "PARACHUTE", "parachuteObj": "Paratrooper/Parachute",
                                        "parachuteSpeedPercent": 0.9, "detectPlayerAct": "RunAndCheckAttack"},
                {"type": "EnemyMeleeAttack", "targetPlayer": PLAYER, "checkPoint": "Paratrooper/Eye",
                 "meleePoint": "Paratrooper/Hand", "detectDistance": 0.9, "meleeRate": 1.2, "meleeAttackZone": 0.7,
                 "meleeDamage": 1, "soundAttacks": ["sounds/enemies/para_attack.sfx"]},
                [{"name": "Parachute", "position": [0, 0.85, 0], "components": [
                    {"type": "SpriteRenderer", "sprite": "sprites/enemies/parachute.svg", "sortingLayerName": "Enemies",
                     "sortingOrder": -1}]}]))

    flyer = aimed(1, 2.5, 1)
    flyer.update(firePoint="Flyer/Hand", soundAttack="sounds/enemies/flyer_attack.sfx")
    write("assets/prefabs/Enemies/Flyer.json",
          "A flyer: a purple bat that flies through walls and floors; once it sees the player it holds\n"
          "above and behind it and spits aimed pellets. Darts hurt it; it drops a coin.",
          enemy("Flyer", "flyer", {"attackType": "RANGE", "enemyType": "FLY", "walkSpeed": 2.5,
                                   "chasingOffset": [1.5, 2]}, flyer))

    swimmer = aimed(1, 2.5, 2)
    swimmer.update(firePoint="Swimmer/Hand", soundAttack="sounds/enemies/swimmer_attack.sfx")
    write("assets/prefabs/Enemies/Swimmer.json",
          "A swimmer: a fish that stays in its water area (a trigger on the \"Water\" layer), chases the\n"
          "player beside it and spits pairs of aimed pellets; it never rises above the water's top. Darts\n"
          "hurt it; it drops a coin.",
          enemy("Swimmer", "swimmer", {"attackType": "RANGE", "enemyType": "INWATER", "gravity": 0, "walkSpeed": 2,
                                       "waterLayer": 16, "chasingOffset": [1.5, 0]}, swimmer))


if __name__ == "__main__":
    main()
