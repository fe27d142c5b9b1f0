# The character shop's pictures: the character button's face (owned and locked), the lock
# overlay over a locked character, the gift box, and the rarity badges behind the rarity line.

import palette as c
from picture import Picture, twinkle
from shading import soft_ellipse_shadow


def _card(fill_top, fill_bottom, rim):
    svg = Picture(230, 185)
    paint = svg.linear([(0.0, fill_top), (1.0, fill_bottom)], 0, 6, 0, 180)
    svg.add("rect", x=6, y=6, width=218, height=173, rx=30, fill=paint, stroke=rim, stroke_width=c.OUTLINE)
    svg.add("rect", x=22, y=14, width=120, height=12, rx=6, fill="#ffffff", opacity=0.7)
    return svg.text()


def button_owned():
    # Pale and neutral, so that the shop's tint (gold when selected) reads as the face colour.
    return _card("#ffffff", "#e9edf5", "#b9c2d3")


def button_locked():
    return _card("#d9dee8", "#b8c0cf", "#8d98ad")


def lock_overlay():
    svg = Picture(230, 185)
    svg.add("rect", x=6, y=6, width=218, height=173, rx=30, fill=c.SHADOW, opacity=0.55)
    line = "#8d98ad"
    shackle = "M93 92V72A22 22 0 0 1 137 72V92"
    svg.path(shackle, fill="none", stroke=line, stroke_width=14, stroke_linecap="round")
    svg.path(shackle, fill="none", stroke="#dfe4ec", stroke_width=7, stroke_linecap="round")
    svg.add("rect", x=80, y=88, width=70, height=52, rx=13, fill="#f4f6fa", stroke=line, stroke_width=4)
    svg.path("M115 102A7 7 0 0 1 119 115L121 126H109L111 115A7 7 0 0 1 115 102Z", fill="#b8c0cf")
    return svg.text()


def gift_box():
    svg = Picture(256, 256)
    soft_ellipse_shadow(svg, 128, 236, 92, 12, opacity=0.16, layers=5, spread=0.3)
    body = svg.linear([(0.0, c.HEART_LIGHT), (1.0, c.HEART_DARK)], 0, 110, 0, 232)
    svg.add("rect", x=40, y=108, width=176, height=124, rx=14, fill=body, stroke=c.INK, stroke_width=c.OUTLINE)
    lid = svg.linear([(0.0, c.HEART_LIGHT), (1.0, c.HEART)], 0, 78, 0, 118)
    svg.add("rect", x=28, y=78, width=200, height=42, rx=12, fill=lid, stroke=c.INK, stroke_width=c.OUTLINE)
    ribbon = svg.linear([(0.0, c.GOLD_LIGHT), (1.0, c.GOLD_RIM)], 0, 78, 0, 232)
    svg.add("rect", x=110, y=78, width=36, height=154, fill=ribbon, stroke=c.GOLD_DARK, stroke_width=3)
    for d in ("M128 78C100 36 60 44 72 70C80 84 108 82 128 78Z", "M128 78C156 36 196 44 184 70C176 84 148 82 128 78Z"):
        svg.path(d, fill=ribbon, stroke=c.GOLD_DARK, stroke_width=4, stroke_linejoin="round")
    svg.add("circle", cx=128, cy=78, r=12, fill=c.GOLD, stroke=c.GOLD_DARK, stroke_width=4)
    svg.add("rect", x=52, y=120, width=40, height=8, rx=4, fill="#ffffff", opacity=0.5)
    twinkle(svg, 212, 60, 18)
    twinkle(svg, 40, 52, 12)
    return svg.text()


def _badge(top, bottom, rim):
    svg = Picture(300, 90)
    paint = svg.linear([(0.0, top), (1.0, bottom)], 0, 6, 0, 84)
    svg.add("rect", x=6, y=6, width=288, height=78, rx=39, fill=paint, stroke=rim, stroke_width=c.OUTLINE)
    svg.add("rect", x=30, y=14, width=140, height=10, rx=5, fill="#ffffff", opacity=0.55)
    return svg.text()


def char_shop_pictures():
    return {
        "CharShop/button": button_owned(),
        "CharShop/button_locked": button_locked(),
        "CharShop/lock_overlay": lock_overlay(),
        "CharShop/gift_box": gift_box(),
        "CharShop/badge_rare": _badge("#fff3a6", "#f0c419", "#b08a00"),
        "CharShop/badge_epic": _badge("#ffb3ff", "#c13ccf", "#7e1d8a"),
    }
