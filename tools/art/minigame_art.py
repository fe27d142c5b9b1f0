# The catch-the-coins minigame: its sky with a soft sun and hills, drifting clouds, the falling
# coin (bold rim and a speed streak, so it reads at 10 units a second), the catch spark, the
# status pill, the results card's button; and the egg screen's twinkle.

import math

import geometry as g
import palette as c
from shading import highlight, soft_ellipse_shadow, soft_rect_shadow
from sprites_fx import _coin
from svg import Svg, poly_d

SKY_TOP = "#8fc8ff"
SKY_BOTTOM = "#e4f3ff"
HILL_BACK = "#bfe8c9"
HILL_FRONT = "#9fdcb2"
CLOUD = "#ffffff"
CLOUD_SHADE = "#dcebfa"
LIP = 8


def sky():
    svg = Svg(1080, 1920)
    air = svg.linear([(0.0, SKY_TOP), (0.7, SKY_BOTTOM), (1.0, SKY_BOTTOM)], 0, 0, 0, 1920)
    svg.add("rect", x=0, y=0, width=1080, height=1920, fill=air)
    glow = svg.radial([(0.0, c.SUN, 0.75), (0.4, c.SUN, 0.3), (1.0, c.SUN, 0.0)], 820, 380, 420)
    svg.add("circle", cx=820, cy=380, r=420, fill=glow)
    svg.add("circle", cx=820, cy=380, r=92, fill=c.SUN, stroke=c.darker(c.SUN, 0.12, 0.9), stroke_width=c.OUTLINE)
    highlight(svg, 790, 350, 18, 30, -35, 0.6)
    # Far hills, then near hills, along the bottom where missed coins fall away.
    back = [(0, 1640)] + [(x, 1600 - 60 * math.sin(x / 1080 * math.pi * 2.2 + 0.6)) for x in range(0, 1081, 60)]
    back += [(1080, 1920), (0, 1920)]
    svg.path(poly_d(back), fill=HILL_BACK)
    front = [(x, 1730 - 50 * math.sin(x / 1080 * math.pi * 1.6 + 2.1)) for x in range(0, 1081, 60)]
    front += [(1080, 1920), (0, 1920)]
    svg.path(poly_d(front), fill=HILL_FRONT)
    svg.path(poly_d(front[:-2], closed=False), fill="none", stroke=c.darker(HILL_FRONT, 0.15, 0.9),
             stroke_width=c.OUTLINE, stroke_linejoin="round")
    return svg.text()


def cloud(seed):
    """A fluffy cloud of overlapping puffs; flat underside with a pale blue shade."""
    svg = Svg(360, 180)
    puffs = [(80, 110, 52), (150, 78, 66), (228, 92, 58), (290, 118, 42)]
    if seed % 2:
        puffs = [(360 - x, y, r) for x, y, r in puffs]
    soft_ellipse_shadow(svg, 180, 160, 140, 10, opacity=0.08, layers=4, spread=0.3)
    for x, y, r in puffs:
        svg.add("circle", cx=x, cy=y + 8, r=r, fill=CLOUD_SHADE)
    svg.add("rect", x=40, y=110, width=280, height=48, rx=24, fill=CLOUD_SHADE)
    for x, y, r in puffs:
        svg.add("circle", cx=x, cy=y, r=r, fill=CLOUD)
    svg.add("rect", x=40, y=104, width=280, height=44, rx=22, fill=CLOUD)
    highlight(svg, puffs[1][0] - 22, puffs[1][1] - 26, 12, 20, -40, 0.8)
    return svg.text()


def falling_coin():
    """The coin centred in the picture, a speed streak above it (the sprite's centre is the coin's)."""
    svg = Svg(128, 256)
    cx, cy, r = 64, 128, 56
    streak = svg.linear([(0.0, c.GOLD_LIGHT, 0.0), (1.0, c.GOLD_LIGHT, 0.75)], 0, 8, 0, cy)
    svg.path(f"M{cx - 30} {cy}L{cx - 14} 12Q{cx} 2 {cx + 14} 12L{cx + 30} {cy}Z", fill=streak)
    _coin(svg, cx, cy, r)
    svg.path(poly_d(g.star(cx, cy + 1, 22, 10, 5)), fill=c.GOLD_RIM, opacity=0.6, stroke=c.GOLD_DARK,
             stroke_width=3, stroke_linejoin="round")
    return svg.text()


def catch_spark():
    svg = Svg(48, 48)
    svg.path(poly_d(g.sparkle(24, 24, 22)), fill=c.GOLD_LIGHT, stroke=c.GOLD_RIM, stroke_width=3,
             stroke_linejoin="round")
    svg.add("circle", cx=24, cy=24, r=4, fill="#ffffff")
    return svg.text()


def status_pill():
    svg = Svg(420, 130)
    x, y, w, h = 10, 10, 400, 100
    soft_rect_shadow(svg, x, y, w, h, h / 2, opacity=0.12, layers=5, grow=2.0, dy=6)
    svg.add("rect", x=x, y=y, width=w, height=h, rx=h / 2, fill=c.CARD, stroke=c.darker(SKY_TOP, 0.2, 0.7),
            stroke_width=c.OUTLINE)
    return svg.text()


def button_collect():
    svg = Svg(420, 140)
    base = c.MINT_BUTTON
    x, y, w, h = 10, 8, 400, 108
    soft_ellipse_shadow(svg, 210, y + h + LIP + 4, 170, 6, opacity=0.14, layers=5, spread=0.2)
    svg.add("rect", x=x, y=y + LIP, width=w, height=h, rx=h / 2, fill=c.darker(base, 0.22, 1.0),
            stroke=c.outline(base), stroke_width=c.OUTLINE)
    svg.add("rect", x=x, y=y, width=w, height=h, rx=h / 2, fill=c.outline(base))
    face = svg.linear([(0.0, c.lighter(base, 0.28)), (1.0, base)], 0, y, 0, y + h)
    svg.add("rect", x=x + 3, y=y + 3, width=w - 6, height=h - 6, rx=h / 2 - 3, fill=face)
    svg.add("rect", x=x + 40, y=y + 12, width=w - 80, height=16, rx=8, fill="#ffffff", opacity=0.3)
    return svg.text()


def twinkle():
    """A soft four-point sparkle for the egg screen's idle shimmer."""
    svg = Svg(64, 64)
    glow = svg.radial([(0.0, "#ffffff", 0.9), (1.0, "#ffffff", 0.0)], 32, 32, 30)
    svg.add("circle", cx=32, cy=32, r=30, fill=glow)
    svg.path(poly_d(g.sparkle(32, 32, 26)),
             fill="#fff6c9", stroke=c.GOLD_RIM, stroke_width=3, stroke_linejoin="round")
    return svg.text()


def minigame_pictures():
    return {
        "Minigame/sky": sky(),
        "Minigame/cloud_1": cloud(1),
        "Minigame/cloud_2": cloud(2),
        "Minigame/falling_coin": falling_coin(),
        "Minigame/catch_spark": catch_spark(),
        "Minigame/status_pill": status_pill(),
        "Minigame/button_collect": button_collect(),
        "Sprites/twinkle": twinkle(),
    }
