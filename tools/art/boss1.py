#!/usr/bin/env python3
"""Draws the first boss's frames and the pieces of its attacks as SVG files under
assets/sprites/boss1/ (run from the repository root). The boss is a horned brute facing right,
standing on the bottom edge of its picture; each frame is one pose of the same figure."""
import math
import os

OUT = "assets/sprites/boss1"
W, H = 220, 240
INK = "#2b1d2e"
SKIN, SKIN_DARK = "#8a5bb8", "#5e3b86"
BELLY = "#c9a3e0"
HORN = "#f3e6c4"
PANTS, BELT = "#3c2a20", "#d9a23b"
WING, WING_DARK = "#6d2f3f", "#4a1e2b"


def limb(points, width, color):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<polyline points="{pts}" fill="none" stroke="{INK}" stroke-width="{width + 5}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<polyline points="{pts}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def arm(shoulder, angle_deg, bend_deg, color, fist=15):
    a = math.radians(angle_deg)
    elbow = (shoulder[0] + 38 * math.sin(a), shoulder[1] + 38 * math.cos(a))
    b = math.radians(angle_deg + bend_deg)
    hand = (elbow[0] + 34 * math.sin(b), elbow[1] + 34 * math.cos(b))
    return (limb([shoulder, elbow, hand], 20, color) +
            f'<circle cx="{hand[0]:.1f}" cy="{hand[1]:.1f}" r="{fist}" fill="{color}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M {hand[0] - 6:.1f},{hand[1] - 8:.1f} q 4,4 0,9" fill="none" stroke="{INK}" stroke-width="2"/>')


def leg(hip, step):
    knee = (hip[0] + 6 + step * 0.6, hip[1] + 32)
    foot = (hip[0] + step, 226)
    return (limb([hip, knee, foot], 24, PANTS) +
            f'<path d="M {foot[0] - 16:.1f},{foot[1] - 4:.1f} L {foot[0] + 20:.1f},{foot[1] - 4:.1f} '
            f'Q {foot[0] + 26:.1f},{foot[1] + 10:.1f} {foot[0] + 14:.1f},{foot[1] + 12:.1f} '
            f'L {foot[0] - 16:.1f},{foot[1] + 12:.1f} Z" fill="{INK}"/>')


def wings(flap):
    lift = -40 * flap
    out = []
    for side, color in ((-1, WING_DARK), (1, WING)):
        bx = 100 + side * 8
        tip = (bx - 10 + side * -70, 40 + lift)
        out.append(f'<path d="M {bx},{95} L {tip[0]:.1f},{tip[1]:.1f} Q {bx - 55},{95 + lift * 0.3:.1f} '
                   f'{bx - 75},{130} Q {bx - 40},{118} {bx - 30},{140} Q {bx - 15},{120} {bx},{130} Z" '
                   f'fill="{color}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return "".join(out)


def figure(bob=0.0, front=(20, -40), back=(-10, -30), step=(0, 0), wing=None, mouth=0.0, glow=False,
           lean=0.0, tint=None):
    body = []
    if wing is not None:
        body.append(wings(wing))
    body.append(f'<g transform="translate(0,{bob:.1f}) rotate({lean:.1f} 110 170)">')
    # Back arm and leg first, then the torso, then the front limbs.
    body.append(leg((96, 168), step[1]))
    body.append(arm((86, 92), back[0], back[1], SKIN_DARK))
    body.append(f'<path d="M 62,170 C 50,130 58,82 100,74 C 146,68 168,104 160,148 C 156,166 146,178 110,180 '
                f'C 84,181 68,178 62,170 Z" fill="{SKIN}" stroke="{INK}" stroke-width="3.5"/>')
    body.append(f'<path d="M 88,118 C 100,106 140,108 148,128 C 152,150 140,168 112,168 C 92,168 82,150 88,118 Z" '
                f'fill="{BELLY}" opacity="0.85"/>')
    body.append(f'<rect x="62" y="160" width="98" height="14" rx="4" fill="{BELT}" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="104" y="158" width="18" height="18" rx="3" fill="#8c6a24" stroke="{INK}" stroke-width="2.5"/>')
    # Head: small, low between the shoulders, two horns.
    body.append(f'<path d="M 116,70 Q 106,40 124,28 Q 150,22 158,46 Q 164,66 150,80 Q 130,88 116,70 Z" '
                f'fill="{SKIN}" stroke="{INK}" stroke-width="3.5"/>')
    body.append(f'<path d="M 124,36 Q 104,20 108,4 Q 120,18 134,28 Z" fill="{HORN}" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M 148,32 Q 162,12 178,12 Q 168,26 156,40 Z" fill="{HORN}" stroke="{INK}" stroke-width="3"/>')
    eye = "#ffe14d" if glow else "#ffffff"
    body.append(f'<path d="M 138,50 L 156,46 L 154,56 L 140,57 Z" fill="{eye}" stroke="{INK}" stroke-width="2.5"/>'
                f'<circle cx="151" cy="52" r="3" fill="{INK}"/>'
                f'<path d="M 134,44 L 158,38" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    m = 4 + 10 * mouth
    body.append(f'<path d="M 136,66 Q 148,{66 + m:.1f} 160,64 L 158,68 Q 148,{70 + m:.1f} 138,70 Z" '
                f'fill="#3b0f1e" stroke="{INK}" stroke-width="2.5"/>'
                f'<path d="M 142,66 l 3,5 l 3,-5 M 151,65 l 3,5 l 3,-5" fill="{HORN}"/>')
    body.append(leg((124, 168), step[0]))
    body.append(arm((134, 94), front[0], front[1], SKIN))
    body.append('</g>')
    inner = "".join(body)
    if tint:
        inner = f'<g>{inner}<rect x="0" y="0" width="{W}" height="{H}" fill="{tint}" opacity="0"/></g>'
    return inner


def write(name, inner, w=W, h=H, pivot=(0.5, 0)):
    os.makedirs(OUT, exist_ok=True)
    with open(f"{OUT}/{name}.svg", "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{inner}\n</svg>\n')
    with open(f"{OUT}/{name}.svg.json", "w") as f:
        f.write(f'{{"pixelsPerUnit": 100, "pivot": [{pivot[0]}, {pivot[1]}]}}\n')


def boss_frames():
    write("idle_0", figure(bob=0))
    write("idle_1", figure(bob=3, front=(22, -44), back=(-8, -34)))
    for i, s in enumerate([(14, -10), (4, 4), (-10, 14), (4, 4)]):
        write(f"walk_{i}", figure(bob=(i % 2) * 3, step=s, front=(10 + 20 * (i % 2), -40), back=(-20 + 20 * (i % 2), -30)))
    write("punch_0", figure(front=(-30, -80), back=(-20, -20), mouth=0.3, lean=-4))
    write("punch_1", figure(front=(85, -5), back=(-30, -20), mouth=1, lean=6, step=(16, -6)))
    write("punch_2", figure(front=(60, -30), back=(-20, -25), mouth=0.5, lean=3))
    write("throw_0", figure(front=(170, 10), back=(-20, -20), mouth=0.4, lean=-6))
    write("throw_1", figure(front=(100, -10), back=(-30, -20), mouth=1, lean=5))
    write("cast_0", figure(front=(160, 20), back=(170, 10), mouth=0.6, glow=True))
    write("cast_1", figure(front=(175, 5), back=(185, 0), mouth=1, glow=True, bob=-4))
    write("slam_0", figure(front=(150, 30), back=(160, 20), mouth=0.7, glow=True, bob=-6))
    write("slam_1", figure(front=(20, -10), back=(10, -10), mouth=1, glow=True, bob=6, step=(10, -10)))
    write("fly_0", figure(wing=0.0, front=(40, -50), back=(20, -40), step=(-6, -14)))
    write("fly_1", figure(wing=1.0, front=(50, -60), back=(30, -50), step=(-6, -14), bob=-4))
    write("dive_0", figure(wing=0.6, front=(120, 0), back=(110, 0), step=(-14, -20), mouth=1, glow=True, lean=30))
    write("hurt_0", figure(front=(-40, -60), back=(-50, -50), mouth=1, lean=-10, bob=4))
    write("dead_0", figure(front=(-60, -20), back=(-70, -20), mouth=1, lean=-16, bob=10))


def pieces():
    # The boomerang: a bent bone-coloured blade, spun by its frames.
    for i in range(4):
        a = i * 90
        write(f"boomerang_{i}", f'<g transform="rotate({a} 40 40)"><path d="M 10,58 Q 14,16 58,12 Q 66,14 60,22 '
              f'Q 28,30 24,60 Q 18,68 10,58 Z" fill="#e8d9a8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M 20,52 Q 24,26 52,20" fill="none" stroke="#b59a5a" stroke-width="3"/></g>',
              80, 80, (0.5, 0.5))
    # A rock of the falling rows.
    write("rock", f'<path d="M 8,20 L 22,4 L 44,6 L 54,24 L 44,50 L 28,58 L 12,46 Z" fill="#7d6a5a" stroke="{INK}" '
          f'stroke-width="4" stroke-linejoin="round"/><path d="M 22,16 L 36,14 L 40,26" fill="none" stroke="#a8927e" '
          f'stroke-width="3"/>', 62, 62, (0.5, 0.5))
    # The bolt of the spread ring and the tornado: a violet orb.
    write("orb", f'<circle cx="20" cy="20" r="15" fill="#c77dff" stroke="{INK}" stroke-width="3"/>'
          f'<circle cx="15" cy="14" r="5" fill="#f3d9ff"/>', 40, 40, (0.5, 0.5))
    # The whirlwind shot of the tornado attack.
    write("whirl", "".join(f'<ellipse cx="30" cy="{10 + k * 12}" rx="{10 + k * 5}" ry="6" fill="none" '
                           f'stroke="#d9f2ff" stroke-width="4"/>' for k in range(5)) +
          f'<path d="M 30,8 Q 12,40 34,70" fill="none" stroke="#7fb8d9" stroke-width="3"/>', 60, 80, (0.5, 0.5))
    # Flame pillar warning: a glowing crack in the ground.
    write("warning", f'<ellipse cx="50" cy="12" rx="46" ry="9" fill="#ff7b2e" opacity="0.55"/>'
          f'<path d="M 10,12 L 30,8 L 45,14 L 62,7 L 90,12" fill="none" stroke="#ffe14d" stroke-width="4"/>',
          100, 24, (0.5, 0.5))
    # The arena gate: a barred iron door, as tall as the arena.
    bars = "".join(f'<rect x="{8 + i * 20}" y="0" width="10" height="800" fill="#4b4f5c" stroke="{INK}" stroke-width="3"/>'
                   for i in range(5))
    rails = "".join(f'<rect x="2" y="{y}" width="106" height="14" fill="#6b7080" stroke="{INK}" stroke-width="3"/>'
                    for y in (60, 300, 540, 770))
    spikes = "".join(f'<path d="M {8 + i * 20},800 l 5,-14 l 5,14 Z" fill="#8d93a3" stroke="{INK}" stroke-width="2"/>'
                     for i in range(5))
    write("gate", f'<rect x="2" y="0" width="106" height="800" fill="#2f2a36" opacity="0.55"/>{bars}{rails}{spikes}',
          110, 800, (0.5, 0))
    # Explosion frames of the boss's end.
    for i, (r, c) in enumerate([(18, "#fff3b0"), (34, "#ffb347"), (44, "#ff5a2e"), (48, "#7a3b2e")]):
        spikes = []
        for k in range(10):
            a = math.radians(k * 36 + i * 9)
            rr = r * (1.35 if k % 2 == 0 else 0.9)
            spikes.append(f"{50 + rr * math.cos(a):.1f},{50 + rr * math.sin(a):.1f}")
        op = 1.0 if i < 3 else 0.5
        write(f"blast_{i}", f'<polygon points="{" ".join(spikes)}" fill="{c}" opacity="{op}" stroke="{INK}" '
              f'stroke-width="2"/><circle cx="50" cy="50" r="{r * 0.5:.1f}" fill="#fffbe0" opacity="{op}"/>',
              100, 100, (0.5, 0.5))


if __name__ == "__main__":
    boss_frames()
    pieces()
