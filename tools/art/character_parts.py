# What makes each character its own: ears, horns, hats and tufts for the top of a round body,
# and the mouths. Every part takes the body's centre and radius so portraits stay alike.

import math

import geometry as g
import palette as c
from picture import ball, rounded_corners, soft_body
from shading import highlight
from svg import num, poly_d, smooth_d


def _flip(points, cx, side):
    return [(cx + side * (x - cx), y) for x, y in points]


# [SECTION] behind the body: ears and horns

def tuft(svg, cx, cy, r, color):
    for dx, turn, size in [(-14, -28, 0.9), (4, 2, 1.15), (22, 30, 0.8)]:
        tip = g.transform([(0, 0), (-9, -24), (0, -40), (11, -22)], cx + dx, cy - r + 8, size, turn)
        svg.path(smooth_d(tip), fill=color, stroke=c.outline(color), stroke_width=5, stroke_linejoin="round")


def round_ears(svg, cx, cy, r, color, inner, size=0.32, spread=48):
    for side in (-1, 1):
        x, y = cx + side * r * math.sin(math.radians(spread)), cy - r * math.cos(math.radians(spread))
        ball(svg, x, y, r * size, color, width=5, shine=0)
        svg.add("circle", cx=x, cy=y + 2, r=r * size * 0.55, fill=inner)


def pointed_ears(svg, cx, cy, r, color, inner, tall=1.0):
    for side in (-1, 1):
        ear = _flip([(cx + 18, cy - r + 14), (cx + 52, cy - r - 36 * tall), (cx + 70, cy - r + 34)], cx, side)
        svg.path(smooth_d(rounded_corners(ear, 8)), fill=color, stroke=c.outline(color), stroke_width=5,
                 stroke_linejoin="round")
        in_ear = _flip([(cx + 30, cy - r + 16), (cx + 50, cy - r - 20 * tall), (cx + 60, cy - r + 26)], cx, side)
        svg.path(smooth_d(rounded_corners(in_ear, 5)), fill=inner)


def long_ears(svg, cx, cy, r, color, inner):
    for side in (-1, 1):
        ear = g.transform(g.circle(0, 0, 1.0, 24), cx + side * 30, cy - r - 22, 1.0, side * 12, sx=17, sy=46)
        svg.path(smooth_d(ear), fill=color, stroke=c.outline(color), stroke_width=5)
        in_ear = g.transform(g.circle(0, 0, 1.0, 24), cx + side * 30, cy - r - 18, 1.0, side * 12, sx=8, sy=32)
        svg.path(smooth_d(in_ear), fill=inner)


def floppy_ears(svg, cx, cy, r, color):
    for side in (-1, 1):
        ear = g.transform(g.circle(0, 0, 1.0, 24), cx + side * (r - 6), cy - r * 0.32, 1.0, side * -24, sx=22, sy=44)
        soft_body(svg, ear, color, width=5, shine=False)


def ram_horns(svg, cx, cy, r, color):
    """Curled horns: a coil on either side with its spiral drawn in."""
    for side in (-1, 1):
        x, y = cx + side * (r - 6), cy - r * 0.42
        ball(svg, x, y, 22, color, width=5, shine=0)
        d = ""
        for i in range(25):
            t = i / 24
            a = side * (t * 1.6 * 2 * math.pi) + (0 if side > 0 else math.pi)
            rr = 3 + 16 * t
            d += ("M" if i == 0 else "L") + f"{num(x + rr * math.cos(a))} {num(y + rr * math.sin(a))}"
        svg.path(d, fill="none", stroke=c.outline(color), stroke_width=3.5, stroke_linecap="round")


def leafy_horns(svg, cx, cy, r, color):
    for side in (-1, 1):
        horn = _flip([(cx + 22, cy - r + 10), (cx + 40, cy - r - 34), (cx + 46, cy - r + 18)], cx, side)
        svg.path(smooth_d(rounded_corners(horn, 7)), fill=color, stroke=c.outline(color), stroke_width=5,
                 stroke_linejoin="round")


def eye_bumps(svg, cx, cy, r, color):
    for side in (-1, 1):
        ball(svg, cx + side * 30, cy - r + 10, 26, color, width=5, shine=0)


def antenna(svg, cx, cy, r, color, tip):
    svg.path(f"M{num(cx)} {num(cy - r + 4)}V{num(cy - r - 26)}", stroke=c.outline(color), stroke_width=8,
             stroke_linecap="round", fill="none")
    ball(svg, cx, cy - r - 32, 11, tip, width=4, shine=0.8)
    for side in (-1, 1):
        svg.add("rect", x=cx + side * (r - 2) - 9, y=cy - 16, width=18, height=30, rx=7, fill=c.darker(color, 0.1, 1.0),
                stroke=c.outline(color), stroke_width=4)


def mane(svg, cx, cy, r, color):
    for dx, dy, s in [(-38, -r + 10, 22), (-54, -r + 34, 20), (-62, -r + 62, 18), (-20, -r - 2, 20)]:
        ball(svg, cx + dx, cy + dy, s, color, width=5, shine=0)


# [SECTION] over the body: hats and head pieces

def bow(svg, cx, cy, r, color):
    x, y = cx + 40, cy - r + 16
    for side in (-1, 1):
        loop = [(x, y), (x + side * 28, y - 18), (x + side * 30, y + 16)]
        svg.path(smooth_d(rounded_corners(loop, 8)), fill=color, stroke=c.outline(color), stroke_width=5,
                 stroke_linejoin="round")
    ball(svg, x, y, 9, color, width=4, shine=0)


def sailor_cap(svg, cx, cy, r, color):
    top = cy - r + 6
    dome = [(cx - 50 + 100 * i / 16, top + 14 - 50 * math.sin(math.pi * i / 16)) for i in range(17)]
    soft_body(svg, dome, "#ffffff", width=5, shine=False)
    svg.path(smooth_d(dome), fill="none", stroke=c.outline(color), stroke_width=5, stroke_linejoin="round")
    svg.add("rect", x=cx - 56, y=top + 6, width=112, height=18, rx=9, fill=color, stroke=c.outline(color),
            stroke_width=5)
    ball(svg, cx, top - 38, 8, color, width=4, shine=0)


def sunflower(svg, cx, cy, r, color):
    x, y = cx + 30, cy - r + 2
    for k in range(10):
        a = 2 * math.pi * k / 10
        svg.add("ellipse", cx=0, cy=0, rx=13, ry=6.5, fill=color, stroke=c.outline(color), stroke_width=3,
                transform=f"translate({num(x + 17 * math.cos(a))} {num(y + 17 * math.sin(a))}) "
                          f"rotate({num(math.degrees(a))})")
    ball(svg, x, y, 11, "#a0703c", width=3.5, shine=0)


def sprout(svg, cx, cy, r, color):
    base = (cx + 4, cy - r + 4)
    bx, by = base
    svg.path(f"M{num(bx)} {num(by)}Q{num(bx - 2)} {num(by - 16)} {num(bx + 2)} {num(by - 26)}",
             fill="none", stroke=c.outline(color), stroke_width=6, stroke_linecap="round")
    for side, length in ((-1, 34), (1, 28)):
        leaf = g.transform([(0, 0), (length * 0.5, -length * 0.3), (length, 0), (length * 0.5, length * 0.3)],
                           base[0] + 2, base[1] - 26, 1.0, -90 + side * 50)
        svg.path(smooth_d(leaf), fill=color, stroke=c.outline(color), stroke_width=4, stroke_linejoin="round")


def beanie(svg, cx, cy, r, color):
    top = cy - r
    dome = (f"M{num(cx - 64)} {num(top + 40)}C{num(cx - 62)} {num(top - 28)} {num(cx + 62)} {num(top - 28)} "
            f"{num(cx + 64)} {num(top + 40)}Z")
    svg.path(dome, fill=color, stroke=c.outline(color), stroke_width=5, stroke_linejoin="round")
    for k in range(-2, 3):
        svg.path(f"M{num(cx + k * 22)} {num(top - 4 + abs(k) * 6)}V{num(top + 30)}", stroke=c.darker(color, 0.14, 1.0),
                 stroke_width=3, fill="none", stroke_linecap="round")
    svg.add("rect", x=cx - 68, y=top + 30, width=136, height=22, rx=11, fill=c.lighter(color, 0.35),
            stroke=c.outline(color), stroke_width=5)
    ball(svg, cx, top - 20, 15, c.lighter(color, 0.6), width=4, shine=0)


def acorn_cap(svg, cx, cy, r, color):
    top = cy - r + 8
    cap = (f"M{num(cx - 66)} {num(top + 16)}C{num(cx - 60)} {num(top - 40)} {num(cx + 60)} {num(top - 40)} "
           f"{num(cx + 66)} {num(top + 16)}Q{num(cx)} {num(top + 30)} {num(cx - 66)} {num(top + 16)}Z")
    svg.path(cap, fill=color, stroke=c.outline(color), stroke_width=5, stroke_linejoin="round")
    for k in range(-3, 4):
        svg.path(f"M{num(cx + k * 17 - 8)} {num(top - 6 + abs(k) * 4)}L{num(cx + k * 17)} {num(top + 8 + abs(k) * 2)}"
                 f"L{num(cx + k * 17 + 8)} {num(top - 6 + abs(k) * 4)}", fill="none", stroke=c.darker(color, 0.2, 1.0),
                 stroke_width=3, stroke_linecap="round")
    svg.path(f"M{num(cx)} {num(top - 22)}Q{num(cx + 4)} {num(top - 36)} {num(cx + 14)} {num(top - 38)}", fill="none",
             stroke=c.outline(color), stroke_width=7, stroke_linecap="round")


def fruit_hat(svg, cx, cy, r, color):
    x, y = cx + 6, cy - r - 6
    ball(svg, x, y, 30, color, width=5, shine=0.6)
    for dx, dy in [(-8, -6), (8, 6), (-12, 10), (10, -10)]:
        svg.add("circle", cx=x + dx, cy=y + dy, r=1.8, fill=c.darker(color, 0.2, 1.0))
    leaf = g.transform([(0, 0), (14, -8), (28, 0), (14, 8)], x + 2, y - 28, 1.0, -30)
    svg.path(smooth_d(leaf), fill="#6cc28a", stroke=c.outline("#6cc28a"), stroke_width=3.5, stroke_linejoin="round")


def flower_crown(svg, cx, cy, r, color):
    for k in range(5):
        a = math.radians(-150 + 30 * k)
        x, y = cx + (r - 4) * math.cos(a), cy + (r - 4) * math.sin(a)
        for p in range(6):
            b = 2 * math.pi * p / 6
            svg.add("circle", cx=x + 8 * math.cos(b), cy=y + 8 * math.sin(b), r=8, fill=color, stroke=c.outline(color),
                    stroke_width=2.5)
        svg.add("circle", cx=x, cy=y, r=6, fill="#ff8a3c")
    for k in range(4):
        a = math.radians(-135 + 30 * k)
        x, y = cx + (r - 2) * math.cos(a), cy + (r - 2) * math.sin(a)
        leaf = g.transform([(0, 0), (8, -5), (16, 0), (8, 5)], x, y, 1.0, math.degrees(a) - 90)
        svg.path(smooth_d(leaf), fill="#6cc28a")


def chef_hat(svg, cx, cy, r, color):
    top = cy - r
    for dx, dy, s in [(-28, -14, 26), (28, -14, 26), (0, -30, 30)]:
        ball(svg, cx + dx, top + dy, s, color, width=5, shine=0)
    svg.add("rect", x=cx - 50, y=top - 6, width=100, height=34, rx=10, fill=color, stroke="#b8c0cf", stroke_width=5)
    svg.path(f"M{num(cx - 20)} {num(top)}V{num(top + 20)}M{num(cx + 20)} {num(top)}V{num(top + 20)}",
             stroke="#dfe4ec", stroke_width=4, stroke_linecap="round", fill="none")


def plume(svg, cx, cy, r, color):
    x, y = cx + 10, cy - r + 8
    vane = [(x, y), (x - 18, y - 28), (x - 10, y - 56), (x + 10, y - 76), (x + 14, y - 48), (x + 10, y - 18)]
    svg.path(smooth_d(vane), fill=color, stroke=c.outline(color), stroke_width=4.5, stroke_linejoin="round")
    svg.path(f"M{num(x)} {num(y + 2)}Q{num(x - 4)} {num(y - 36)} {num(x + 9)} {num(y - 70)}", fill="none",
             stroke=c.lighter(color, 0.6), stroke_width=3, stroke_linecap="round")
    for k in range(3):
        yy = y - 26 - k * 16
        svg.path(f"M{num(x - 12 + k * 2)} {num(yy)}L{num(x - 2)} {num(yy + 6)}", stroke=c.lighter(color, 0.45),
                 stroke_width=2.5, stroke_linecap="round", fill="none")


def wool_puff(svg, cx, cy, r, color):
    for dx, dy, s in [(-30, -r + 8, 20), (0, -r - 2, 24), (30, -r + 8, 20), (-14, -r - 14, 16), (16, -r - 14, 16)]:
        ball(svg, cx + dx, cy + dy, s, color, width=4.5, shine=0)


def headphones(svg, cx, cy, r, color):
    band = (f"M{num(cx - r + 2)} {num(cy - 4)}C{num(cx - r)} {num(cy - r - 34)} {num(cx + r)} {num(cy - r - 34)} "
            f"{num(cx + r - 2)} {num(cy - 4)}")
    svg.path(band, fill="none", stroke=c.outline(color), stroke_width=16, stroke_linecap="round")
    svg.path(band, fill="none", stroke=color, stroke_width=9, stroke_linecap="round")
    for side in (-1, 1):
        cup = g.transform(g.circle(0, 0, 1.0, 24), cx + side * (r - 2), cy + 4, 1.0, 0, sx=17, sy=26)
        soft_body(svg, cup, color, width=5)
        svg.add("ellipse", cx=cx + side * (r + 2), cy=cy + 4, rx=6, ry=13, fill=c.HEART_LIGHT)


def horn(svg, cx, cy, r, color):
    base_y = cy - r + 8
    shape = [(cx - 14, base_y), (cx, base_y - 56), (cx + 14, base_y)]
    paint = svg.linear([(0.0, "#fff3b0"), (0.5, "#ffc8f0"), (1.0, "#b9e8ff")], cx, base_y, cx, base_y - 56)
    svg.path(smooth_d(rounded_corners(shape, 5)), fill=paint, stroke=c.GOLD_RIM, stroke_width=4.5,
             stroke_linejoin="round")
    for k in range(3):
        y = base_y - 12 - k * 13
        w = 11 - k * 3.2
        svg.path(f"M{num(cx - w)} {num(y + 3)}L{num(cx + w)} {num(y - 3)}", stroke=c.GOLD_RIM, stroke_width=2.5,
                 stroke_linecap="round", fill="none")


def flame(svg, cx, cy, r, color):
    top = cy - r + 10
    outer = [(cx - 34, top + 4), (cx - 30, top - 30), (cx - 12, top - 18), (cx - 4, top - 58), (cx + 16, top - 24),
             (cx + 30, top - 42), (cx + 36, top + 4)]
    svg.path(smooth_d(outer), fill=color, stroke=c.outline(color), stroke_width=5, stroke_linejoin="round")
    inner = [(cx - 18, top + 6), (cx - 12, top - 14), (cx - 2, top - 34), (cx + 12, top - 12), (cx + 20, top + 6)]
    svg.path(smooth_d(inner), fill="#ffd84a")


def cloud_hat(svg, cx, cy, r, color):
    top = cy - r - 4
    for dx, dy, s in [(-34, 10, 22), (-12, -8, 28), (18, -6, 26), (40, 10, 20)]:
        ball(svg, cx + dx, top + dy, s, color, width=4.5, shine=0)
    svg.add("rect", x=cx - 52, y=top + 2, width=104, height=26, rx=13, fill=color)
    bolt = [(cx + 6, top + 22), (cx - 8, top + 44), (cx + 2, top + 44), (cx - 6, top + 64), (cx + 16, top + 36),
            (cx + 6, top + 36), (cx + 14, top + 22)]
    svg.path(poly_d(bolt), fill="#ffe27a", stroke=c.GOLD_RIM, stroke_width=3.5, stroke_linejoin="round")


def crystal_crown(svg, cx, cy, r, color):
    base_y = cy - r + 14
    for dx, h, w, gem in [(-34, 30, 12, "#c9b8ff"), (0, 46, 15, color), (34, 30, 12, "#b9e8ff")]:
        shape = [(cx + dx - w, base_y), (cx + dx - w * 0.7, base_y - h * 0.7), (cx + dx, base_y - h),
                 (cx + dx + w * 0.7, base_y - h * 0.7), (cx + dx + w, base_y)]
        svg.path(poly_d(shape), fill=gem, stroke=c.outline(gem), stroke_width=4, stroke_linejoin="round")
        svg.path(poly_d([(cx + dx, base_y - h), (cx + dx - w * 0.3, base_y), (cx + dx, base_y)]), fill="#ffffff",
                 opacity=0.5)
    svg.add("rect", x=cx - 50, y=base_y - 4, width=100, height=12, rx=6, fill=c.GOLD, stroke=c.GOLD_DARK,
            stroke_width=4)


def spots(svg, cx, cy, r, color):
    for dx, dy, s in [(-46, -36, 9), (40, -44, 7), (52, 14, 8), (-56, 18, 7), (10, -58, 6)]:
        svg.add("circle", cx=cx + dx, cy=cy + dy, r=s, fill=color, opacity=0.8)


def bolts(svg, cx, cy, r, color):
    for dx, dy in [(-48, -40), (48, -40)]:
        svg.add("circle", cx=cx + dx, cy=cy + dy, r=5, fill=c.lighter(color, 0.5), stroke=c.outline(color),
                stroke_width=3)


def berries(svg, cx, cy, r, color):
    x, y = cx + 40, cy - r + 18
    for dx, dy in [(0, 0), (10, 6), (-2, 11), (9, -5)]:
        svg.add("circle", cx=x + dx, cy=y + dy, r=7, fill=color, stroke=c.outline(color), stroke_width=2.5)
    svg.add("circle", cx=x + 2, cy=y - 2, r=2, fill="#ffffff", opacity=0.7)


# [SECTION] mouths

def mouth(svg, kind, cx, y, color):
    if kind in ("beak", "bill"):
        w = 14 if kind == "beak" else 22
        left, right = f"{num(cx - w)} {num(y)}", f"{num(cx + w)} {num(y)}"
        depth = 22 if kind == "beak" else 14
        svg.path(f"M{left}Q{num(cx)} {num(y - 12)} {right}Q{num(cx)} {num(y + depth)} {left}Z", fill=color,
                 stroke=c.outline(color), stroke_width=4, stroke_linejoin="round")
    elif kind == "cat":
        svg.path(f"M{num(cx - 12)} {num(y)}Q{num(cx - 6)} {num(y + 8)} {num(cx)} {num(y)}Q{num(cx + 6)} {num(y + 8)} "
                 f"{num(cx + 12)} {num(y)}", fill="none", stroke=c.INK, stroke_width=4, stroke_linecap="round")
        svg.add("ellipse", cx=cx, cy=y - 5, rx=5, ry=3.5, fill="#ff8fa8")
    elif kind == "nose":
        svg.add("ellipse", cx=cx, cy=y - 4, rx=9, ry=6.5, fill=c.INK)
        highlight(svg, cx - 3, y - 6, 2.5, 1.6, 0, 0.8)
        svg.path(f"M{num(cx - 10)} {num(y + 6)}Q{num(cx)} {num(y + 14)} {num(cx + 10)} {num(y + 6)}", fill="none",
                 stroke=c.INK, stroke_width=4, stroke_linecap="round")
    elif kind == "fang":
        svg.path(f"M{num(cx - 14)} {num(y)}Q{num(cx)} {num(y + 16)} {num(cx + 14)} {num(y)}Z", fill=c.INK,
                 stroke=c.INK, stroke_width=3, stroke_linejoin="round")
        svg.path(f"M{num(cx + 3)} {num(y + 1)}L{num(cx + 7)} {num(y + 8)}L{num(cx + 10)} {num(y + 1)}Z", fill="#ffffff")
    else:
        w = 20 if kind == "wide" else 10
        svg.path(f"M{num(cx - w)} {num(y)}Q{num(cx)} {num(y + w * 0.9 + 4)} {num(cx + w)} {num(y)}Z", fill=c.INK,
                 stroke=c.INK, stroke_width=3, stroke_linejoin="round")
        svg.add("ellipse", cx=cx, cy=y + w * 0.35 + 2, rx=w * 0.45, ry=2.5, fill="#ff8fa8")
