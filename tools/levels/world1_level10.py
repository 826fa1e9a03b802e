#!/usr/bin/env python3
# Writes World 1 level 10 (the key, the gate and the portal): its layout and its level record.
# Run from the project root: tools/levels/world1_level10.py; then re-record its replay with
# tools/record_level.sh level1_10_play.
import json
W=105
H=15
rows=[[' ']*W for _ in range(H)]
def put(x,y,ch):   # tile covering [x,x+1]x[y,y+1] in world (map at y=-3)
    r=H-1-(y+3)
    rows[r][x]=ch
for y in range(-3,12):
    put(0,y,'W'); put(W-1,y,'W')
pits=[(70,72)]
for x in range(1,W-1):
    if any(a<=x<b for a,b in pits): continue
    put(x,-1,'T'); put(x,-2,'#'); put(x,-3,'#')
# the hill with the hidden room: roof at y in [3,4], side posts at y in [2,3]
for x in range(12,23): put(x,3,'T')
put(12,2,'#'); put(22,2,'#')
# the wall between the teleport ends
for y in range(0,12): put(52,y,'W'); put(53,y,'W')
rowsS=[''.join(r).rstrip() for r in rows]
def obj(name,pos,comps=None,children=None,**kw):
    o={"name":name,"position":pos}
    if comps: o["components"]=comps
    if children: o["children"]=children
    o.update(kw); return o
L="Level10"
coins=[]
for x in [8,9,10, 15,16,18,19, 25,26, 38,39,40, 46, 58,59,60,61, 66,67, 71, 76,77,78, 84,85,86, 91,92]:
    y = 3.2 if x==71 else 1.2
    if 14<=x<=20: y=0.8
    coins.append({"name":"Coin%g"%x,"template":"prefabs/Items/Coin","position":[x,y,0]})
def sign(name,x,icons):
    info={"name":"Info","position":[0,2.6,0],"active":False,
          "components":[{"type":"SpriteRenderer","sprite":"sprites/triggers/info_bubble.svg","sortingLayerName":"Foreground"}],
          "children":[{"name":n,"position":[dx,dy,0],"scale":s,"components":[{"type":"SpriteRenderer","sprite":sp,"sortingLayerName":"Foreground","sortingOrder":1}]} for n,dx,dy,s,sp in icons]}
    return {"name":name,"template":"prefabs/Triggers/InformationSign","position":[x,0,0],
            "components":[{"type":"InformationSign","inforContainer":f"{L}/{name}/Info"}],
            "children":[info]}
level={
 "name":L,
 "components":[{"type":"LevelMapType","controllerType":"PLATFORM"}],
 "children":[
  {"name":"Tiles","position":[0,-3,0],"components":[{"type":"TileMap","rows":rowsS,"legend":[
     {"symbol":"#","sprite":"sprites/tiles/ground_fill.svg","collider":"solid"},
     {"symbol":"T","sprite":"sprites/tiles/ground_top.svg","collider":"solid"},
     {"symbol":"W","sprite":"sprites/tiles/wall.svg","collider":"solid"}],
     "colliderLayer":"Ground","sortingLayerName":"Platform"}]},
  {"name":"StartPoint","tag":"StartPoint","position":[3,0.05,0]},
  sign("KeySign",6,[("Key",-0.75,0.15,0.9,"sprites/items/key.svg"),("Arrow",0,0.15,1,"sprites/triggers/arrow_right.svg"),("Lock",0.75,0.15,0.8,"sprites/triggers/lock_locked.svg")]),
  {"name":"HiddenRoom","template":"prefabs/Triggers/DarkRoom","position":[12,0,0],
   "components":[{"type":"TileMap","rows":["DDDDDDDDDDD"]*3},
                 {"type":"BoxCollider","size":[8.6,2],"offset":[5.5,1]}]},
  {"name":"Key","template":"prefabs/Items/Key","position":[17,0.5,0]},
  {"name":"Gate","template":"prefabs/Triggers/Gate","position":[30,0,0]},
  {"name":"Checkpoint","tag":"Checkpoint","position":[35,0,0],"components":[
     {"type":"BoxCollider","size":[1,2.5],"isTrigger":True,"offset":[0,1.25]},
     {"type":"SpriteRenderer","sprite":"sprites/objects/checkpoint.svg","sortingLayerName":"Items"}]},
  {"name":"Crate","position":[17,4.4,0],"layer":"Platform","components":[
     {"type":"SpriteRenderer","sprite":"sprites/objects/crate.svg","sortingLayerName":"Platform"},
     {"type":"BoxCollider","size":[0.8,0.8]},
     {"type":"Controller2D","collisionMask":5120,"horizontalRayCount":3,"verticalRayCount":3},
     {"type":"SimpleGravityObject","speed":0,"soundHit":"sounds/objects/crate_hit.sfx"},
     {"type":"RespawnObjGuard"}]},
  sign("PortalSign",44,[("Portal",-0.8,-0.15,0.3,"sprites/triggers/teleport_pad.svg"),("Arrow",0,0.15,1,"sprites/triggers/arrow_right.svg"),("Beyond",0.8,-0.15,0.3,"sprites/triggers/teleport_pad.svg")]),
  {"name":"PortalTutorial","template":"prefabs/Triggers/TutorialFlag","position":[46,0,0],
   "components":[{"type":"TutorialFlag","tutorialSprite":"sprites/triggers/tut_teleport.svg"}]},
  {"name":"Portal","components":[{"type":"Teleport","position1":f"{L}/Portal/In","position2":f"{L}/Portal/Out","sound":"sounds/triggers/teleport.sfx"}],
   "children":[
     {"name":"In","template":"prefabs/Triggers/TeleportPoint","position":[48,0,0],"components":[{"type":"TeleportPoint","Teleport":f"{L}/Portal"}]},
     {"name":"Out","template":"prefabs/Triggers/TeleportPoint","position":[57,0,0],"components":[{"type":"TeleportPoint","Teleport":f"{L}/Portal"}]}]},
  {"name":"DeadZone1","tag":"DeadZone","position":[71,-3.5,0],"components":[{"type":"BoxCollider","size":[2,1],"isTrigger":True}]},
  {"name":"LevelEnd","template":"prefabs/Triggers/LevelEndFlag","position":[97,0,0]},
  {"name":"Pickups","components":[{"type":"SetActiveObjInRange","distanceActiveContainer":20}],"children":coins},
 ]
}
hdr="""// World 1, level 10: the key and the gate. A sign says what the gate wants; the key lies in a
// hidden room under a hill, whose dark cover clears while the player is inside; the locked gate
// uses the key and slides up; past the checkpoint a second sign points at a portal that sends
// the player beyond a wall too high to jump; a pit, and the door. The crate on the hill comes
// back where it lay after every continue; the coins run only near the player.
"""
open('assets/resources/Levels/World1/Level10.json','w').write(hdr+json.dumps(level,indent=1)+"\n")
data={"name":L,"components":[{"type":"Level","Time":180,"pos":[[0,-3],[105,-3],[105,12],[0,12]],"camRightSize":93}]}
open('assets/resources/LevelsData/World1/Level10.json','w').write("// World 1, level 10: time limit, bounding polygon and the camera's right limit.\n"+json.dumps(data,indent=1)+"\n")
