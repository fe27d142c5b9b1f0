# The little scenes on the arcade's app icons, one per game of the maker's catalogue. Each
# draws into a 256 x 256 tile through `tile`, which keeps big shapes inside the rounded square.

import math

import eggs
import egg_faces
import geometry as g
import palette as c
from picture import ball, cheeks, eye, soft_body, twinkle
from shading import highlight, soft_ellipse_shadow
from svg import num, poly_d, smooth_d


def _sky(svg, tile, top, bottom):
    tile.fill(svg.linear([(0.0, top), (1.0, bottom)], 0, 0, 0, 256))


def _cloud(svg, x, y, s, opacity=0.95):
    for dx, dy, r in [(-0.9, 0.1, 0.5), (-0.35, -0.25, 0.65), (0.3, -0.3, 0.7), (0.85, 0.05, 0.5)]:
        svg.add("circle", cx=x + dx * s, cy=y + dy * s, r=r * s, fill="#ffffff", opacity=opacity)
    svg.add("rect", x=x - 1.1 * s, y=y - 0.05 * s, width=2.3 * s, height=0.6 * s, rx=0.3 * s, fill="#ffffff",
            opacity=opacity)


def _oval(cx, cy, rx, ry, count):
    return [(cx + rx * math.cos(a), cy + ry * math.sin(a)) for a in (2 * math.pi * i / count for i in range(count))]


def pellowmere(svg, tile):
    _sky(svg, tile, "#ffe0ec", "#e6d4ff")
    dots = [(44, 60, 6, "#ffffff"), (210, 70, 5, c.SUN), (52, 196, 5, "#8fd6ff"), (206, 200, 6, "#ffffff")]
    for x, y, r, color in dots:
        svg.add("circle", cx=x, cy=y, r=r, fill=color)
    soft_ellipse_shadow(svg, 128, 214, 62, 9, opacity=0.14, layers=5, spread=0.3)
    place = f"translate(128 132) scale(0.29) translate({-g.EGG_CX} {-g.EGG_CY})"
    svg.embed(eggs.EGGS[0](), place)
    svg.embed(egg_faces.face_normal(), place)
    svg.path(g.heart_d(196, 190, 52), fill=c.HEART, stroke=c.HEART_DARK, stroke_width=5, stroke_linejoin="round")
    highlight(svg, 186, 180, 4, 7, -40, 0.7)
    twinkle(svg, 64, 96, 14, "#ffffff", c.outline(c.PINK))


def puddle_hop(svg, tile):
    _sky(svg, tile, "#bfe6ff", "#e8f6ff")
    for x, y in [(40, 40), (90, 70), (200, 46), (226, 110), (30, 120), (160, 30)]:
        svg.path(f"M{x} {y}q4 8 0 11q-4 -3 0 -11Z", fill="#6cb8ff", stroke="#6cb8ff", stroke_width=3,
                 stroke_linejoin="round")
    tile.shape([(x, 196 + 8 * math.sin(x / 40.0)) for x in range(-10, 270, 20)] + [(270, 270), (-10, 270)],
               fill="#a8e6a0")
    svg.add("ellipse", cx=128, cy=214, rx=84, ry=20, fill="#6cb8ff", stroke=c.outline("#6cb8ff"), stroke_width=4)
    for rx in (30, 54):
        svg.add("ellipse", cx=128, cy=214, rx=rx, ry=rx * 0.24, fill="none", stroke="#ffffff", stroke_width=3,
                opacity=0.7)
    # The frog mid-hop, with motion arcs below it.
    for k in (0, 1):
        svg.path(f"M{96 + k * 14} {176 - k * 8}q10 -14 26 -18", fill="none", stroke="#ffffff", stroke_width=5,
                 stroke_linecap="round", opacity=0.8)
    frog = "#7fd67a"
    for side in (-1, 1):
        leg = g.transform(g.circle(0, 0, 1.0, 18), 142 + side * 34, 150, 1.0, side * 40, sx=10, sy=22)
        svg.path(smooth_d(leg), fill=frog, stroke=c.outline(frog), stroke_width=4)
        ball(svg, 142 + side * 22, 86, 17, frog, width=5, shine=0)
    body = [(142 + 46 * math.cos(a), 118 + 38 * math.sin(a)) for a in (2 * math.pi * i / 28 for i in range(28))]
    soft_body(svg, body, frog, width=5)
    for side in (-1, 1):
        eye(svg, 142 + side * 22, 86, 7, 9)
    cheeks(svg, 142, 126, 30, 9, 5, 0.6)
    svg.path("M128 124Q142 138 156 124", fill="none", stroke=c.INK, stroke_width=4.5, stroke_linecap="round")


def stacky_snacks(svg, tile):
    _sky(svg, tile, "#fff1d6", "#ffd9c4")
    soft_ellipse_shadow(svg, 128, 222, 82, 10, opacity=0.14, layers=5, spread=0.3)
    svg.add("ellipse", cx=128, cy=210, rx=86, ry=18, fill="#ffffff", stroke="#b8c0cf", stroke_width=5)
    cake = "#f4b870"
    for k, y in enumerate((190, 164, 138, 112)):
        layer = _oval(128, y, 70 - k * 3, 16, 28)
        soft_body(svg, layer, cake, width=5, shine=False)
        svg.add("ellipse", cx=128, cy=y - 6, rx=58 - k * 3, ry=7, fill="#ffd29a", opacity=0.8)
    syrup = ("M74 104Q128 84 182 104L180 118Q172 126 168 114Q156 126 150 114Q132 132 120 114Q104 128 96 114"
             "Q84 128 76 116Z")
    svg.path(syrup, fill="#c9793a", stroke=c.outline("#c9793a"), stroke_width=4, stroke_linejoin="round")
    butter = "#fff1a8"
    svg.add("rect", x=112, y=90, width=30, height=16, rx=4, fill=butter, stroke=c.outline(butter), stroke_width=3.5)
    ball(svg, 144, 72, 15, c.HEART, width=4.5, shine=0.7)
    svg.path("M146 58Q150 42 162 38", fill="none", stroke="#6cc28a", stroke_width=5, stroke_linecap="round")
    for side in (-1, 1):
        eye(svg, 128 + side * 20, 162, 6, 8)
    svg.path("M120 172Q128 180 136 172", fill="none", stroke=c.INK, stroke_width=4, stroke_linecap="round")
    cheeks(svg, 128, 172, 34, 8, 4.5, 0.6)


def moon_moth(svg, tile):
    _sky(svg, tile, "#2e2a6b", "#6a5fc8")
    for x, y, r in [(40, 50, 2.5), (70, 200, 2), (210, 180, 2.5), (226, 60, 2), (30, 150, 2), (120, 30, 2)]:
        svg.add("circle", cx=x, cy=y, r=r, fill="#ffffff")
    halo = svg.radial([(0.0, "#fff3b0", 0.5), (1.0, "#fff3b0", 0.0)], 128, 118, 110)
    svg.add("circle", cx=128, cy=118, r=110, fill=halo)
    svg.add("circle", cx=128, cy=118, r=72, fill="#fff1a8", stroke=c.GOLD_RIM, stroke_width=5)
    for x, y, r in [(100, 92, 10), (156, 150, 8), (150, 96, 6)]:
        svg.add("circle", cx=x, cy=y, r=r, fill="#ffe27a")
    wing, spot = "#c9b8ff", "#ff9fd0"
    for side in (-1, 1):
        upper = g.transform(g.circle(0, 0, 1.0, 24), 128 + side * 40, 146, 1.0, side * -25, sx=38, sy=30)
        lower = g.transform(g.circle(0, 0, 1.0, 24), 128 + side * 30, 184, 1.0, side * 30, sx=24, sy=20)
        for shape in (lower, upper):
            soft_body(svg, shape, wing, width=5, shine=False)
        svg.add("circle", cx=128 + side * 44, cy=144, r=10, fill=spot, stroke=c.outline(spot), stroke_width=3)
        svg.path(f"M{128 + side * 6} 124Q{128 + side * 16} 96 {128 + side * 30} 94", fill="none",
                 stroke="#fff6ea", stroke_width=4, stroke_linecap="round")
        svg.add("circle", cx=128 + side * 30, cy=94, r=5, fill="#fff6ea")
    body = [(128 + 18 * math.cos(a), 158 + 34 * math.sin(a)) for a in (2 * math.pi * i / 24 for i in range(24))]
    soft_body(svg, body, "#fff6ea", width=5)
    for side in (-1, 1):
        eye(svg, 128 + side * 8, 146, 4.5, 6)
    cheeks(svg, 128, 156, 12, 4.5, 2.5, 0.7)


def tiny_harbour(svg, tile):
    _sky(svg, tile, "#bfe6ff", "#fff6ea")
    _cloud(svg, 70, 58, 26)
    tile.shape([(0, 170), (256, 170), (256, 270), (0, 270)], fill="#6cc6e8")
    # The lighthouse on its rock at the right.
    svg.path("M168 178Q196 150 240 172L246 190H164Z", fill="#b8c0cf", stroke="#8d98ad", stroke_width=4,
             stroke_linejoin="round")
    svg.path("M190 168L196 92H218L224 168Z", fill="#ffffff", stroke="#8d98ad", stroke_width=4, stroke_linejoin="round")
    for y0 in (108, 140):
        svg.path(f"M{195 - (y0 - 92) * 0.08} {y0}H{219 + (y0 - 92) * 0.08}L{220 + (y0 - 92) * 0.1} {y0 + 14}H"
                 f"{194 - (y0 - 92) * 0.1}Z", fill=c.HEART)
    svg.add("rect", x=192, y=74, width=30, height=20, rx=4, fill=c.SUN, stroke=c.GOLD_RIM, stroke_width=4)
    svg.path("M188 74L207 56L226 74Z", fill=c.HEART, stroke=c.HEART_DARK, stroke_width=4, stroke_linejoin="round")
    for side in (-1, 1):
        beam = [(207 + side * 14, 84), (207 + side * 52, 70), (207 + side * 52, 98)]
        svg.path(poly_d(beam), fill=c.SUN, opacity=0.45)
    # The boat.
    svg.path("M104 64V160", stroke="#8d6e5a", stroke_width=6, stroke_linecap="round", fill="none")
    svg.path("M108 70Q150 110 144 150H108Z", fill="#ffffff", stroke="#8d98ad", stroke_width=4, stroke_linejoin="round")
    svg.path("M100 80Q70 120 78 150H100Z", fill="#ffd9c4", stroke=c.outline("#ffd9c4"), stroke_width=4,
             stroke_linejoin="round")
    svg.path("M104 64L126 70L104 78Z", fill=c.HEART)
    hull = "M50 160H164Q156 196 120 198H86Q58 196 50 160Z"
    svg.path(hull, fill=c.VIDEO_BUTTON, stroke=c.outline(c.VIDEO_BUTTON), stroke_width=5, stroke_linejoin="round")
    svg.add("rect", x=58, y=164, width=98, height=8, rx=4, fill="#ffffff", opacity=0.6)
    for x in (82, 108, 134):
        svg.add("circle", cx=x, cy=182, r=6, fill="#ffffff", stroke=c.outline(c.VIDEO_BUTTON), stroke_width=3)
    for k in range(3):
        y = 212 + k * 14
        x0 = 16 + k * 8 + (4 if k == 2 else 0)
        d = "".join(f"Q{x + 10} {y - 7} {x + 20} {y}" for x in range(x0, 236 - k * 6 - 20, 20))
        svg.path(f"M{x0} {y}{d}", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.8)
    svg.path("M150 40q8 -8 16 0q8 -8 16 0", fill="none", stroke="#4b5263", stroke_width=4, stroke_linecap="round")


def kite_keeper(svg, tile):
    _sky(svg, tile, "#8fd0ff", "#dff2ff")
    _cloud(svg, 190, 196, 30)
    _cloud(svg, 56, 70, 20, 0.8)
    # The string, the tail with its bows, then the kite.
    svg.path("M130 132Q100 196 30 250", fill="none", stroke="#4b5263", stroke_width=3, stroke_linecap="round")
    tail = g.cubic((128, 140), (150, 170), (176, 150), (196, 196), 10)
    svg.path(poly_d([(128, 140)] + tail, closed=False), fill="none", stroke="#4b5263", stroke_width=3,
             stroke_linecap="round")
    for (x, y), color in zip(tail[2::3], ["#ffe27a", "#8fe2bf", "#ff8fb8"]):
        for side in (-1, 1):
            svg.path(poly_d([(x, y), (x + side * 14, y - 8), (x + side * 14, y + 8)]), fill=color,
                     stroke=c.outline(color), stroke_width=3, stroke_linejoin="round")
    kite = [(128, 30), (184, 84), (128, 140), (72, 84)]
    quarters = [([(128, 30), (184, 84), (128, 84)], "#ff8fb8"), ([(184, 84), (128, 140), (128, 84)], "#ffe27a"),
                ([(128, 140), (72, 84), (128, 84)], "#8fd6ff"), ([(72, 84), (128, 30), (128, 84)], "#b9a8ff")]
    for shape, color in quarters:
        svg.path(poly_d(shape), fill=color)
    svg.path(poly_d(kite), fill="none", stroke="#4b5263", stroke_width=5, stroke_linejoin="round")
    svg.path("M128 30V140M72 84H184", stroke="#4b5263", stroke_width=3, fill="none")
    for side in (-1, 1):
        eye(svg, 128 + side * 16, 80, 6, 8)
    cheeks(svg, 128, 96, 26, 7, 4, 0.6)
    svg.path("M120 96Q128 104 136 96", fill="none", stroke=c.INK, stroke_width=4, stroke_linecap="round")


def bubble_bakery(svg, tile):
    _sky(svg, tile, "#ffe0ec", "#ffd9c4")
    for x, y, r in [(52, 60, 18), (200, 48, 12), (214, 124, 20), (40, 150, 11), (88, 30, 8)]:
        svg.add("circle", cx=x, cy=y, r=r, fill="#ffffff", opacity=0.35, stroke="#ffffff", stroke_width=3)
        svg.add("circle", cx=x - r * 0.35, cy=y - r * 0.35, r=r * 0.22, fill="#ffffff")
    soft_ellipse_shadow(svg, 128, 222, 60, 8, opacity=0.14, layers=5, spread=0.3)
    wrapper = "M76 148H180L166 216H90Z"
    svg.path(wrapper, fill="#8fd6ff", stroke=c.outline("#8fd6ff"), stroke_width=5, stroke_linejoin="round")
    for x in (98, 118, 138, 158):
        svg.path(f"M{x} 152L{x - 2 + (x - 128) * 0.12} 212", stroke="#ffffff", stroke_width=5, opacity=0.6, fill="none",
                 stroke_linecap="round")
    cream = "#fff6ea"
    for dy, w in [(0, 58), (-24, 44), (-46, 28)]:
        layer = _oval(128, 140 + dy, w, 18, 24)
        soft_body(svg, layer, cream, width=5, shine=False)
    svg.path("M116 74Q128 58 134 72", fill="none", stroke=c.outline(cream), stroke_width=5, stroke_linecap="round")
    for x, y, color in [(96, 136, "#ff8fb1"), (150, 118, "#8fe2bf"), (112, 110, "#ffe27a"), (160, 142, "#b9a8ff")]:
        svg.add("rect", x=-6, y=-2.5, width=12, height=5, rx=2.5, fill=color,
                transform=f"translate({x} {y}) rotate({(x * 7) % 180})")
    ball(svg, 140, 66, 13, c.HEART, width=4.5, shine=0.7)
    for side in (-1, 1):
        eye(svg, 128 + side * 18, 178, 6, 8)
    svg.path("M120 190Q128 198 136 190", fill="none", stroke=c.INK, stroke_width=4, stroke_linecap="round")
    cheeks(svg, 128, 192, 30, 7, 4, 0.6)


def snail_mail(svg, tile):
    _sky(svg, tile, "#dff7d0", "#bfeab0")
    for x, y in [(40, 60), (216, 52), (200, 140)]:
        twinkle(svg, x, y, 9, "#ffffff")
    tile.shape([(x, 206 + 6 * math.sin(x / 30.0)) for x in range(-10, 270, 20)] + [(270, 270), (-10, 270)],
               fill="#8fd67a")
    soft_ellipse_shadow(svg, 128, 212, 90, 8, opacity=0.14, layers=5, spread=0.3)
    body = "#ffd9a8"
    foot = "M40 206Q36 182 64 180H196Q214 180 222 160Q232 150 236 166Q236 206 196 208Z"
    svg.path(foot, fill=body, stroke=c.outline(body), stroke_width=5, stroke_linejoin="round")
    for side in (-1, 1):
        svg.path(f"M{214 + side * 6} 162L{214 + side * 14} 134", stroke=c.outline(body), stroke_width=4,
                 stroke_linecap="round", fill="none")
        svg.add("circle", cx=214 + side * 14, cy=132, r=5, fill=body, stroke=c.outline(body), stroke_width=3)
    shell = "#ff9fb8"
    ball(svg, 112, 140, 58, shell, width=5)
    d = ""
    for i in range(41):
        t = i / 40
        a = t * 2.4 * 2 * math.pi
        rr = 4 + 42 * t
        d += ("M" if i == 0 else "L") + f"{num(112 + rr * math.cos(a))} {num(140 + rr * math.sin(a))}"
    svg.path(d, fill="none", stroke=c.outline(shell), stroke_width=4, stroke_linecap="round", opacity=0.8)
    # The letter it carries, sealed with a heart.
    svg.add("rect", x=82, y=66, width=62, height=42, rx=6, fill="#ffffff", stroke="#8d98ad", stroke_width=4,
            transform="rotate(-10 113 87)")
    svg.path("M84 70L113 92L142 70", fill="none", stroke="#8d98ad", stroke_width=4, stroke_linejoin="round",
             transform="rotate(-10 113 87)")
    svg.path(g.heart_d(113, 92, 18), fill=c.HEART, transform="rotate(-10 113 87)")
    eye(svg, 210, 178, 5, 6.5)
    svg.path("M214 192Q220 196 226 190", fill="none", stroke=c.INK, stroke_width=3.5, stroke_linecap="round")
    svg.add("ellipse", cx=200, cy=190, rx=6, ry=3.5, fill=c.BLUSH, opacity=0.6)


SCENES = {
    "Pellowmere": pellowmere,
    "PuddleHop": puddle_hop,
    "StackySnacks": stacky_snacks,
    "MoonMoth": moon_moth,
    "TinyHarbour": tiny_harbour,
    "KiteKeeper": kite_keeper,
    "BubbleBakery": bubble_bakery,
    "SnailMail": snail_mail,
}
