# The face overlays (520 x 640, transparent, placed on the egg): the happy face while it is
# liked, the dizzy one once it has cracked.

import math

import geometry as g
import palette as c
from shading import highlight
from svg import Svg, num

EYE_Y = g.EGG_CY + 40
EYE_DX = 62
MOUTH_Y = EYE_Y + 46


def _cheeks(svg, opacity=0.5):
    for side in (-1, 1):
        svg.add("ellipse", cx=g.EGG_CX + side * 104, cy=EYE_Y + 44, rx=30, ry=16, fill=c.BLUSH, opacity=opacity)


def _eye(svg, x, y):
    svg.add("ellipse", cx=x, cy=y, rx=20, ry=27, fill=c.INK)
    svg.add("circle", cx=x + 6, cy=y - 10, r=7.5, fill="#ffffff")
    svg.add("circle", cx=x - 6, cy=y + 10, r=3.5, fill="#ffffff", opacity=0.9)


def _spiral_d(cx, cy, radius, turns=2.25, steps=64):
    d = ""
    for i in range(steps + 1):
        t = i / steps
        a = t * turns * 2 * math.pi
        r = 2.0 + (radius - 2.0) * t
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        d += ("M" if i == 0 else "L") + f"{num(x)} {num(y)}"
    return d


def face_normal():
    svg = Svg(g.EGG_W, g.EGG_H)
    _cheeks(svg)
    for side in (-1, 1):
        _eye(svg, g.EGG_CX + side * EYE_DX, EYE_Y)
    x0, x1 = g.EGG_CX - 24, g.EGG_CX + 24
    svg.path(f"M{num(x0)} {num(MOUTH_Y)}Q{num(g.EGG_CX)} {num(MOUTH_Y + 34)} {num(x1)} {num(MOUTH_Y)}Z",
             fill=c.INK, stroke=c.INK, stroke_width=4, stroke_linejoin="round")
    svg.add("ellipse", cx=g.EGG_CX, cy=MOUTH_Y + 12, rx=10, ry=4.5, fill="#ff8fa8")
    return svg.text()


def face_cracked():
    svg = Svg(g.EGG_W, g.EGG_H)
    _cheeks(svg, 0.4)
    for side in (-1, 1):
        svg.path(_spiral_d(g.EGG_CX + side * EYE_DX, EYE_Y, 24), fill="none", stroke=c.INK, stroke_width=6,
                 stroke_linecap="round", stroke_linejoin="round")
    svg.add("ellipse", cx=g.EGG_CX, cy=MOUTH_Y + 8, rx=15, ry=18, fill=c.INK)
    svg.add("ellipse", cx=g.EGG_CX, cy=MOUTH_Y + 17, rx=9, ry=6, fill="#ff8fa8")
    # A sweat drop beside the eyes.
    dx, dy = g.EGG_CX + 124, EYE_Y - 62
    drop = (f"M{num(dx)} {num(dy - 30)}"
            f"C{num(dx + 8)} {num(dy - 12)} {num(dx + 18)} {num(dy)} {num(dx + 18)} {num(dy + 10)}"
            f"A18 18 0 0 1 {num(dx - 18)} {num(dy + 10)}"
            f"C{num(dx - 18)} {num(dy)} {num(dx - 8)} {num(dy - 12)} {num(dx)} {num(dy - 30)}Z")
    svg.path(drop, fill="#9fdcff", stroke="#5aa9d6", stroke_width=c.OUTLINE * 0.75, stroke_linejoin="round")
    highlight(svg, dx - 6, dy + 8, 4, 7, -20, 0.8)
    return svg.text()


def face_pictures():
    return {"Eggs/face_normal": face_normal(), "Eggs/face_cracked": face_cracked()}
