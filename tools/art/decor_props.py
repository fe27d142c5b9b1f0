# Props beside the egg (520 x 640, transparent, laid over the egg picture): the balloon bunch
# in the free corner at the upper left, the flower pot at the lower right and the ring light
# at the upper right, each keeping to the space the shell leaves free.

import math

import geometry as g
import palette as c
from picture import Picture, ball, rounded_corners, soft_body, twinkle
from shading import body_shade, highlight, soft_ellipse_shadow
from svg import num, smooth_d


# Props standing on the floor rest a little above the picture's bottom, level with the egg's.
LIFT = "translate(0 -10)"


def _string(svg, a, b, sway):
    mx, my = (a[0] + b[0]) / 2 + sway, (a[1] + b[1]) / 2
    svg.path(f"M{num(a[0])} {num(a[1])}Q{num(mx)} {num(my)} {num(b[0])} {num(b[1])}", fill="none",
             stroke="#8d98ad", stroke_width=3, stroke_linecap="round")


def _balloon(svg, cx, cy, r, base, heart=False):
    """A balloon with its knot at the bottom; returns where the string starts."""
    if heart:
        d = g.heart_d(cx, cy, r * 2.1)
        svg.path(d, fill=base)
        body_shade(svg, d, cx - r * 0.4, cy - r * 0.5, r * 1.5, base, 0.3)
        svg.path(d, fill="none", stroke=c.outline(base), stroke_width=5, stroke_linejoin="round")
        bottom = cy + r * 0.97
    else:
        shape = [(cx + r * math.sin(t) * (1 - 0.12 * math.cos(t)), cy - r * 1.12 * math.cos(t))
                 for t in (2 * math.pi * i / 32 for i in range(32))]
        soft_body(svg, shape, base, width=5, shine=False)
        bottom = cy + r * 1.12
    knot = [(cx - 7, bottom + 9), (cx, bottom - 3), (cx + 7, bottom + 9)]
    svg.path(smooth_d(knot), fill=base, stroke=c.outline(base), stroke_width=4, stroke_linejoin="round")
    highlight(svg, cx - r * 0.42, cy - r * 0.42, r * 0.13, r * 0.28, 30, 0.7)
    return cx, bottom + 9


def balloon_bunch():
    svg = Picture(g.EGG_W, g.EGG_H)
    tie = (44, 318)
    balloons = [(122, 56, 32, "#7fc8ff", False, 6), (56, 78, 40, "#ff8fb8", False, -14),
                (48, 184, 34, c.YOLK, False, 10), (108, 138, 30, c.HEART, True, -4)]
    # Strings first, so every balloon hides the top of its own.
    ends = []
    for cx, cy, r, base, heart, sway in balloons:
        ends.append(((cx, cy + (r * 0.97 if heart else r * 1.12) + 9), sway))
    for (start, sway) in ends:
        _string(svg, start, tie, sway)
    for cx, cy, r, base, heart, _ in balloons:
        _balloon(svg, cx, cy, r, base, heart)
    # A little bow where the strings are tied.
    for side in (-1, 1):
        loop = [(tie[0], tie[1]), (tie[0] + side * 16, tie[1] - 10), (tie[0] + side * 18, tie[1] + 6)]
        svg.path(smooth_d(loop), fill=c.LILAC_BUTTON, stroke=c.outline(c.LILAC_BUTTON), stroke_width=3.5,
                 stroke_linejoin="round")
    for side in (-1, 1):
        svg.path(f"M{num(tie[0])} {num(tie[1])}L{num(tie[0] + side * 10)} {num(tie[1] + 22)}", fill="none",
                 stroke=c.LILAC_BUTTON, stroke_width=5, stroke_linecap="round")
    svg.add("circle", cx=tie[0], cy=tie[1], r=5, fill=c.LILAC_BUTTON, stroke=c.outline(c.LILAC_BUTTON),
            stroke_width=3)
    twinkle(svg, 164, 100, 12, "#ffffff", c.outline(c.SKY))
    return svg.text()


def _daisy(svg, x, y, r, petal, middle):
    for k in range(8):
        a = 2 * math.pi * k / 8
        px, py = x + r * 0.9 * math.cos(a), y + r * 0.9 * math.sin(a)
        svg.add("ellipse", cx=0, cy=0, rx=r * 0.62, ry=r * 0.34, fill=petal, stroke=c.outline(petal),
                stroke_width=3, transform=f"translate({num(px)} {num(py)}) rotate({num(math.degrees(a))})")
    ball(svg, x, y, r * 0.55, middle, width=3, shine=0.6)


def _tulip(svg, x, y, r, base):
    cup = [(x - r, y - r * 0.6), (x - r * 0.5, y - r * 0.2), (x, y - r * 0.95), (x + r * 0.5, y - r * 0.2),
           (x + r, y - r * 0.6), (x + r * 0.85, y + r * 0.5), (x, y + r), (x - r * 0.85, y + r * 0.5)]
    soft_body(svg, cup, base, width=4, shine=True)


def _leaf(svg, x, y, length, angle_deg, base):
    leaf = g.transform([(0, 0), (length * 0.5, -length * 0.22), (length, 0), (length * 0.5, length * 0.22)],
                       x, y, 1.0, angle_deg)
    svg.path(smooth_d(leaf), fill=base, stroke=c.outline(base), stroke_width=3.5, stroke_linejoin="round")


def flower_pot():
    svg = Picture(g.EGG_W, g.EGG_H)
    with svg.group(transform=LIFT):
        _flower_pot(svg)
    return svg.text()


def _flower_pot(svg):
    pot, soil, stem, leaf = "#f4a07a", "#8a6050", "#6cc28a", "#8fe2a8"
    soft_ellipse_shadow(svg, 446, 630, 50, 7, opacity=0.14, layers=5, spread=0.3)
    # Stems and leaves behind the blooms, blooms over the rim.
    for x0, x1, y1, sway in [(430, 404, 470, -12), (446, 452, 440, 8), (462, 486, 490, 8)]:
        svg.path(f"M{num(x0)} 560Q{num(x0 + sway)} {num((560 + y1) / 2)} {num(x1)} {num(y1)}", fill="none",
                 stroke=c.outline(stem), stroke_width=9, stroke_linecap="round")
        svg.path(f"M{num(x0)} 560Q{num(x0 + sway)} {num((560 + y1) / 2)} {num(x1)} {num(y1)}", fill="none",
                 stroke=stem, stroke_width=5, stroke_linecap="round")
    _leaf(svg, 436, 530, 38, -150, leaf)
    _leaf(svg, 452, 522, 36, -30, leaf)
    _daisy(svg, 404, 470, 22, "#ffffff", c.YOLK)
    _tulip(svg, 452, 440, 22, "#ff8fb8")
    _daisy(svg, 486, 490, 17, "#c9b8ff", c.YOLK)
    # The pot: a tapered body under a rolled rim.
    body = [(398, 572), (494, 572), (484, 634), (408, 634)]
    d = smooth_d(rounded_corners(body, 6))
    svg.path(d, fill=pot)
    svg.add("ellipse", cx=446, cy=600, rx=20, ry=7, fill="#ffffff", opacity=0.3)
    svg.path(g.heart_d(446, 604, 22), fill="#ffffff", opacity=0.85)
    body_shade(svg, d, 420, 580, 90, pot, 0.32)
    svg.path(d, fill="none", stroke=c.outline(pot), stroke_width=5, stroke_linejoin="round")
    svg.add("ellipse", cx=446, cy=562, rx=50, ry=8, fill=soil)
    rim = smooth_d(rounded_corners([(390, 552), (502, 552), (502, 576), (390, 576)], 8))
    svg.path(rim, fill=c.lighter(pot, 0.15), stroke=c.outline(pot), stroke_width=5, stroke_linejoin="round")
    highlight(svg, 408, 560, 3.5, 8, 70, 0.6)


def ring_light():
    svg = Picture(g.EGG_W, g.EGG_H)
    with svg.group(transform=LIFT):
        _ring_light(svg)
    return svg.text()


def _ring_light(svg):
    cx, cy, r = 446, 92, 46
    metal, dark = "#c9d0dc", "#8d98ad"
    # The stand: a pole down the free right margin to a little tripod on the floor.
    soft_ellipse_shadow(svg, 492, 630, 20, 5, opacity=0.14, layers=5, spread=0.3)
    for foot in (-18, 0, 18):
        svg.path(f"M494 586L{num(494 + foot)} 630", fill="none", stroke=dark, stroke_width=7, stroke_linecap="round")
    svg.path(f"M494 590L494 {num(cy + r + 6)}Q494 {num(cy + r - 4)} {num(cx + r * 0.7)} {num(cy + r * 0.7)}",
             fill="none", stroke=dark, stroke_width=9, stroke_linecap="round")
    svg.path(f"M494 590L494 {num(cy + r + 6)}", fill="none", stroke=metal, stroke_width=4, stroke_linecap="round")
    svg.add("rect", x=487, y=356, width=14, height=22, rx=5, fill=metal, stroke=dark, stroke_width=3)
    # The glow, the ring and a phone clipped in its middle.
    glow = svg.radial([(0.0, "#fff6d6", 0.0), (0.55, "#fff3b8", 0.0), (0.7, "#fff3b8", 0.75), (1.0, "#fff3b8", 0.0)],
                      cx, cy, r * 1.5)
    svg.add("circle", cx=cx, cy=cy, r=r * 1.5, fill=glow)
    svg.add("circle", cx=cx, cy=cy, r=r, fill="none", stroke=dark, stroke_width=22)
    lamp = svg.linear([(0.0, "#ffffff"), (1.0, "#fff0c8")], cx - r, cy - r, cx + r, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r, fill="none", stroke=lamp, stroke_width=15)
    svg.path(f"M{num(cx - r * 0.86)} {num(cy - r * 0.5)}A{r} {r} 0 0 1 {num(cx - r * 0.2)} {num(cy - r * 0.97)}",
             fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round")
    svg.path(f"M{num(cx)} {num(cy + r - 4)}L{num(cx)} {num(cy + 18)}", stroke=dark, stroke_width=4, fill="none")
    svg.add("rect", x=cx - 12, y=cy - 21, width=24, height=40, rx=6, fill="#3a3f55", stroke=dark, stroke_width=3)
    svg.add("rect", x=cx - 8, y=cy - 16, width=16, height=28, rx=3, fill="#9b8cff")
    svg.path(g.heart_d(cx, cy - 2, 10), fill="#ffffff")
    for a in (-60, -20, 20):
        (x0, y0), (x1, y1) = g.transform([(r + 22, 0), (r + 34, 0)], cx, cy, 1.0, 180 + a)
        svg.path(f"M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}", fill="none", stroke=c.GOLD_RIM, stroke_width=4,
                 stroke_linecap="round", opacity=0.8)


def prop_pictures():
    return {
        "Decorations/balloon_bunch": balloon_bunch(),
        "Decorations/flower_pot": flower_pot(),
        "Decorations/ring_light": ring_light(),
    }
