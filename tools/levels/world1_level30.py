#!/usr/bin/env python3
"""Writes World 1 level 30, the first boss's arena (run from the repository root): a short way
in, the gate that shuts behind the player and starts the fight, and a walled arena with two
ledges to escape the dive and the flames."""
import json

W = 48
rows = []
rows.append("W" + "#" * (W - 2) + "W")            # ceiling (y 11..12)
for _ in range(6):
    rows.append("W" + " " * (W - 2) + "W")
ledges = [" "] * (W - 2)
for c in list(range(15, 20)) + list(range(32, 37)):
    ledges[c] = "="
rows.append("W" + "".join(ledges) + "W")          # one-way ledges, top at y = 4
for _ in range(4):
    rows.append("W" + " " * (W - 2) + "W")
rows.append("W" + "T" * (W - 2) + "W")            # ground, top at y = 0
rows.append("W" + "#" * (W - 2) + "W")
rows.append("W" + "#" * (W - 2) + "W")
assert len(rows) == 15

legend = [
    {"symbol": "#", "sprite": "sprites/tiles/ground_fill.svg", "collider": "solid"},
    {"symbol": "T", "sprite": "sprites/tiles/ground_top.svg", "collider": "solid"},
    {"symbol": "W", "sprite": "sprites/tiles/wall.svg", "collider": "solid"},
    {"symbol": "=", "sprite": "sprites/tiles/platform_oneway.svg", "collider": "through", "tag": "Through"},
]


def sfx(name):
    return f"sounds/boss/{name}.sfx"


def attack(delay_min, delay_max, *attacks):
    return {"delayMin": delay_min, "delayMax": delay_max, "attackRandomList": list(attacks)}


boss = {
    "name": "Boss",
    "layer": "Enemies",
    "tag": "Enemy",
    "position": [38, 0, 0],
    "rotation": [0, 180, 0],
    "components": [
        {"type": "BoxCollider", "size": [1.3, 2.0], "offset": [0, 1.0]},
        {"type": "Controller2D", "collisionMask": 4096},
        {"type": "SpriteRenderer", "sprite": "sprites/boss1/idle_0.svg", "sortingLayerName": "Enemies"},
        {"type": "Animator", "controller": "anims/boss1.json"},
        # It notices the player anywhere in the arena.
        {"type": "CheckTargetHelper", "checkTargetType": "Box", "targetLayer": 256, "size": [80, 18],
         "boxOffset": [0, 1]},
        {"type": "GhostSprites", "spriteRenderer": "Level30/Boss", "trailSize": 5, "spacing": 3,
         "color": [0.8, 0.55, 1, 0.5]},
        {"type": "BOSS_1",
         "deadBehavior": "FinishLevel",
         "speed": 1.6,
         "health": 16,
         "healthBarOffset": [0, 2.5],
         "centerPoint": "Level30/Boss/Center",
         "showupSound": sfx("roar"), "attackSound": sfx("punch"), "deadSound": sfx("dead"),
         "hurtSound": sfx("hurt"),
         "dieExplosionFX": {"asset": "prefabs/Bosses/Boss1Blast"},
         "dieExplosionSize": [1.2, 2.2],
         "dieExplosionSound": sfx("explosion"),
         "whiteMaterial": "materials/boss_flash.json",
         "punchType": "Auto",
         "MA_rate": 2,
         "meleeDamageZone": 0.7,
         "givePlayerDamage": 1,
         "MeleePoint": "Level30/Boss/MeleePoint",
         "disappearSound": sfx("teleport"),
         "disappearPointGroup": "Level30/DisappearPoints",
         "useTrack": False,
         "ts_timeToLive": 5,
         "Stone": {"asset": "prefabs/Bosses/Boss1Stone"},
         "attackPoint": "Level30/Boss/Hand",
         "speadBullet": 3,
         "throwSound": sfx("boomerang"),
         "speedAttackSound": sfx("charge"),
         "speedAttackTime": 1.6,
         "Speed": 3,
         "SuperAttackBullet": {"asset": "prefabs/Bosses/Boss1Flame"},
         "delayPerAttack": 1.5,
         "attackTimes": 3,
         "superAttackSound": sfx("stomp"),
         "numberBulletFA": 3, "delayFA": 1, "speedFA": 12, "spaceFA": 1.4,
         "distancePlayerHeadFA": 5,
         "soundBPrepareFA": sfx("rumble"), "soundAttackFA": sfx("stomp"),
         "fallingAttackBullet": {"asset": "prefabs/Bosses/Boss1RockRow"},
         "layerGround": 4096,
         "flyPointGroup": "Level30/FlyPoints",
         "fly_speed": 4,
         "waitingBeforeAttack": 1,
         "flyAttackSpeed": 9,
         "flyingAttackDamage": 1,
         "FlyingAttackBeginFX": {"asset": "prefabs/Bosses/Boss1Glow"},
         "FlyingAttackEndFX": {"asset": "prefabs/Bosses/Boss1Blast"},
         "soundFlyingAttackPrepare": sfx("dive_prepare"), "soundFlyingAttackExplosion": sfx("dive_hit"),
         "airAttackSound": sfx("whoosh"),
         "spreadBullet": {"asset": "prefabs/Bosses/Boss1Spread"},
         "spreadBulletAttackSound": sfx("spread"),
         "TA_twoDirection": True, "TA_damagePerBullet": 1, "TA_bulletSpeed": 4,
         "TA_Tornado": {"asset": "prefabs/Bosses/Boss1Tornado"},
         "TA_sound": sfx("tornado"),
         "TA_numberOfTornado": 2, "TA_timneDelayTornado": 1.2,
         "BA_bullet": {"asset": "prefabs/Bosses/Boss1Boomerang"},
         "BA_startPoint": "Level30/Boss/Hand",
         "BA_distance": 8,
         "BA_bulletSpeed": 120,
         "BA_soundBegin": sfx("boomerang"), "BA_soundEnd": sfx("catch")},
        {"type": "Boss1AttackOrder",
         "attackOrders": [
             attack(1.5, 2.5, "SuperAttack"),
             attack(1, 2, "TornadoAttack", "Boomerang"),
             attack(1, 2, "FlyingAttack"),
             attack(1, 2, "SpeedAttack", "FallingObjAttack"),
             attack(1, 2, "FlyingSpreadBullet", "FlyingThrow"),
             attack(1, 2, "Disappear"),
             attack(1, 2, "ThrowStone"),
         ]},
    ],
    "children": [
        # Local to the boss, which faces by rotation: the punch point stays in front of it.
        {"name": "Center", "position": [0, 1.1, 0]},
        {"name": "MeleePoint", "position": [0.9, 0.9, 0]},
        {"name": "Hand", "position": [0.8, 1.3, 0]},
    ],
}
def point(name, x, y):
    return {"name": name, "position": [x, y, 0]}


level = {
    "name": "Level30",
    "components": [{"type": "LevelMapType", "controllerType": "PLATFORM", "levelType": "BossFight"}],
    "children": [
        {"name": "Tiles", "position": [0, -3, 0], "components": [
            {"type": "TileMap", "rows": rows, "legend": legend, "colliderLayer": "Ground",
             "sortingLayerName": "Platform"}]},
        {"name": "StartPoint", "tag": "StartPoint", "position": [3, 0.05, 0]},
        {"name": "Gate", "position": [9, 0, 0], "layer": "Ground", "active": False, "components": [
            {"type": "BoxCollider", "size": [1.0, 8.0], "offset": [0, 4.0]},
            {"type": "SpriteRenderer", "sprite": "sprites/boss1/gate.svg", "sortingLayerName": "Platform",
             "drawOffset": [0, 0]}]},
        {"name": "BossGate", "position": [12, 0, 0], "layer": "Trigger", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 8.0], "offset": [0, 4.0]},
            {"type": "BossGate", "boss": "Level30/Boss", "gates": ["Level30/Gate"], "sound": sfx("gate")}]},
        {"name": "FlyPoints", "children": [point("P1", 17, 6.5), point("P2", 26, 7.5), point("P3", 35, 6.5)]},
        {"name": "DisappearPoints", "children": [point("P1", 16, 0), point("P2", 27, 0), point("P3", 41, 0)]},
        boss,
        {"name": "Pickups", "children": [
            {"template": "prefabs/Items/Darts", "position": [6, 0.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [16, 4.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [36, 4.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [14, 0.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [18, 0.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [22, 0.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [26, 0.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [30, 0.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [34, 0.7, 0]},
            {"template": "prefabs/Items/Darts", "position": [40, 0.7, 0]},
            {"template": "prefabs/Items/Heart", "position": [17, 4.7, 0]},
            {"template": "prefabs/Items/Heart", "position": [34, 4.7, 0]},
            {"template": "prefabs/Items/Coin", "position": [4.5, 0.7, 0]},
            {"template": "prefabs/Items/Coin", "position": [5.5, 0.7, 0]},
            {"template": "prefabs/Items/Coin", "position": [15.5, 4.7, 0]},
            {"template": "prefabs/Items/Coin", "position": [35.5, 4.7, 0]},
        ]},
    ],
}

data = {"name": "Level30", "components": [{"type": "Level", "Time": 300,
                                           "pos": [[0, -3], [W, -3], [W, 12], [0, 12]],
                                           "camRightSize": W - 12}]}

with open("assets/resources/Levels/World1/Level30.json", "w") as f:
    f.write("// World 1, level 30: the first boss's arena. A gate shuts behind the player and wakes the\n"
            "// boss; two one-way ledges give room against its dive, flames and rocks.\n")
    json.dump(level, f, indent=1)
    f.write("\n")
with open("assets/resources/LevelsData/World1/Level30.json", "w") as f:
    f.write("// World 1, level 30: time limit, bounding polygon and the camera's right limit.\n")
    json.dump(data, f, indent=1)
    f.write("\n")
