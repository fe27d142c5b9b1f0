# Six more things to wear or set by the egg: a flower crown (a hat), star glasses, a pearl
# necklace, a cupcake and a stack of presents for the free corner at the lower right (where
# the flower pot stands), all 520 x 640 and registered to the egg picture; and a rainbow
# backdrop (1000 x 800) with the egg's floor near y 700 like the other backdrops.

import math

import decor_backdrops as bd
import decor_wear as wear
import geometry as g
import palette as c
from picture import Picture, ball, rounded_corners, soft_body, twinkle
from shading import body_shade, highlight, soft_ellipse_shadow
from svg import num, poly_d, smooth_d

LIFT = "translate(0 -10)"  # props on the floor stand level with the egg's bottom


def _daisy(svg, x, y, r, petal, middle, turn=0.0):
    for k in range(7):
        a = 2 * math.pi * k / 7 + turn
        px, py = x + r * 0.85 * math.cos(a), y + r * 0.85 * math.sin(a)
        svg.add("ellipse", cx=0, cy=0, rx=r * 0.6, ry=r * 0.36, fill=petal, stroke=c.outline(petal),
                stroke_width=3, transform=f"translate({num(px)} {num(py)}) rotate({num(math.degrees(a))})")
    ball(svg, x, y, r * 0.5, middle, width=3, shine=0.6)


def _leaf(svg, x, y, length, angle_deg, base):
    leaf = g.transform([(0, 0), (length * 0.5, -length * 0.24), (length, 0), (length * 0.5, length * 0.24)],
                       x, y, 1.0, angle_deg)
    svg.path(smooth_d(leaf), fill=base, stroke=c.outline(base), stroke_width=3.5, stroke_linejoin="round")


def flower_crown():
    """A ring of flowers round the top of the shell, leaves between them."""
    svg = Picture(g.EGG_W, g.EGG_H)
    leaf = "#8fe2a8"
    flowers = [("#ffffff", -2.0), ("#ffb3c8", -1.0), ("#fff1a8", 0.0), ("#c9b8ff", 1.0), ("#ffffff", 2.0)]
    points = []
    for _, k in flowers:
        x = g.EGG_CX + k * 62
        y = 150 - 34 * math.cos(k / 2.0 * 0.9) + 6 * k * k
        points.append((x, y))
    vine = smooth_d([(g.EGG_CX - 170, 214)] + points + [(g.EGG_CX + 170, 214)], closed=False)
    svg.path(vine, fill="none", stroke=c.outline(leaf), stroke_width=10, stroke_linecap="round")
    svg.path(vine, fill="none", stroke="#6cc28a", stroke_width=6, stroke_linecap="round")
    for i in range(len(points) - 1):
        mx, my = (points[i][0] + points[i + 1][0]) / 2, (points[i][1] + points[i + 1][1]) / 2
        _leaf(svg, mx - 4, my + 4, 34, -150 if i % 2 else -30, leaf)
    for (petal, k), (x, y) in zip(flowers, points):
        _daisy(svg, x, y, 26 if k == 0 else 22, petal, c.YOLK if petal != "#fff1a8" else "#ffa64d", k * 0.3)
    twinkle(svg, g.EGG_CX + 150, 92, 12, "#ffffff", c.outline(c.SKY))
    return svg.text()


def star_glasses():
    svg = Picture(g.EGG_W, g.EGG_H)
    frame = "#ffb020"
    wear._temples(svg, wear.EYE_Y - 20, 176, c.darker(frame, 0.15, 1.0), 8)
    for side in (-1, 1):
        cx = g.EGG_CX + side * (wear.EYE_DX + 6)
        star = g.star(cx, wear.EYE_Y + 2, 64, 32, 5)
        d = smooth_d(rounded_corners(star, 6))
        glass = svg.linear([(0.0, "#b8f0ff", 0.85), (1.0, "#7fc8ff", 0.85)], 0, wear.EYE_Y - 60, 0, wear.EYE_Y + 60)
        svg.path(d, fill=glass, stroke=frame, stroke_width=10, stroke_linejoin="round")
        svg.path(d, fill="none", stroke=c.GOLD_DARK, stroke_width=2.5, stroke_linejoin="round", opacity=0.6)
        highlight(svg, cx - 18, wear.EYE_Y - 14, 6, 12, -35, 0.8)
    svg.path(wear._bridge(18, wear.EYE_Y - 16, 12), fill="none", stroke=frame, stroke_width=9, stroke_linecap="round")
    twinkle(svg, g.EGG_CX + 176, wear.EYE_Y - 70, 13, "#ffffff", c.GOLD_RIM)
    twinkle(svg, g.EGG_CX - 180, wear.EYE_Y + 50, 9, "#ffffff", c.GOLD_RIM)
    return svg.text()


def pearl_necklace():
    """A string of pearls round the lower shell with a pink heart pendant."""
    svg = Picture(g.EGG_W, g.EGG_H)
    edge = wear._neck_edge(24)
    shell = wear._around(0)
    y0 = wear.NECK_Y - 26
    pearls = []
    x = 44.0
    while x < 480:
        p = (x, edge(x, y0))
        if g.inside_convex(p, shell, 12):
            pearls.append(p)
        x += 26
    for px, py in pearls:
        svg.add("circle", cx=px, cy=py + 3, r=12, fill=c.SHADOW, opacity=0.08)
    for px, py in pearls:
        paint = svg.radial([(0.0, "#ffffff"), (0.7, "#f4eefc"), (1.0, "#d8cfe6")], px - 4, py - 4, 14)
        svg.add("circle", cx=px, cy=py, r=11, fill=paint, stroke="#b8aecb", stroke_width=2.5)
        svg.add("circle", cx=px - 4, cy=py - 4, r=3, fill="#ffffff", opacity=0.9)
    # The pendant hangs from the middle pearl.
    mx, my = g.EGG_CX, edge(g.EGG_CX, y0)
    svg.path(f"M{num(mx)} {num(my + 10)}L{num(mx)} {num(my + 26)}", stroke="#b8aecb", stroke_width=3)
    d = g.heart_d(mx, my + 52, 56)
    svg.path(d, fill=c.HEART_LIGHT, stroke=c.HEART_DARK, stroke_width=4, stroke_linejoin="round")
    body_shade(svg, d, mx - 10, my + 40, 40, c.HEART_LIGHT, 0.3)
    highlight(svg, mx - 10, my + 42, 4, 8, -30, 0.8)
    return svg.text()


def cupcake():
    svg = Picture(g.EGG_W, g.EGG_H)
    with svg.group(transform=LIFT):
        cx = 446
        soft_ellipse_shadow(svg, cx, 630, 52, 7, opacity=0.14, layers=5, spread=0.3)
        wrapper = "#7fc8ff"
        cup = [(cx - 50, 560), (cx + 50, 560), (cx + 38, 634), (cx - 38, 634)]
        d = smooth_d(rounded_corners(cup, 6))
        svg.path(d, fill=wrapper)
        for k in range(-3, 4):
            x = cx + k * 13
            svg.path(f"M{num(x)} 564L{num(x * 0.85 + cx * 0.15)} 630", stroke=c.darker(wrapper, 0.18, 1.0),
                     stroke_width=3, stroke_linecap="round")
        body_shade(svg, d, cx - 20, 570, 90, wrapper, 0.3)
        svg.path(d, fill="none", stroke=c.outline(wrapper), stroke_width=5, stroke_linejoin="round")
        # Three swirls of pink frosting, smaller to the top, and a cherry.
        frosting = "#ffb3c8"
        for w, y in ((58, 548), (46, 518), (30, 492)):
            blob = [(cx - w, y + 14), (cx - w * 0.8, y - 10), (cx, y - 22), (cx + w * 0.8, y - 10), (cx + w, y + 14),
                    (cx, y + 22)]
            soft_body(svg, blob, frosting, width=4, shine=False)
        for x, y, col in ((cx - 26, 540, "#7fc8ff"), (cx + 20, 530, c.YOLK), (cx - 6, 512, "#8fe2a8"),
                          (cx + 30, 552, "#c9b8ff"), (cx - 18, 500, c.YOLK)):
            svg.add("rect", x=x - 7, y=y - 2.5, width=14, height=5, rx=2.5, fill=col,
                    transform=f"rotate({num((x * 7) % 60 - 30)} {num(x)} {num(y)})")
        ball(svg, cx + 4, 462, 13, c.HEART, width=4, shine=0.7)
        svg.path(f"M{num(cx + 6)} 450Q{num(cx + 10)} 432 {num(cx + 22)} 428", fill="none", stroke="#6cc28a",
                 stroke_width=4, stroke_linecap="round")
        highlight(svg, cx - 30, 528, 6, 12, -50, 0.5)
    return svg.text()


def _present(svg, x, y, w, h, paper, ribbon):
    body = g.rounded_rect(x, y, w, h, 8)
    d = poly_d(body)
    svg.path(d, fill=paper, stroke=c.outline(paper), stroke_width=5, stroke_linejoin="round")
    body_shade(svg, d, x + w * 0.3, y + h * 0.3, max(w, h), paper, 0.28)
    svg.add("rect", x=x + w / 2 - 7, y=y, width=14, height=h, fill=ribbon)
    svg.add("rect", x=x, y=y + h * 0.35, width=w, height=12, fill=ribbon)
    svg.path(d, fill="none", stroke=c.outline(paper), stroke_width=5, stroke_linejoin="round")


def gift_stack():
    svg = Picture(g.EGG_W, g.EGG_H)
    with svg.group(transform=LIFT):
        soft_ellipse_shadow(svg, 446, 632, 64, 8, opacity=0.14, layers=5, spread=0.3)
        _present(svg, 386, 566, 120, 68, "#ff8fb8", "#ffffff")
        _present(svg, 404, 504, 84, 62, c.MINT_BUTTON, c.GOLD)
        cx = 446
        for side in (-1, 1):
            loop = (f"M{cx} 502C{num(cx + side * 18)} 474 {num(cx + side * 48)} 476 {num(cx + side * 40)} 494"
                    f"C{num(cx + side * 34)} 506 {num(cx + side * 16)} 506 {cx} 502Z")
            svg.path(loop, fill=c.GOLD, stroke=c.outline(c.GOLD), stroke_width=4, stroke_linejoin="round")
        svg.add("circle", cx=cx, cy=500, r=8, fill=c.GOLD_RIM, stroke=c.outline(c.GOLD), stroke_width=4)
        twinkle(svg, 498, 484, 11, "#ffffff", c.GOLD_RIM)
    return svg.text()


def backdrop_rainbow():
    svg = Picture(bd.W, bd.H)
    sky = svg.linear([(0.0, "#bfe6ff"), (0.7, "#e8f6ff"), (1.0, "#fffbe8")], 0, 0, 0, 640)
    svg.add("rect", x=0, y=0, width=bd.W, height=bd.H, rx=bd.RADIUS, fill=sky)
    # The rainbow's bands as thick arcs over the egg, their feet hidden behind the hills.
    cx, cy = 500, 700
    for i, band in enumerate(("#ff8a9a", "#ffb877", "#ffe27a", "#9fe6a8", "#8fd0ff", "#c9b8ff")):
        r = 430 - i * 30
        svg.path(f"M{num(cx - r)} {num(cy)}A{num(r)} {num(r)} 0 0 1 {num(cx + r)} {num(cy)}", fill="none",
                 stroke=band, stroke_width=31, opacity=0.85)
    for x, y, s in [(150, 150, 44), (850, 130, 40), (90, 520, 34), (910, 500, 36), (700, 300, 24)]:
        bd._cloud(svg, x, y, s, opacity=0.95)
    bd._hill(svg, 640, 70, 0.4, "#bdeccb", 0.9)
    bd._hill(svg, 672, 46, 2.2, "#a6e3b8", 1.3)
    grass = svg.linear([(0.0, "#c9f0c6"), (1.0, "#a8e0a8")], 0, 680, 0, bd.H)
    bd._clipped(svg, [(x, bd.FLOOR_Y - 14 + 10 * math.sin(x / 140.0)) for x in range(-20, bd.W + 40, 20)] +
                [(bd.W + 20, bd.H + 20), (-20, bd.H + 20)], fill=grass)
    for x, y, s in [(260, 90, 12), (760, 220, 10), (420, 40, 9), (600, 70, 11)]:
        twinkle(svg, x, y, s, "#ffffff", opacity=0.9)
    return svg.text()


def extra_pictures():
    return {
        "Decorations/flower_crown": flower_crown(),
        "Decorations/star_glasses": star_glasses(),
        "Decorations/pearl_necklace": pearl_necklace(),
        "Decorations/cupcake": cupcake(),
        "Decorations/gift_stack": gift_stack(),
        "Decorations/backdrop_rainbow": backdrop_rainbow(),
    }
