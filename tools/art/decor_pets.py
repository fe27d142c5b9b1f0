# The two pets (520 x 640, transparent, laid over the egg picture): each sits on the floor in
# the free corner at the egg's lower left, turned toward the egg.

import math

import geometry as g
import palette as c
from picture import Picture, cheeks, closed_eye, eye, soft_body
from shading import highlight, soft_ellipse_shadow
from svg import num, poly_d, smooth_d


# The floor the pets sit on lies a little above the picture's bottom, level with the egg's.
LIFT = "translate(0 -10)"


def pet_chick():
    svg = Picture(g.EGG_W, g.EGG_H)
    with svg.group(transform=LIFT):
        _chick(svg)
    return svg.text()


def _chick(svg):
    base, beak = c.YOLK, "#ff9f43"
    cx, cy, r = 66, 584, 44
    soft_ellipse_shadow(svg, cx + 4, 632, 48, 7, opacity=0.16, layers=5, spread=0.3)
    for dx in (-14, 12):
        foot = f"M{num(cx + dx - 8)} 632L{num(cx + dx)} 620L{num(cx + dx + 8)} 632"
        svg.path(foot, fill="none", stroke=beak, stroke_width=6, stroke_linecap="round", stroke_linejoin="round")
    for dx, turn, size in [(-6, -26, 0.8), (6, 6, 1.0), (18, 34, 0.7)]:
        tip = g.transform([(0, 0), (-8, -20), (0, -34), (9, -19)], cx + dx, cy - r + 8, size, turn)
        svg.path(smooth_d(tip), fill=base, stroke=c.outline(base), stroke_width=4, stroke_linejoin="round")
    body = [(cx + r * math.cos(a), cy + r * 0.96 * math.sin(a)) for a in (2 * math.pi * i / 28 for i in range(28))]
    soft_body(svg, body, base, width=5)
    wing = g.transform(g.circle(0, 0, 1.0, 18), cx - 34, cy + 10, 1.0, -30, sx=12, sy=22)
    svg.path(smooth_d(wing), fill=c.darker(base, 0.06, 1.0), stroke=c.outline(base), stroke_width=4)
    # Looking up and across at the egg.
    for dx in (2, 34):
        eye(svg, cx + dx, cy - 8, 6.5, 8.5)
    cheeks(svg, cx + 18, cy + 12, 24, 9, 5, 0.55)
    left, right = f"{num(cx + 10)} {num(cy + 2)}", f"{num(cx + 28)} {num(cy + 2)}"
    svg.path(f"M{left}Q{num(cx + 19)} {num(cy - 6)} {right}Q{num(cx + 19)} {num(cy + 18)} {left}Z", fill=beak,
             stroke=c.outline(beak), stroke_width=3, stroke_linejoin="round")
    svg.path(g.heart_d(cx + 62, cy - 52, 18), fill=c.HEART_LIGHT, stroke=c.HEART, stroke_width=2.5,
             stroke_linejoin="round")


def _zee(svg, x, y, size):
    d = f"M{num(x)} {num(y)}H{num(x + size)}L{num(x)} {num(y + size)}H{num(x + size)}"
    svg.path(d, fill="none", stroke="#9b8cff", stroke_width=max(3.0, size * 0.24), stroke_linecap="round",
             stroke_linejoin="round")


def pet_kitten():
    svg = Picture(g.EGG_W, g.EGG_H)
    with svg.group(transform=LIFT):
        _kitten(svg)
    return svg.text()


def _kitten(svg):
    fur, stripe, inner = "#ffc48f", "#f2a05e", "#ffb3c1"
    soft_ellipse_shadow(svg, 86, 632, 56, 7, opacity=0.16, layers=5, spread=0.3)
    # Curled up asleep: the body, the tail round its front, the head resting at the left.
    body = [(84 + 64 * math.cos(a), 600 + 34 * math.sin(a)) for a in (2 * math.pi * i / 30 for i in range(30))]
    soft_body(svg, body, fur, width=5, shine=False)
    for x in (96, 114, 132):
        svg.path(f"M{num(x)} 570Q{num(x + 6)} 584 {num(x - 2)} 596", fill="none", stroke=stripe, stroke_width=6,
                 stroke_linecap="round")
    tail = "M146 612Q150 636 104 634Q70 632 56 622"
    svg.path(tail, fill="none", stroke=c.outline(fur), stroke_width=19, stroke_linecap="round")
    svg.path(tail, fill="none", stroke=fur, stroke_width=11, stroke_linecap="round")
    svg.path("M68 627Q60 624 56 622", fill="none", stroke=stripe, stroke_width=9, stroke_linecap="round")
    hx, hy, hr = 52, 590, 34
    for side in (-1, 1):
        ear = [(hx + side * 30, hy - 14), (hx + side * 26, hy - 48), (hx + side * 4, hy - 30)]
        svg.path(poly_d(ear), fill=fur, stroke=c.outline(fur), stroke_width=5, stroke_linejoin="round")
        svg.path(poly_d([(hx + side * 25, hy - 18), (hx + side * 23, hy - 38), (hx + side * 10, hy - 28)]),
                 fill=inner)
    head = [(hx + hr * 1.08 * math.cos(a), hy + hr * 0.9 * math.sin(a))
            for a in (2 * math.pi * i / 28 for i in range(28))]
    soft_body(svg, head, fur, width=5)
    svg.path(f"M{num(hx - 8)} {num(hy - 28)}L{num(hx - 4)} {num(hy - 18)}M{num(hx + 4)} {num(hy - 30)}L{num(hx + 4)} "
             f"{num(hy - 19)}M{num(hx + 14)} {num(hy - 28)}L{num(hx + 11)} {num(hy - 18)}", fill="none", stroke=stripe,
             stroke_width=4.5, stroke_linecap="round")
    for dx in (-13, 15):
        closed_eye(svg, hx + dx, hy + 2, 8, 3.5)
    cheeks(svg, hx + 1, hy + 14, 22, 7, 4, 0.55)
    svg.path(f"M{num(hx - 4)} {num(hy + 10)}Q{num(hx + 1)} {num(hy + 14)} {num(hx + 1)} {num(hy + 10)}"
             f"Q{num(hx + 1)} {num(hy + 14)} {num(hx + 6)} {num(hy + 10)}", fill="none", stroke=c.INK, stroke_width=2.5,
             stroke_linecap="round")
    svg.add("ellipse", cx=hx + 1, cy=hy + 7, rx=3.5, ry=2.5, fill="#ff8fa8")
    for paw in (80, 100):
        svg.add("ellipse", cx=paw, cy=620, rx=11, ry=8, fill=c.lighter(fur, 0.35), stroke=c.outline(fur),
                stroke_width=4)
    _zee(svg, 100, 530, 14)
    _zee(svg, 122, 502, 10)
    highlight(svg, hx - 16, hy - 14, 4, 8, -40, 0.55)


def pet_pictures():
    return {
        "Decorations/pet_chick": pet_chick(),
        "Decorations/pet_kitten": pet_kitten(),
    }
