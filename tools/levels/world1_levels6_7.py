#!/usr/bin/env python3
"""Writes World 1 levels 6 and 7 (layouts and level records) from the tile legend of level 2.
Run it from the repository root; afterwards re-record level1_6_play and level1_7_play with
tools/record_level.sh.
"""
import json, re, sys
src = open('assets/resources/Levels/World1/Level2.json').read()
base = json.loads(re.sub(r'^\s*//.*$', '', src, flags=re.M))
legend = base['children'][0]['components'][0]['legend']

def level(n, width, pits, platforms, coins, extras, checkpoint, door, comment, turret=None, steps=(), enemies=(), pools=()):
    # pits: column ranges left open; platforms: (row, from, to) of one-way tiles; steps: raised blocks;
    # pools: (from, to, depth) basins dug into the ground and filled to its top with a water area.
    rows = [[' '] * width for _ in range(15)]
    for r in range(15):
        rows[r][0] = rows[r][width - 1] = 'W'
    for c in range(1, width - 1):
        rows[12][c] = 'T'; rows[13][c] = '#'; rows[14][c] = '#'
    for (a, b) in pits:  # columns a..b-1 empty
        for c in range(a, b):
            for r in (12, 13, 14): rows[r][c] = ' '
        rows[12][a - 1] = ']'; rows[12][b] = '['
    for (a, b, depth) in pools:  # columns a..b-1 dug `depth` tiles deep; the rows below stay
        for c in range(a, b):
            for r in range(12, 12 + depth): rows[r][c] = ' '
        rows[12][a - 1] = ']'; rows[12][b] = '['
    for (row, a, b) in platforms:
        for c in range(a, b): rows[row][c] = '='
    for (a, b, h) in steps:  # a raised block h tiles high over columns a..b-1
        for c in range(a, b):
            rows[12][c] = '#'
            for k in range(1, h + 1):
                rows[12 - k][c] = 'T' if k == h else '#'
    tiles = {"name": "Tiles", "position": [0, -3, 0], "components": [{"type": "TileMap",
             "rows": [''.join(r) for r in rows], "legend": legend, "colliderLayer": "Ground",
             "sortingLayerName": "Platform"}]}
    ch = [tiles, {"name": "StartPoint", "tag": "StartPoint", "position": [3, 0.05, 0]}]
    ch.append({"name": "Checkpoint", "tag": "Checkpoint", "position": [checkpoint, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 2.5], "offset": [0, 1.25]},
        {"type": "SpriteRenderer", "sprite": "sprites/objects/checkpoint.svg", "sortingLayerName": "Items"}]})
    ch.append({"name": "LevelEnd", "template": "prefabs/Triggers/LevelEndFlag", "position": [door, 0, 0]})
    for i, (a, b) in enumerate(pits):
        ch.append({"name": "DeadZone%d" % (i + 1), "tag": "DeadZone", "position": [(a + b) / 2, -3.5, 0],
                   "components": [{"type": "BoxCollider", "isTrigger": True, "size": [b - a + 1, 1]}]})
    if turret:
        ch.append({"name": "ShotTurret", "template": "prefabs/Turrets/ShotTurret", "position": turret})
    for i, (a, b, depth) in enumerate(pools):
        size = [b - a, depth]
        ch.append({"name": "Pool%d" % (i + 1), "template": "prefabs/Triggers/Water", "position": [(a + b) / 2, -depth / 2, 0],
                   "components": [{"type": "BoxCollider", "size": size}, {"type": "SpriteRenderer", "size": size}]})
    if enemies:
        ch.append({"name": "Enemies", "children": [
            {"name": kind, "template": "prefabs/Enemies/" + kind, "position": [x, y, 0]} for (kind, x, y) in enemies]})
    pick = [{"template": "prefabs/Items/Coin", "position": [x, y, 0]} for (x, y) in coins]
    pick += extras
    ch.append({"name": "Pickups", "children": pick})
    out = {"name": "Level%d" % n, "components": [{"type": "LevelMapType", "controllerType": "PLATFORM"}], "children": ch}
    with open('assets/resources/Levels/World1/Level%d.json' % n, 'w') as f:
        f.write(comment + json.dumps(out, indent=1) + "\n")
    data = {"name": "Level%d" % n, "components": [{"type": "Level", "Time": 150,
            "pos": [[0, -3], [width, -3], [width, 12], [0, 12]], "camRightSize": width - 12}]}
    with open('assets/resources/LevelsData/World1/Level%d.json' % n, 'w') as f:
        f.write("// World 1, level %d: time limit, bounding polygon and the camera's right limit.\n" % n + json.dumps(data, indent=1) + "\n")

row = lambda top_y: 12 - top_y  # the row whose top is at y = top_y
level(6, 92,
      pits=[(25, 27), (55, 57)],
      platforms=[(row(3), 14, 19), (row(3), 40, 46), (row(5), 48, 52), (row(3), 70, 76)],
      coins=[(x, 0.7) for x in range(8, 13)] + [(x, 3.7) for x in range(15, 19)] + [(x, 3.7) for x in range(41, 46)]
            + [(x, 5.7) for x in range(49, 52)] + [(x, 0.7) for x in range(60, 66)] + [(x, 3.7) for x in range(71, 76)],
      extras=[{"template": "prefabs/Items/Heart", "position": [50.5, 6.2, 0]},
              {"template": "prefabs/Items/Darts", "position": [33, 0.8, 0]},
              {"template": "prefabs/Items/Darts", "position": [36.5, 0.8, 0]},
              {"template": "prefabs/Items/Darts", "position": [58.5, 0.8, 0]}],
      checkpoint=40, door=88,
      comment="// World 1, level 6: the guarded road. A gunner patrols the middle stretch past the first pit,\n"
              "// a bat circles over its far end, and a shaman calling walkers and a grenade thrower hold the\n"
              "// last one; one-way platforms over them hold coins, a heart over the middle stretch and a\n"
              "// bundle of darts before it; a checkpoint after the first pit, a turret before the door.\n",
      turret=[82.5, 1.6, 0],
      enemies=[("Shooter", 40, 0.02), ("Flyer", 48, 0.1), ("Caller", 65, 0.02), ("Thrower", 78, 0.02)])
level(7, 120,
      pits=[(20, 22), (46, 48), (78, 80)],
      pools=[(84, 98, 2)],
      platforms=[(row(3), 10, 16), (row(3), 30, 36), (row(5), 37, 41), (row(3), 58, 66), (row(0), 88, 90),
                 (row(0), 93, 95), (row(3), 102, 108)],
      coins=[(x, 0.7) for x in range(6, 10)] + [(x, 3.7) for x in range(11, 16)] + [(x, 3.7) for x in range(31, 36)]
            + [(x, 5.7) for x in range(38, 41)] + [(x, 0.7) for x in range(52, 57)] + [(x, 3.7) for x in range(59, 66)]
            + [(x, -1.3) for x in range(90, 93)] + [(x, 3.7) for x in range(103, 108)],
      extras=[{"template": "prefabs/Items/Heart", "position": [39.5, 6.2, 0]},
              {"template": "prefabs/Items/Darts", "position": [26, 0.8, 0]},
              {"template": "prefabs/Items/Darts", "position": [70, 0.8, 0]}],
      checkpoint=50, door=116,
      comment="// World 1, level 7: the long watch. Four flat stretches between three pits and a pool: a walking\n"
              "// bomb waits on the second, a paratrooper drops onto the third, and a fish swims the pool on\n"
              "// the last one, crossed by wading or on two planks; coins along the ground, the one-way\n"
              "// platforms and the pool's floor, a heart up the middle climb, bundles of darts before the\n"
              "// second and the last stretch, a checkpoint after the second pit, a turret, and the door.\n",
      turret=[72.5, 1.6, 0],
      enemies=[("Bomber", 34, 0.02), ("Paratrooper", 64, 9), ("Swimmer", 93, -1.98)])
