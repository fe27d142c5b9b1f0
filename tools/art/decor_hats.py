# The four hats (520 x 640, transparent, laid over the egg like its face): each sits on the
# top of the shell above the forehead, so the eyes at y 368 stay clear.

import math

import geometry as g
import palette as c
from picture import Picture, ball, soft_body, twinkle
from shading import body_shade, highlight, soft_ellipse_shadow
from svg import num, poly_d, smooth_d


def _placed(points, dx, dy, angle_deg=0.0):
    return g.transform(points, dx, dy, 1.0, angle_deg)


def _puff(cx, cy, r, bumps=18, amount=0.07):
    """A fluffy pompom outline."""
    return [(cx + r * (1 + (amount if i % 2 else -amount * 0.5)) * math.cos(2 * math.pi * i / bumps),
             cy + r * (1 + (amount if i % 2 else -amount * 0.5)) * math.sin(2 * math.pi * i / bumps))
            for i in range(bumps)]


def party_hat():
    svg = Picture(g.EGG_W, g.EGG_H)
    base, stripe, trim = "#ff8fb8", "#fff1a8", "#8fe2bf"
    x, y, turn = 272, 196, 8
    # The cone in hat space: base centre at the origin, its rim bowed round the shell.
    rim = [(-112 + 224 * i / 14, 20 * math.sin(math.pi * i / 14)) for i in range(15)]
    cone = [(0, -166)] + rim[::-1]
    soft_ellipse_shadow(svg, x - 4, y + 16, 116, 16, opacity=0.10, layers=5, spread=0.25)
    placed = _placed(cone, x, y, turn)
    d = poly_d(placed)
    svg.path(d, fill=base)
    for k in range(-4, 4):
        band = [(-300, k * 50 - 44), (300, k * 50 - 10), (300, k * 50 + 10), (-300, k * 50 - 24)]
        inside = g.clip_convex(_placed(band, x, y, turn), placed)
        if len(inside) >= 3:
            svg.path(poly_d(inside), fill=stripe, opacity=0.95)
    for px, py in [(-36, -58), (30, -30), (-62, -10), (60, -6), (2, -108), (-10, -20)]:
        (dx, dy), = _placed([(px, py)], x, y, turn)
        svg.add("circle", cx=dx, cy=dy, r=6.5, fill="#ffffff", opacity=0.9)
    body_shade(svg, d, x - 40, y - 110, 200, base, 0.32)
    svg.path(d, fill="none", stroke=c.outline(base), stroke_width=c.OUTLINE, stroke_linejoin="round")
    highlight(svg, *_placed([(-46, -66)], x, y, turn)[0], 8, 30, turn + 24, 0.5)
    # A scalloped trim along the rim.
    top = [(-116 + 232 * i / 20, 20 * math.sin(math.pi * i / 20) - 10) for i in range(21)]
    bottom = []
    for i in range(20, -1, -1):
        t = i / 20
        bottom.append((-116 + 232 * t, 20 * math.sin(math.pi * t) + (16 if i % 2 else 6)))
    soft_body(svg, _placed(top + bottom, x, y, turn), trim, width=5, shine=False)
    # The pompom on the tip.
    (tx, ty), = _placed([(0, -168)], x, y, turn)
    soft_body(svg, _puff(tx, ty, 22), c.YOLK, width=5)
    for sx, sy, s in [(tx - 64, ty + 14, 14), (tx + 52, ty + 36, 10)]:
        twinkle(svg, sx, sy, s, c.SUN, c.outline(c.SUN))
    return svg.text()


def top_hat():
    svg = Picture(g.EGG_W, g.EGG_H)
    felt, band = "#4a4f6a", "#ff5c7a"
    x, y, turn = 262, 168, -5
    soft_ellipse_shadow(svg, x, y + 14, 150, 22, opacity=0.10, layers=5, spread=0.2)
    with svg.group(transform=f"translate({x} {y}) rotate({turn})"):
        brim = smooth_d(g.transform(g.circle(0, 0, 1.0, 36), 0, 0, 1.0, 0, sx=152, sy=30))
        svg.path(brim, fill=c.darker(felt, 0.1, 1.0))
        body_shade(svg, brim, -40, -20, 160, felt, 0.35)
        svg.path(brim, fill="none", stroke=c.outline(felt), stroke_width=c.OUTLINE)
        bottom = [(86 - 172 * i / 10, -4 + 16 * math.sin(math.pi * i / 10)) for i in range(11)]
        body = [(-94, -122), (94, -122)] + [(86, -4)] + bottom[1:-1] + [(-86, -4)]
        d = poly_d(body)
        paint = svg.linear([(0.0, c.lighter(felt, 0.18)), (0.55, felt), (1.0, c.darker(felt, 0.2, 1.0))], -94, 0, 94, 0)
        svg.path(d, fill=paint)
        ribbon = [(-91, -56), (91, -56)] + [(88, -14)] + \
                 [(88 - 176 * i / 10, -14 + 14 * math.sin(math.pi * i / 10)) for i in range(1, 10)] + [(-88, -14)]
        svg.path(poly_d(ribbon), fill=band)
        svg.path(poly_d([(-91, -56), (91, -56), (91, -50), (-91, -50)]), fill="#ffffff", opacity=0.3)
        svg.path(d, fill="none", stroke=c.outline(felt), stroke_width=c.OUTLINE, stroke_linejoin="round")
        top = smooth_d(g.transform(g.circle(0, 0, 1.0, 32), 0, -122, 1.0, 0, sx=94, sy=16))
        svg.path(top, fill=c.lighter(felt, 0.1), stroke=c.outline(felt), stroke_width=c.OUTLINE)
        highlight(svg, -58, -80, 9, 30, 0, 0.35)
        # A heart pin on the band.
        svg.path(g.heart_d(48, -36, 30), fill="#ffffff", stroke=c.HEART_DARK, stroke_width=3.5,
                 stroke_linejoin="round")
        svg.path(g.heart_d(48, -36, 16), fill=c.HEART)
    return svg.text()


def golden_crown():
    svg = Picture(g.EGG_W, g.EGG_H)
    x, y = 260, 176
    soft_ellipse_shadow(svg, x, y, 128, 18, opacity=0.10, layers=5, spread=0.2)
    # The crown in crown space: five points over a band that bows round the shell.
    low = [(-124 + 248 * i / 16, 18 * math.sin(math.pi * i / 16)) for i in range(17)]
    peaks = [(-124, -90), (-84, -42), (-44, -118), (0, -54), (44, -118), (84, -42), (124, -90)]
    body = _placed(peaks + [(124, -30)] + low[::-1][1:-1] + [(-124, -30)], x, y)
    # The band's top edge bows like its bottom one.
    band = _placed([(-124 + 248 * i / 16, -34 + 18 * math.sin(math.pi * i / 16)) for i in range(17)] +
                   low[::-1], x, y)
    d = poly_d(body)
    paint = svg.linear([(0.0, c.GOLD_LIGHT), (0.35, c.GOLD), (1.0, c.GOLD_RIM)], 0, y - 120, 0, y + 20)
    svg.path(d, fill=paint)
    svg.path(poly_d(band), fill=c.GOLD_RIM, opacity=0.55)
    body_shade(svg, d, x - 50, y - 80, 180, c.GOLD, 0.3)
    svg.path(d, fill="none", stroke=c.GOLD_DARK, stroke_width=c.OUTLINE, stroke_linejoin="round")
    svg.path(poly_d(band), fill="none", stroke=c.GOLD_DARK, stroke_width=4, stroke_linejoin="round")
    # Balls on the points and gems on the band.
    for px, py in peaks[0::2]:
        ball(svg, x + px, y + py - 8, 13, c.GOLD, width=4, shine=0.7)
    for gx, color, shape in [(-82, "#7fd0ff", "round"), (0, c.HEART, "heart"), (82, "#8fe2bf", "round")]:
        gy = y - 14 + 16 * math.sin(math.pi * (gx + 124) / 248)
        if shape == "heart":
            svg.path(g.heart_d(x + gx, gy, 34), fill=color, stroke=c.HEART_DARK, stroke_width=3.5,
                     stroke_linejoin="round")
            highlight(svg, x + gx - 7, gy - 5, 3, 5, -40, 0.8)
        else:
            ball(svg, x + gx, gy, 12, color, width=3.5, shine=0.8)
    highlight(svg, x - 92, y - 46, 6, 20, 12, 0.6)
    for sx, sy, s in [(x - 150, y - 110, 16), (x + 150, y - 70, 12), (x + 98, y - 138, 9)]:
        twinkle(svg, sx, sy, s, "#ffffff", c.GOLD_RIM)
    return svg.text()


def knitted_beanie():
    svg = Picture(g.EGG_W, g.EGG_H)
    wool, cuff_wool, pom = "#ff9f9f", "#ffe3c7", "#fffaf1"
    cuff_top, cuff_bottom = 162, 214
    # The dome hugs the shell's top, a little proud of it, down to the cuff.
    cap = [(g.EGG_CX + (px - g.EGG_CX) * 1.05, g.EGG_CY + (py - g.EGG_CY) * 1.035 - 4) for px, py in g.egg_outline(120)]
    dome = [p for p in cap if p[1] <= cuff_top + 12]
    dome_d = smooth_d(dome)
    svg.path(dome_d, fill=wool)
    # Knit stitches: rows of little V's following the dome's curve.
    for row in range(5):
        yy = 66 + row * 24
        half = g.egg_half_width(yy) * 1.02
        count = max(3, int(half * 2 / 22))
        for k in range(count):
            xx = g.EGG_CX - half + (k + 0.5) * (2 * half / count)
            if not g.inside_convex((xx, yy), dome, 6):
                continue
            svg.path(f"M{num(xx - 6)} {num(yy - 5)}L{num(xx)} {num(yy + 3)}L{num(xx + 6)} {num(yy - 5)}",
                     fill="none", stroke=c.darker(wool, 0.16, 1.0), stroke_width=3, stroke_linecap="round",
                     stroke_linejoin="round", opacity=0.7)
    stripe = [(0, 112), (520, 112), (520, 130), (0, 130)]
    inside = g.clip_convex(stripe, dome)
    svg.path(poly_d(inside), fill="#ffffff", opacity=0.7)
    body_shade(svg, dome_d, g.EGG_CX - 60, 70, 230, wool, 0.3)
    svg.path(dome_d, fill="none", stroke=c.outline(wool), stroke_width=c.OUTLINE, stroke_linejoin="round")
    # The folded cuff, wider than the shell at its height and ribbed.
    def edge(px, py):
        u = (px - g.EGG_CX) / 240.0
        return py + 22 * (1.0 - u * u)

    half = g.egg_half_width(cuff_bottom) + 14
    xs = [g.EGG_CX - half + i * (2 * half / 24) for i in range(25)]
    cuff = [(px, edge(px, cuff_top)) for px in xs] + [(px, edge(px, cuff_bottom)) for px in reversed(xs)]
    cuff_d = smooth_d(cuff)
    svg.path(cuff_d, fill=cuff_wool)
    for i in range(1, 24):
        px = xs[i]
        svg.path(f"M{num(px)} {num(edge(px, cuff_top) + 8)}L{num(px)} {num(edge(px, cuff_bottom) - 8)}",
                 stroke=c.darker(cuff_wool, 0.14, 1.0), stroke_width=3.5, stroke_linecap="round", fill="none")
    body_shade(svg, cuff_d, g.EGG_CX - 80, cuff_top - 10, 260, cuff_wool, 0.3)
    svg.path(cuff_d, fill="none", stroke=c.outline(cuff_wool), stroke_width=c.OUTLINE, stroke_linejoin="round")
    highlight(svg, g.EGG_CX - 120, 96, 10, 24, -40, 0.45)
    # The pompom.
    soft_body(svg, _puff(g.EGG_CX, 36, 30, 22, 0.05), pom, width=5)
    return svg.text()


def hat_pictures():
    return {
        "Decorations/party_hat": party_hat(),
        "Decorations/top_hat": top_hat(),
        "Decorations/golden_crown": golden_crown(),
        "Decorations/knitted_beanie": knitted_beanie(),
    }
