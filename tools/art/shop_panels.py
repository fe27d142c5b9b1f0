# The decoration shop's and the unlock panel's pictures: the item cell (272 x 340), the faint
# egg the worn items are tried on in a cell (520 x 640, registered to the egg picture), the
# ON/OFF switch (148 x 56, white so the shop tints it green or red), the close button, the
# gift box, the unlock button and two confetti pieces (white, tinted by the panel).

import math

import geometry as g
import palette as c
from picture import Picture
from shading import body_shade, highlight, soft_ellipse_shadow, soft_rect_shadow
from svg import num, poly_d, smooth_d

LIP = 8  # a button's darker lower edge


def cell():
    svg = Picture(272, 340)
    soft_rect_shadow(svg, 8, 8, 256, 320, 28, opacity=0.10, layers=6, grow=1.5, dy=4)
    svg.add("rect", x=8, y=8, width=256, height=320, rx=28, fill=c.CARD, stroke=c.TRACK, stroke_width=4)
    paint = svg.linear([(0.0, "#f8f6ff"), (1.0, "#eeeefc")], 0, 20, 0, 250)
    svg.add("rect", x=20, y=20, width=232, height=210, rx=20, fill=paint)
    return svg.text()


def cell_egg():
    """The egg outline in the picture area's lilac, so a hat or a scarf reads as worn."""
    svg = Picture(g.EGG_W, g.EGG_H)
    soft_ellipse_shadow(svg, g.EGG_CX, g.EGG_CY + g.EGG_RY + 6, g.EGG_RX * 0.7, 14, opacity=0.10, spread=0.3)
    d = smooth_d(g.egg_outline(120))
    svg.path(d, fill="#ffffff", stroke="#dcd8f2", stroke_width=c.OUTLINE)
    body_shade(svg, d, g.EGG_CX - 60, g.EGG_CY - 90, 380, "#e9e6fa", 0.25)
    highlight(svg, g.EGG_CX - 110, g.EGG_CY - 150, 34, 62, -25, 0.7)
    return svg.text()


def switch():
    svg = Picture(148, 56)
    svg.add("rect", x=2, y=6, width=144, height=48, rx=24, fill="#dddddd")
    paint = svg.linear([(0.0, "#ffffff"), (1.0, "#f0f0f0")], 0, 2, 0, 48)
    svg.add("rect", x=2, y=2, width=144, height=46, rx=23, fill=paint)
    svg.add("rect", x=20, y=8, width=108, height=10, rx=5, fill="#ffffff", opacity=0.7)
    return svg.text()


def button_close():
    svg = Picture(96, 96)
    cx, cy, r = 48, 44, 38
    base = c.HEART
    soft_ellipse_shadow(svg, cx, cy + r + 6, r * 0.8, 4, opacity=0.12, layers=5, spread=0.3)
    svg.add("circle", cx=cx, cy=cy + 5, r=r, fill=c.darker(base, 0.22, 1.0))
    face = svg.linear([(0.0, c.lighter(base, 0.3)), (1.0, base)], 0, cy - r, 0, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r, fill=face, stroke=c.outline(base), stroke_width=4)
    k = 13
    cross = f"M{num(cx - k)} {num(cy - k)}L{num(cx + k)} {num(cy + k)}M{num(cx + k)} {num(cy - k)}L{num(cx - k)} {num(cy + k)}"
    svg.path(cross, fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round")
    return svg.text()


def gift_box():
    svg = Picture(420, 420)
    paper, ribbon = "#9b8cff", c.GOLD
    soft_ellipse_shadow(svg, 210, 392, 150, 16, opacity=0.16)
    # The box below the lid.
    body = g.rounded_rect(72, 180, 276, 200, 18)
    d = poly_d(body)
    svg.path(d, fill=paper, stroke=c.outline(paper), stroke_width=c.OUTLINE, stroke_linejoin="round")
    body_shade(svg, d, 130, 220, 300, paper, 0.3)
    svg.add("rect", x=186, y=180, width=48, height=200, fill=ribbon)
    svg.path("M186 180V380M234 180V380", stroke=c.outline(ribbon), stroke_width=4)
    # The lid, a little wider.
    lid = g.rounded_rect(52, 128, 316, 70, 16)
    d = poly_d(lid)
    svg.path(d, fill=c.lighter(paper, 0.15), stroke=c.outline(paper), stroke_width=c.OUTLINE,
             stroke_linejoin="round")
    svg.add("rect", x=180, y=128, width=60, height=70, fill=ribbon)
    svg.path("M180 128V198M240 128V198", stroke=c.outline(ribbon), stroke_width=4)
    # The bow: two loops and a knot.
    for side in (-1, 1):
        loop = (f"M210 126C{num(210 + side * 40)} 60 {num(210 + side * 118)} 58 {num(210 + side * 104)} 104"
                f"C{num(210 + side * 94)} 134 {num(210 + side * 40)} 134 210 126Z")
        svg.path(loop, fill=ribbon, stroke=c.outline(ribbon), stroke_width=c.OUTLINE, stroke_linejoin="round")
        tail = f"M{num(210 + side * 10)} 130L{num(210 + side * 56)} 178L{num(210 + side * 30)} 176Z"
        svg.path(tail, fill=c.GOLD_RIM, stroke=c.outline(ribbon), stroke_width=4, stroke_linejoin="round")
    svg.add("circle", cx=210, cy=122, r=22, fill=c.GOLD_RIM, stroke=c.outline(ribbon), stroke_width=c.OUTLINE)
    highlight(svg, 112, 236, 14, 34, -20, 0.5)
    highlight(svg, 92, 148, 20, 8, 0, 0.6)
    for x, y, s in ((58, 92, 22), (356, 76, 18), (374, 250, 14)):
        svg.path(poly_d(g.sparkle(x, y, s)), fill=c.SUN)
    return svg.text()


def button_unlock():
    svg = Picture(440, 150)
    base = c.MINT_BUTTON
    soft_ellipse_shadow(svg, 220, 138, 180, 8, opacity=0.14, layers=5, spread=0.3)
    svg.add("rect", x=10, y=10 + LIP, width=420, height=120, rx=60, fill=c.darker(base, 0.22, 1.0))
    face = svg.linear([(0.0, c.lighter(base, 0.3)), (1.0, base)], 0, 10, 0, 130)
    svg.add("rect", x=10, y=10, width=420, height=120, rx=60, fill=face, stroke=c.outline(base),
            stroke_width=c.OUTLINE)
    svg.add("rect", x=50, y=22, width=340, height=22, rx=11, fill="#ffffff", opacity=0.35)
    return svg.text()


def confetti_round():
    svg = Picture(22, 22)
    svg.add("circle", cx=11, cy=11, r=10, fill="#ffffff")
    return svg.text()


def confetti_strip():
    svg = Picture(16, 30)
    svg.add("rect", x=1, y=1, width=14, height=28, rx=4, fill="#ffffff")
    svg.add("rect", x=1, y=17, width=14, height=12, rx=4, fill="#e6e6e6")
    return svg.text()


def shop_panel_pictures():
    return {
        "Shop/cell": cell(),
        "Shop/cell_egg": cell_egg(),
        "Shop/switch": switch(),
        "Shop/button_close": button_close(),
        "Shop/gift_box": gift_box(),
        "Shop/button_unlock": button_unlock(),
        "Shop/confetti_round": confetti_round(),
        "Shop/confetti_strip": confetti_strip(),
    }
