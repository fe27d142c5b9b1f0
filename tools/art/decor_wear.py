# Eyewear and neckwear (520 x 640, transparent, laid over the egg like its face): glasses sit
# over the face's eyes (y 368, 62 either side of the middle), neckwear round the lower third.

import math

import egg_faces
import geometry as g
import palette as c
from picture import Picture, ball, rounded_corners, soft_body, twinkle
from shading import body_shade, highlight, soft_ellipse_shadow
from svg import num, poly_d, smooth_d

EYE_Y = egg_faces.EYE_Y
EYE_DX = egg_faces.EYE_DX
NECK_Y = 500  # the middle of the neckwear band, below the mouth


def _temples(svg, y, inner, color, width=9):
    """The arms of a pair of glasses, running back to the shell's sides."""
    for side in (-1, 1):
        x0 = g.EGG_CX + side * inner
        x1 = g.EGG_CX + side * (g.egg_half_width(y - 12) - 12)
        svg.path(f"M{num(x0)} {num(y)}Q{num((x0 + x1) / 2)} {num(y - 16)} {num(x1)} {num(y - 14)}", fill="none",
                 stroke=color, stroke_width=width, stroke_linecap="round")


def _bridge(half, y, rise):
    """The arched bridge of a pair of glasses over the middle of the face."""
    return f"M{num(g.EGG_CX - half)} {num(y)}Q{num(g.EGG_CX)} {num(y - rise)} {num(g.EGG_CX + half)} {num(y)}"


def sunglasses():
    svg = Picture(g.EGG_W, g.EGG_H)
    frame = "#33304a"
    _temples(svg, EYE_Y - 24, 184, frame)
    lens = [(-54, -34), (54, -34), (46, 30), (-46, 30)]
    for side in (-1, 1):
        cx = g.EGG_CX + side * (EYE_DX + 4)
        shape = g.transform(rounded_corners(lens, 22), cx, EYE_Y - 2, 1.0, 0, sx=side, sy=1)
        d = smooth_d(shape)
        glass = svg.linear([(0.0, "#6a5acd"), (0.5, "#3b2f6b"), (1.0, "#ff7fa3")], 0, EYE_Y - 36, 0, EYE_Y + 32)
        svg.path(d, fill=glass, stroke=frame, stroke_width=10, stroke_linejoin="round")
        # Two bright streaks across each lens.
        for dx, w in ((-26, 12), (-6, 6)):
            streak = [(cx + dx - 6, EYE_Y - 30), (cx + dx + w - 6, EYE_Y - 30), (cx + dx + w - 24, EYE_Y + 26),
                      (cx + dx - 24, EYE_Y + 26)]
            inside = g.clip_convex(streak, shape)
            if len(inside) >= 3:
                svg.path(poly_d(inside), fill="#ffffff", opacity=0.35)
    svg.path(_bridge(16, EYE_Y - 26, 12), fill="none", stroke=frame, stroke_width=10, stroke_linecap="round")
    for side in (-1, 1):
        svg.add("circle", cx=g.EGG_CX + side * 118, cy=EYE_Y - 28, r=4, fill="#c8c3e6")
    return svg.text()


def heart_glasses():
    svg = Picture(g.EGG_W, g.EGG_H)
    frame = "#ff3b5c"
    _temples(svg, EYE_Y - 24, 174, c.darker(frame, 0.12, 1.0), 8)
    for side in (-1, 1):
        cx = g.EGG_CX + side * (EYE_DX + 4)
        d = g.heart_d(cx, EYE_Y + 2, 118, side * 8)
        glass = svg.linear([(0.0, "#ffb3c8", 0.85), (1.0, "#ff6f9c", 0.85)], 0, EYE_Y - 50, 0, EYE_Y + 56)
        svg.path(d, fill=glass, stroke=frame, stroke_width=9, stroke_linejoin="round")
        svg.path(d, fill="none", stroke=c.HEART_DARK, stroke_width=2.5, stroke_linejoin="round", opacity=0.6)
        highlight(svg, cx - 24, EYE_Y - 18, 7, 14, -40, 0.75)
        svg.add("circle", cx=cx - 10, cy=EYE_Y - 28, r=3.5, fill="#ffffff", opacity=0.8)
    svg.path(_bridge(14, EYE_Y - 24, 12), fill="none", stroke=frame, stroke_width=9, stroke_linecap="round")
    for sx, sy, s in [(g.EGG_CX - 168, EYE_Y - 66, 14), (g.EGG_CX + 170, EYE_Y - 58, 11)]:
        svg.path(g.heart_d(sx, sy, s * 1.6), fill=c.HEART_LIGHT, stroke=c.HEART, stroke_width=2.5,
                 stroke_linejoin="round")
    return svg.text()


def monocle():
    svg = Picture(g.EGG_W, g.EGG_H)
    cx, cy, r = g.EGG_CX + EYE_DX, EYE_Y, 44
    # The chain droops down the shell to a clip.
    chain = g.cubic((cx + r * 0.62, cy + r * 0.8), (cx + 40, cy + 150), (cx + 92, cy + 150), (cx + 104, cy + 106), 22)
    for i, (x, y) in enumerate(chain):
        svg.add("ellipse", cx=x, cy=y, rx=5.5, ry=3.6, fill="none", stroke=c.GOLD_DARK, stroke_width=2.6,
                transform=f"rotate({num(30 + (60 if i % 2 else -30))} {num(x)} {num(y)})")
    ex, ey = chain[-1]
    ball(svg, ex, ey - 8, 9, c.GOLD, width=3.5, shine=0.7)
    glass = svg.radial([(0.0, "#ffffff", 0.05), (0.7, "#cfeaff", 0.2), (1.0, "#9fd0f5", 0.35)], cx - 10, cy - 10, r)
    svg.add("circle", cx=cx, cy=cy, r=r, fill=glass)
    rim = svg.linear([(0.0, c.GOLD_LIGHT), (0.5, c.GOLD), (1.0, c.GOLD_RIM)], cx - r, cy - r, cx + r, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r, fill="none", stroke=c.GOLD_DARK, stroke_width=15)
    svg.add("circle", cx=cx, cy=cy, r=r, fill="none", stroke=rim, stroke_width=9)
    svg.path(f"M{num(cx - 26)} {num(cy - 16)}A30 30 0 0 1 {num(cx - 6)} {num(cy - 30)}", fill="none",
             stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.85)
    twinkle(svg, cx + 44, cy - 44, 13, "#ffffff", c.GOLD_RIM)
    return svg.text()


def _neck_edge(amount):
    def edge(x, y):
        u = (x - g.EGG_CX) / 240.0
        return y + amount * (1.0 - u * u)
    return edge


def bow_tie():
    svg = Picture(g.EGG_W, g.EGG_H)
    base, dots = "#ff5c7a", "#ffffff"
    cx, cy = g.EGG_CX, NECK_Y + 14
    soft_ellipse_shadow(svg, cx, cy + 44, 80, 8, opacity=0.07, layers=5, spread=0.3)
    for side in (-1, 1):
        wing = [(14, -14), (82, -46), (104, -8), (100, 20), (80, 44), (14, 14)]
        shape = g.transform(wing, cx, cy, 1.0, 0, sx=side, sy=1)
        d = smooth_d(rounded_corners(shape, 12))
        svg.path(d, fill=base)
        for px, py in [(40, -18), (72, -22), (60, 14), (88, 6), (34, 16)]:
            p = (cx + side * px, cy + py)
            if g.inside_convex(p, shape, 7):
                svg.add("circle", cx=p[0], cy=p[1], r=6.5, fill=dots, opacity=0.95)
        # Folds toward the knot.
        fold = (f"M{num(cx + side * 22)} {num(cy - 6)}Q{num(cx + side * 44)} {num(cy)} "
                f"{num(cx + side * 60)} {num(cy - 22)}")
        svg.path(fold, fill="none", stroke=c.darker(base, 0.22, 1.0), stroke_width=3.5, stroke_linecap="round")
        body_shade(svg, d, cx + side * 40, cy - 30, 110, base, 0.32)
        svg.path(d, fill="none", stroke=c.outline(base), stroke_width=c.OUTLINE, stroke_linejoin="round")
    knot = smooth_d(rounded_corners([(cx - 20, cy - 22), (cx + 20, cy - 22), (cx + 16, cy + 22), (cx - 16, cy + 22)],
                                    9))
    svg.path(knot, fill=c.darker(base, 0.08, 1.0), stroke=c.outline(base), stroke_width=c.OUTLINE,
             stroke_linejoin="round")
    highlight(svg, cx - 6, cy - 8, 4, 8, -20, 0.55)
    highlight(svg, cx - 70, cy - 22, 6, 12, -50, 0.5)
    return svg.text()


def _around(grow):
    """The shell's outline grown by about `grow` units: neckwear sits a little proud of it."""
    return [(g.EGG_CX + (x - g.EGG_CX) * (1 + grow / 230.0), g.EGG_CY + (y - g.EGG_CY) * (1 + grow / 300.0))
            for x, y in g.egg_outline(160)]


def _band(top, bottom, x0=0.0, x1=520.0, bow=22, grow=12):
    """The part of a band round the shell between heights `top` and `bottom` (bowed to wrap
    round it) that lies between x0 and x1."""
    edge = _neck_edge(bow)
    count = max(2, int((x1 - x0) / 6))
    xs = [x0 + (x1 - x0) * i / count for i in range(count + 1)]
    band = [(x, edge(x, top)) for x in xs] + [(x, edge(x, bottom)) for x in reversed(xs)]
    return g.clip_convex(band, _around(grow))


def cosy_scarf():
    svg = Picture(g.EGG_W, g.EGG_H)
    wool, stripe = "#ff8a7a", "#fff1d6"
    top, bottom = 456, 528
    band = _band(top, bottom)
    # The hanging end first, behind the wrap.
    tail = [(300, 500), (352, 496), (366, 600), (318, 612)]
    tail_d = smooth_d(rounded_corners(tail, 10))
    svg.path(tail_d, fill=c.darker(wool, 0.06, 1.0))
    for k in range(2):
        y0 = 536 + k * 30
        piece = g.clip_convex([(300, y0), (380, y0 - 3), (380, y0 + 12), (300, y0 + 15)], tail)
        svg.path(poly_d(piece), fill=stripe)
    body_shade(svg, tail_d, 318, 520, 120, wool, 0.3)
    svg.path(tail_d, fill="none", stroke=c.outline(wool), stroke_width=c.OUTLINE, stroke_linejoin="round")
    for i in range(6):
        x = 320 + i * 9.5 - i * 0.4
        y = 611 - i * 2.2
        svg.path(f"M{num(x)} {num(y)}L{num(x + 1)} {num(y + 18)}", stroke=c.darker(wool, 0.06, 1.0), stroke_width=6,
                 stroke_linecap="round", fill="none")
        svg.path(f"M{num(x)} {num(y)}L{num(x + 1)} {num(y + 18)}", fill="none", stroke=c.outline(wool),
                 stroke_width=1.5, opacity=0.6)
    d = smooth_d(band)
    svg.path(d, fill=wool)
    edge = _neck_edge(22)
    for x0 in range(28, 500, 64):
        inside = _band(top, bottom, x0, x0 + 22)
        if len(inside) >= 3:
            svg.path(poly_d(inside), fill=stripe, opacity=0.95)
    # Knit rows: V stitches along the band.
    for row in (0, 1):
        yy = top + 18 + row * 22
        for x in range(60, 470, 18):
            y = edge(x, yy)
            if g.inside_convex((x, y), _around(0), 6):
                svg.path(f"M{num(x - 5)} {num(y - 4)}L{num(x)} {num(y + 3)}L{num(x + 5)} {num(y - 4)}", fill="none",
                         stroke=c.darker(wool, 0.2, 1.0), stroke_width=2.5, stroke_linecap="round", opacity=0.45)
    body_shade(svg, d, g.EGG_CX - 80, top - 20, 280, wool, 0.3)
    svg.path(d, fill="none", stroke=c.outline(wool), stroke_width=c.OUTLINE, stroke_linejoin="round")
    # The knot where the end tucks over.
    knot = [(296, 470), (350, 474), (356, 526), (300, 530)]
    soft_body(svg, rounded_corners(knot, 14), wool, width=c.OUTLINE, shine=False)
    highlight(svg, g.EGG_CX - 140, top + 26, 6, 16, -70, 0.45)
    return svg.text()


def _strip(a, b, width):
    """A straight strip `width` wide from point a to point b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]


def gold_medal():
    svg = Picture(g.EGG_W, g.EGG_H)
    ribbon, stripe = "#6cb8ff", "#ffffff"
    cx, cy, r = g.EGG_CX, 556, 42
    # The ribbon comes round from behind the shell and meets in a V above the medal.
    shell = _around(-3)
    for side in (-1, 1):
        far, near = (g.EGG_CX + side * 250, 436), (cx + side * 12, cy - 32)
        for width, fill, opacity in ((44, ribbon, 1.0), (14, stripe, 0.9)):
            strip = g.clip_convex(_strip(far, near, width), shell)
            if fill == ribbon:
                svg.path(poly_d(strip), fill=fill, stroke=c.outline(ribbon), stroke_width=5, stroke_linejoin="round")
            else:
                svg.path(poly_d(strip), fill=fill, opacity=opacity)
    svg.add("rect", x=cx - 22, y=cy - 44, width=44, height=16, rx=5, fill=c.GOLD_RIM, stroke=c.GOLD_DARK,
            stroke_width=4)
    soft_ellipse_shadow(svg, cx + 4, cy + r + 8, 36, 6, opacity=0.12, layers=4, spread=0.3)
    rim = svg.linear([(0.0, c.GOLD), (1.0, c.GOLD_RIM)], cx, cy - r, cx, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r, fill=rim, stroke=c.GOLD_DARK, stroke_width=c.OUTLINE)
    face = svg.linear([(0.0, c.GOLD_LIGHT), (0.5, c.GOLD), (1.0, c.GOLD)], cx, cy - r, cx, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r * 0.74, fill=face, stroke=c.GOLD_RIM, stroke_width=3)
    svg.path(poly_d(g.star(cx, cy + 2, 20, 9.5, 5)), fill="#ffffff", stroke=c.GOLD_RIM, stroke_width=3,
             stroke_linejoin="round")
    highlight(svg, cx - 18, cy - 16, 5, 10, 40, 0.75)
    twinkle(svg, cx + 46, cy - 34, 12, "#ffffff", c.GOLD_RIM)
    return svg.text()


def wear_pictures():
    return {
        "Decorations/sunglasses": sunglasses(),
        "Decorations/heart_glasses": heart_glasses(),
        "Decorations/monocle": monocle(),
        "Decorations/bow_tie": bow_tie(),
        "Decorations/cosy_scarf": cosy_scarf(),
        "Decorations/gold_medal": gold_medal(),
    }
