#!/usr/bin/env python3
"""Draws the frames of the attacking enemy kinds as SVG files under assets/sprites/enemies/.

Each kind is a round-bodied creature in its own colours with the tool of its attack: the shooter's
blaster, the thrower's satchel, the caller's staff, the bomber's fuse, the paratrooper's helmet,
the flyer's wings and the swimmer's fins. Frames: walk (or flap, swim) 0-3, attack 0-2, hurt 0,
die 0-1. Every frame faces right, 100 x 100 pixels at 100 pixels a unit, pivot at the feet.
It also writes each kind's animator controller (assets/anims/<kind>.json), whose attack clip
calls the enemy's event at the moment of the shot, throw, call or strike, and its sounds
(assets/sounds/enemies/<kind>_*.sfx). Run it from the repository root; it rewrites the files it
owns.
"""
import math
import os

OUT = "assets/sprites/enemies"
INK = "#2b1d2e"

KINDS = {
    "shooter": {"body": "#4f8a3c", "belly": "#a9d98e", "tool": "gun"},
    "thrower": {"body": "#b5652d", "belly": "#f0c39a", "tool": "satchel"},
    "caller": {"body": "#3f5fb0", "belly": "#a8bff0", "tool": "staff"},
    "bomber": {"body": "#3a3a46", "belly": "#8c8c9c", "tool": "fuse"},
    "para": {"body": "#6d7a36", "belly": "#cdd79a", "tool": "helmet"},
    "flyer": {"body": "#7d3b8f", "belly": "#d8a6e6", "tool": "wings"},
    "swimmer": {"body": "#2d8c95", "belly": "#9fe3e8", "tool": "fins"},
}


def svg(parts):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
            + "\n".join(parts) + "\n</svg>\n")


def legs(phase, lift):
    out = []
    for side, base in ((-1, 0), (1, math.pi)):
        a = math.sin(phase + base) * 9
        x0 = 50 + side * 7
        out.append(f'<line x1="{x0}" y1="72" x2="{x0 + a:.1f}" y2="{95 - lift:.1f}" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')
    return out


def face(cx, cy, look=1.0, hurt=False, dead=False):
    ex = cx + 12 * look
    if dead:
        return [f'<path d="M {ex - 5} {cy - 5} l 10 10 M {ex + 5} {cy - 5} l -10 10" stroke="{INK}" stroke-width="3"/>']
    if hurt:
        return [f'<path d="M {ex - 6} {cy} q 6 -6 12 0" fill="none" stroke="{INK}" stroke-width="3.5"/>',
                f'<path d="M {ex - 2} {cy + 12} q 5 -4 10 0" fill="none" stroke="{INK}" stroke-width="3"/>']
    return [f'<circle cx="{ex}" cy="{cy}" r="7.5" fill="#fff7e0" stroke="{INK}" stroke-width="2.5"/>',
            f'<circle cx="{ex + 2.5}" cy="{cy}" r="3.2" fill="{INK}"/>',
            f'<line x1="{ex - 8}" y1="{cy - 11}" x2="{ex + 8}" y2="{cy - 7}" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>']


def tool(kind, t, attack_step, cx, cy):
    """The kind's own piece; attack_step is -1 outside an attack, else 0..2."""
    p = []
    if t == "gun":
        recoil = -4 if attack_step == 1 else 0
        p.append(f'<rect x="{cx + 8 + recoil}" y="{cy + 4}" width="30" height="9" rx="3" fill="#6b6f78" stroke="{INK}" stroke-width="2.5"/>')
        p.append(f'<rect x="{cx + 12 + recoil}" y="{cy + 12}" width="7" height="10" fill="#4a4d55" stroke="{INK}" stroke-width="2"/>')
        if attack_step == 1:
            p.append(f'<polygon points="{cx + 40},{cy + 8} {cx + 50},{cy + 2} {cx + 48},{cy + 9} {cx + 52},{cy + 15}" fill="#ffd84a" stroke="#ff8a2a" stroke-width="2"/>')
    elif t == "satchel":
        p.append(f'<rect x="{cx - 30}" y="{cy + 6}" width="16" height="16" rx="4" fill="#7a5a2a" stroke="{INK}" stroke-width="2.5"/>')
        arm = {-1: (20, 18), 0: (-6, -18), 1: (18, -22), 2: (26, 6)}[attack_step]
        p.append(f'<line x1="{cx + 6}" y1="{cy + 8}" x2="{cx + 6 + arm[0]}" y2="{cy + 8 + arm[1]}" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>')
        if attack_step in (0, 1):
            p.append(f'<circle cx="{cx + 6 + arm[0]}" cy="{cy + 4 + arm[1]}" r="6" fill="#3b4a3b" stroke="{INK}" stroke-width="2"/>')
    elif t == "staff":
        lean = {-1: 0, 0: -6, 1: 4, 2: 8}[attack_step]
        p.append(f'<line x1="{cx + 22}" y1="{cy + 36}" x2="{cx + 22 + lean}" y2="{cy - 30}" stroke="#6b4a22" stroke-width="5" stroke-linecap="round"/>')
        glow = "#fff2a0" if attack_step == 1 else "#9fd8ff"
        r = 9 if attack_step == 1 else 6
        p.append(f'<circle cx="{cx + 22 + lean}" cy="{cy - 33}" r="{r}" fill="{glow}" stroke="{INK}" stroke-width="2"/>')
        if attack_step == 1:
            for a in range(0, 360, 60):
                dx, dy = math.cos(math.radians(a)) * 15, math.sin(math.radians(a)) * 15
                p.append(f'<line x1="{cx + 22 + lean + dx * 0.7:.1f}" y1="{cy - 33 + dy * 0.7:.1f}" x2="{cx + 22 + lean + dx:.1f}" y2="{cy - 33 + dy:.1f}" stroke="#fff2a0" stroke-width="3"/>')
    elif t == "fuse":
        p.append(f'<path d="M {cx} {cy - 24} q 6 -10 14 -8" fill="none" stroke="#8a6a3a" stroke-width="4"/>')
        spark = "#ffd84a" if attack_step != 1 else "#ff4a2a"
        p.append(f'<circle cx="{cx + 15}" cy="{cy - 33}" r="{5 + (attack_step == 1) * 3}" fill="{spark}"/>')
    elif t == "helmet":
        p.append(f'<path d="M {cx - 26} {cy - 8} q 26 -34 52 0 z" fill="#4d5a26" stroke="{INK}" stroke-width="2.5"/>')
        if attack_step >= 0:
            p.append(f'<line x1="{cx + 10}" y1="{cy + 10}" x2="{cx + 32 + attack_step * 4}" y2="{cy + 4}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    elif t == "wings":
        flap = [-20, -6, 10, -6][attack_step if attack_step >= 0 else kind.get("_frame", 0) % 4]
        for side in (-1, 1):
            p.append(f'<path d="M {cx + side * 14} {cy} q {side * 24} {flap - 18} {side * 40} {flap} q {side * -14} 4 {side * -20} 14 z" fill="#5a2a6a" stroke="{INK}" stroke-width="2.5"/>')
    elif t == "fins":
        wag = [-6, 0, 6, 0][kind.get("_frame", 0) % 4]
        p.append(f'<polygon points="{cx - 28},{cy + 6} {cx - 46},{cy - 8 + wag} {cx - 46},{cy + 22 + wag}" fill="#1f6a72" stroke="{INK}" stroke-width="2.5"/>')
        p.append(f'<polygon points="{cx - 4},{cy - 20} {cx + 8},{cy - 34} {cx + 12},{cy - 18}" fill="#1f6a72" stroke="{INK}" stroke-width="2"/>')
        if attack_step >= 0:
            p.append(f'<path d="M {cx + 26} {cy + 10} l 10 -4 l -2 8 z" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>')
    return p


def frame(name, spec, state, i):
    body, belly, t = spec["body"], spec["belly"], spec["tool"]
    spec["_frame"] = i
    grounded = t not in ("wings", "fins")
    cy = 52
    parts = []
    lift = 0
    phase = i * math.pi / 2
    if state == "die" and i == 1:
        # Flat on its back.
        parts.append(f'<ellipse cx="50" cy="84" rx="34" ry="14" fill="{body}" stroke="{INK}" stroke-width="3"/>')
        parts += face(50, 80, 0.6, dead=True)
        return svg(parts)
    if grounded:
        parts += legs(phase if state == "walk" else 0, lift)
    bob = (math.sin(phase) * 3) if state == "walk" else 0
    if not grounded:
        bob = math.sin(phase) * 5
        cy = 50
    tilt = {"hurt": -12, "die": -28}.get(state, 0)
    parts.append(f'<g transform="rotate({tilt} 50 70)">')
    back = [p for p in tool(spec, t, -1 if state != "attack" else i, 50, cy + bob)] if t in ("wings", "satchel") else []
    parts += back
    if t == "fins":
        parts.append(f'<ellipse cx="50" cy="{cy + bob + 8}" rx="34" ry="20" fill="{body}" stroke="{INK}" stroke-width="3"/>')
        parts.append(f'<ellipse cx="56" cy="{cy + bob + 16}" rx="18" ry="8" fill="{belly}"/>')
    else:
        parts.append(f'<ellipse cx="50" cy="{cy + bob}" rx="28" ry="26" fill="{body}" stroke="{INK}" stroke-width="3"/>')
        parts.append(f'<ellipse cx="55" cy="{cy + bob + 9}" rx="15" ry="11" fill="{belly}"/>')
    parts += face(50, cy + bob - 6 + (8 if t == "fins" else 0), hurt=(state == "hurt"), dead=(state == "die"))
    if t not in ("wings", "satchel"):
        parts += tool(spec, t, -1 if state != "attack" else i, 50, cy + bob)
    parts.append("</g>")
    if state == "hurt":
        parts.append('<polygon points="20,20 28,30 18,32" fill="#ffe14a"/>')
        parts.append('<polygon points="80,18 86,28 76,28" fill="#ffe14a"/>')
    return svg(parts)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


# kind -> (attack trigger or bool, events of the attack clip, whether the attack loops on a bool)
ATTACKS = {
    "shooter": ("shoot", [(0.2, "AnimShoot")], False),
    "thrower": ("throw", [(0.2, "AnimThrow")], False),
    "caller": ("callMinion", [(0.25, "AnimCallMinion")], False),
    "bomber": ("bomberBlinking", [], True),
    "para": ("melee", [(0.15, "AnimMeleeAttackStart"), (0.3, "AnimMeleeAttackEnd")], False),
    "flyer": ("shoot", [(0.2, "AnimShoot")], False),
    "swimmer": ("shoot", [(0.2, "AnimShoot")], False),
}

SOUNDS = {
    # name: wave, frequency, frequencyEnd, duration, volume
    "detect": ("square", 520, 880, 0.18, 0.25),
    "hit": ("square", 300, 140, 0.12, 0.3),
    "die": ("saw", 420, 60, 0.4, 0.3),
    "attack": ("noise", 1200, 400, 0.14, 0.3),
}
PITCH = {"shooter": 1.0, "thrower": 0.85, "caller": 1.25, "bomber": 0.7, "para": 0.95, "flyer": 1.5, "swimmer": 1.1}


def anim(kind):
    import json
    trig, events, loops = ATTACKS[kind]
    f = lambda st, n: [f"sprites/enemies/{kind}_{st}_{i}.svg" for i in range(n)]
    params = {"speed": "float", "isRunning": "bool", "parachute": "bool", "eating": "bool",
              "hit": "trigger", "die": "trigger", "spawn": "trigger", "rushIntoPlayer": "trigger"}
    params[trig] = "bool" if loops else "trigger"
    attack = {"name": "Attack", "frames": f("attack", 3), "frameRate": 10 if loops else 8, "loop": loops}
    if events:
        attack["events"] = [{"time": t, "function": fn} for t, fn in events]
    clips = [{"name": "Idle", "frames": f("walk", 1), "frameRate": 4},
             {"name": "Walk", "frames": f("walk", 4), "frameRate": 8},
             attack,
             {"name": "Hurt", "frames": f("hurt", 1), "length": 0.3, "loop": False},
             {"name": "Die", "frames": f("die", 2), "frameRate": 5, "loop": False}]
    enter = {"param": trig, "mode": "If"}
    tr = [{"from": "Any", "to": "Die", "conditions": [{"param": "die", "mode": "If"}]},
          {"from": "Idle", "to": "Walk", "conditions": [{"param": "speed", "mode": "Greater", "threshold": 0.1}]},
          {"from": "Walk", "to": "Idle", "conditions": [{"param": "speed", "mode": "Less", "threshold": 0.1}]},
          {"from": "Idle", "to": "Attack", "conditions": [enter]},
          {"from": "Walk", "to": "Attack", "conditions": [enter]},
          {"from": "Idle", "to": "Hurt", "conditions": [{"param": "hit", "mode": "If"}]},
          {"from": "Walk", "to": "Hurt", "conditions": [{"param": "hit", "mode": "If"}]},
          {"from": "Attack", "to": "Hurt", "conditions": [{"param": "hit", "mode": "If"}]},
          {"from": "Hurt", "to": "Idle", "hasExitTime": True, "exitTime": 1}]
    if not loops:
        tr.append({"from": "Attack", "to": "Idle", "hasExitTime": True, "exitTime": 1})
    body = {"parameters": params, "clips": clips, "defaultState": "Idle",
            "states": [{"name": c["name"], "clip": c["name"]} for c in clips], "transitions": tr}
    what = {"bomber": "blinks while its fuse burns (the bool \"bomberBlinking\")"}.get(
        kind, "calls " + " and ".join(fn for _, fn in events) + " from its attack clip")
    head = f"// The {kind}: stands, walks, {what}, flinches when hurt and falls when it dies.\n"
    return head + json.dumps(body, indent=1) + "\n"


def sound(kind, name):
    wave, f0, f1, dur, vol = SOUNDS[name]
    k = PITCH[kind]
    return (f"# The {kind}'s {name} sound.\nwave = {wave}\nfrequency = {f0 * k:.0f}\nfrequencyEnd = {f1 * k:.0f}\n"
            f"duration = {dur}\nattack = 0.01\ndecay = 0.05\nsustain = 0.5\nrelease = 0.06\nvolume = {vol}\n")


def main():
    os.makedirs("assets/anims", exist_ok=True)
    os.makedirs("assets/sounds/enemies", exist_ok=True)
    for kind in KINDS:
        write(f"assets/anims/{kind}.json", anim(kind))
        for name in SOUNDS:
            write(f"assets/sounds/enemies/{kind}_{name}.sfx", sound(kind, name))
    os.makedirs(OUT, exist_ok=True)
    meta = '{"pixelsPerUnit": 100, "pivot": [0.5, 0]}\n'
    for name, spec in KINDS.items():
        for state, count in (("walk", 4), ("attack", 3), ("hurt", 1), ("die", 2)):
            for i in range(count):
                path = f"{OUT}/{name}_{state}_{i}.svg"
                write(path, frame(name, spec, state, i))
                write(path + ".json", meta)
    # The paratrooper's canopy, drawn above its head while it falls.
    write(f"{OUT}/parachute.svg", svg([
        '<path d="M 8 46 q 42 -50 84 0 z" fill="#e8e0c8" stroke="#2b1d2e" stroke-width="3"/>',
        '<path d="M 8 46 q 14 -8 28 0 q 14 -8 28 0 q 14 -8 28 0" fill="#c94a3a" stroke="#2b1d2e" stroke-width="2"/>',
        '<line x1="10" y1="46" x2="44" y2="96" stroke="#2b1d2e" stroke-width="1.5"/>',
        '<line x1="90" y1="46" x2="56" y2="96" stroke="#2b1d2e" stroke-width="1.5"/>',
        '<line x1="50" y1="40" x2="50" y2="96" stroke="#2b1d2e" stroke-width="1.5"/>']))
    write(f"{OUT}/parachute.svg.json", '{"pixelsPerUnit": 100, "pivot": [0.5, 0]}\n')
    # The shooter's pellet.
    write("assets/sprites/projectiles/pellet.svg", svg([
        '<circle cx="50" cy="50" r="14" fill="#ff7a2a" stroke="#2b1d2e" stroke-width="4"/>',
        '<circle cx="45" cy="45" r="5" fill="#ffe0a0"/>']))
    write("assets/sprites/projectiles/pellet.svg.json", '{"pixelsPerUnit": 400, "pivot": [0.5, 0.5]}\n')


if __name__ == "__main__":
    main()
