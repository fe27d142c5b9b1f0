# The opened egg (520 x 640): a yolk-yellow glow, a chick with its wings thrown up popping out
# of the bottom half of the shell, sparkles round it. The chick's face is the cracked face
# overlay (egg_faces.py), drawn over this picture.

import math

import geometry as g
import palette as c
from shading import body_shade, highlight, outline_path
from svg import Svg, num, poly_d, smooth_d

EGG = g.egg_outline(240)
CHICK_X, CHICK_Y, CHICK_R = g.EGG_CX, g.EGG_CY + 16, 138
RIM_Y = g.EGG_CY + 84  # the broken edge of the lower shell


def _glow(svg):
    halo = svg.radial([(0.0, c.SUN, 0.6), (0.6, c.SUN, 0.3), (1.0, c.SUN, 0.0)], CHICK_X, CHICK_Y, 256)
    svg.add("circle", cx=CHICK_X, cy=CHICK_Y, r=256, fill=halo)
    rays = g.star(CHICK_X, CHICK_Y, 250, 150, 12, -90)
    paint = svg.radial([(0.0, "#fff3b0", 0.95), (0.6, c.YOLK, 0.55), (1.0, c.YOLK, 0.0)], CHICK_X, CHICK_Y, 250)
    svg.path(poly_d(rays), fill=paint)


def _tuft(svg):
    base = c.YOLK
    for dx, turn, size in [(-16, -28, 1.0), (4, 2, 1.2), (22, 30, 0.9)]:
        x, y = CHICK_X + dx, CHICK_Y - CHICK_R + 10
        tip = g.transform([(0, 0), (-10, -26), (0, -44), (12, -24)], x, y, size, turn)
        svg.path(smooth_d(tip), fill=base, stroke=c.outline(base), stroke_width=c.OUTLINE, stroke_linejoin="round")


def _chick(svg):
    base = c.YOLK
    body = smooth_d(g.circle(CHICK_X, CHICK_Y, CHICK_R, 24))
    _tuft(svg)
    for side in (-1, 1):
        # Wings thrown up in a cheer, behind the body.
        wing = g.transform(g.circle(0, 0, 1.0, 20), CHICK_X + side * 146, CHICK_Y - 52, 1.0, side * 42,
                           sx=26, sy=58)
        svg.path(smooth_d(wing), fill=c.darker(base, 0.06, 1.0), stroke=c.outline(base), stroke_width=c.OUTLINE)
    svg.path(body, fill=base)
    body_shade(svg, body, CHICK_X - 50, CHICK_Y - 60, 200, base, 0.28)
    outline_path(svg, body, base)
    highlight(svg, CHICK_X - 78, CHICK_Y - 70, 20, 36, -35, 0.6)


def _lower_shell(svg):
    teeth = []
    for i in range(11):
        x = -10 + i * 54
        teeth.append((x, RIM_Y + (26 if i % 2 else -20) + 6 * math.sin(i * 1.7)))
    cut = teeth + [(540, 700), (-20, 700)]
    shell = g.clip_convex(cut, EGG)
    d = poly_d(shell)
    svg.path(d, fill=c.SHELL)
    body_shade(svg, d, g.EGG_CX - 60, RIM_Y - 40, 330, "#f1dcc0", 0.5)
    svg.path(d, fill="none", stroke=c.outline("#f1dcc0"), stroke_width=c.OUTLINE, stroke_linejoin="round")
    highlight(svg, g.EGG_CX - 150, RIM_Y + 90, 16, 40, 20, 0.7)


def _sparkles(svg):
    for x, y, s, color in [(86, 120, 30, "#ffffff"), (430, 96, 22, c.SUN), (456, 250, 16, "#ffffff"),
                           (70, 300, 18, c.SUN), (400, 40, 12, "#ffffff")]:
        svg.path(poly_d(g.sparkle(x, y, s)), fill=color, stroke=c.outline(c.SUN), stroke_width=3,
                 stroke_linejoin="round")


def egg_inside():
    svg = Svg(g.EGG_W, g.EGG_H)
    _glow(svg)  # no floor shadow of its own: the egg's shadow sprite lies under it
    _chick(svg)
    _lower_shell(svg)
    _sparkles(svg)
    return svg.text()


def inside_pictures():
    return {"Eggs/egg_inside": egg_inside()}
