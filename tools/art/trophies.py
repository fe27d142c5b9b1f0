# The trophy shelf (960 x 120) and a trophy for each completed egg (160 x 200): a gold egg cup
# holding a little copy of that egg, on a plinth in the egg's own pastel.

import eggs
import egg_faces
import geometry as g
import palette as c
from picture import Picture, twinkle
from shading import body_shade, highlight, soft_ellipse_shadow, soft_rect_shadow
from svg import num, poly_d

# Each trophy's plinth colour, in egg order (the sunset egg takes its middle pink).
PLINTHS = [c.PINK, c.MINT, c.BUTTER, c.SKY, c.LILAC, c.CREAM, "#ffcfd9", c.ROBIN, c.AQUA, c.PEACH, c.PISTACHIO]
EGG_SCALE = 0.2  # the little egg against the egg picture


def _cup(svg, cx, top, bottom, half):
    """The gold bowl the egg sits in, its two handles and its stem."""
    for side in (-1, 1):
        handle = (f"M{num(cx + side * (half - 4))} {num(top + 6)}"
                  f"C{num(cx + side * (half + 22))} {num(top + 2)} {num(cx + side * (half + 22))} {num(bottom - 6)} "
                  f"{num(cx + side * (half - 10))} {num(bottom - 8)}")
        svg.path(handle, fill="none", stroke=c.GOLD_DARK, stroke_width=11, stroke_linecap="round")
        svg.path(handle, fill="none", stroke=c.GOLD, stroke_width=5, stroke_linecap="round")
    bowl = (f"M{num(cx - half)} {num(top)}H{num(cx + half)}"
            f"C{num(cx + half)} {num(bottom - 4)} {num(cx + 16)} {num(bottom)} {num(cx)} {num(bottom)}"
            f"C{num(cx - 16)} {num(bottom)} {num(cx - half)} {num(bottom - 4)} {num(cx - half)} {num(top)}Z")
    paint = svg.linear([(0.0, c.GOLD_LIGHT), (0.4, c.GOLD), (1.0, c.GOLD_RIM)], cx - half, top, cx + half, bottom)
    svg.path(bowl, fill=paint)
    body_shade(svg, bowl, cx - half * 0.4, top + 4, half * 1.4, c.GOLD, 0.3)
    svg.path(bowl, fill="none", stroke=c.GOLD_DARK, stroke_width=4, stroke_linejoin="round")
    svg.add("rect", x=cx - half - 3, y=top - 3, width=2 * half + 6, height=8, rx=4, fill=c.GOLD_LIGHT,
            stroke=c.GOLD_DARK, stroke_width=3.5)
    highlight(svg, cx - half * 0.55, top + (bottom - top) * 0.4, 3, 7, 20, 0.75)
    emblem = g.star(cx, top + (bottom - top) * 0.48, 9, 4.2, 5)
    svg.path(poly_d(emblem), fill="#ffffff", stroke=c.GOLD_RIM, stroke_width=2, stroke_linejoin="round")


def trophy(index):
    svg = Picture(160, 200)
    plinth = PLINTHS[index]
    cx = 80
    soft_ellipse_shadow(svg, cx, 190, 54, 6, opacity=0.16, layers=5, spread=0.3)
    # The plinth in the egg's colour, a gold plate on its front.
    svg.add("rect", x=cx - 50, y=160, width=100, height=30, rx=8, fill=plinth, stroke=c.outline(plinth),
            stroke_width=4)
    svg.add("rect", x=cx - 44, y=163, width=88, height=7, rx=3.5, fill="#ffffff", opacity=0.5)
    svg.add("rect", x=cx - 22, y=172, width=44, height=11, rx=3, fill=c.GOLD, stroke=c.GOLD_DARK, stroke_width=2.5)
    # The stem and foot.
    stem = f"M{num(cx - 9)} 132H{num(cx + 9)}L{num(cx + 13)} 152H{num(cx - 13)}Z"
    svg.path(stem, fill=c.GOLD_RIM, stroke=c.GOLD_DARK, stroke_width=3.5, stroke_linejoin="round")
    svg.add("rect", x=cx - 30, y=150, width=60, height=12, rx=6, fill=c.GOLD, stroke=c.GOLD_DARK, stroke_width=3.5)
    # The egg, its lower part hidden in the cup.
    egg_cy = 74
    k = EGG_SCALE
    place = (f"translate({num(cx)} {num(egg_cy)}) scale({num(k)}) "
             f"translate({num(-g.EGG_CX)} {num(-g.EGG_CY)})")
    svg.embed(eggs.EGGS[index](), place)
    svg.embed(egg_faces.face_normal(), place)
    _cup(svg, cx, 100, 136, 38)
    twinkle(svg, 132, 34, 11, "#ffffff", c.GOLD_RIM)
    twinkle(svg, 24, 70, 7, "#ffffff", c.GOLD_RIM)
    return svg.text()


def trophy_shelf():
    svg = Picture(960, 120)
    wood, edge = "#f0cfa8", "#e2b586"
    soft_rect_shadow(svg, 24, 40, 912, 36, 14, opacity=0.10, layers=6, grow=2.0, dy=10)
    # Brackets under the plank.
    for x in (150, 810):
        bracket = f"M{x - 12} 72H{x + 12}V84Q{x + 12} 106 {x - 4} 112H{x - 12}Z"
        svg.path(bracket, fill=edge, stroke=c.outline(edge), stroke_width=4, stroke_linejoin="round")
        svg.add("circle", cx=x, cy=84, r=3.5, fill=c.outline(edge))
    # The plank: a light top, a front face with a little grain.
    svg.add("rect", x=20, y=44, width=920, height=34, rx=12, fill=edge, stroke=c.outline(edge), stroke_width=4)
    top = svg.linear([(0.0, c.lighter(wood, 0.35)), (1.0, wood)], 0, 30, 0, 50)
    svg.add("rect", x=20, y=30, width=920, height=24, rx=12, fill=top, stroke=c.outline(edge), stroke_width=4)
    for x0, y, w in [(90, 62, 120), (330, 66, 160), (600, 60, 110), (760, 67, 130)]:
        svg.path(f"M{x0} {y}Q{x0 + w / 2} {y - 4} {x0 + w} {y}", fill="none", stroke=c.darker(edge, 0.12, 1.0),
                 stroke_width=3, stroke_linecap="round", opacity=0.7)
    svg.add("rect", x=44, y=35, width=500, height=6, rx=3, fill="#ffffff", opacity=0.55)
    return svg.text()


def trophy_pictures():
    pictures = {f"Decorations/trophy_{i + 1:02d}": trophy(i) for i in range(len(PLINTHS))}
    pictures["Decorations/trophy_shelf"] = trophy_shelf()
    return pictures
