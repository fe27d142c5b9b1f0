# The three backdrops (1000 x 800, shown behind the egg, whose middle falls on the picture's
# middle): a soft scene with its floor near y 700, where the egg stands, and the middle kept
# calm so the egg and its face read over it.

import math
import random

import geometry as g
import palette as c
from picture import Picture, twinkle
from svg import num, poly_d

W, H = 1000, 800
RADIUS = 24
FRAME = g.rounded_rect(0, 0, W, H, RADIUS, 8)
FLOOR_Y = 700  # where the egg's bottom rests


def _clipped(svg, points, **attrs):
    inside = g.clip_convex(points, FRAME)
    if len(inside) >= 3:
        svg.path(poly_d(inside), **attrs)


def _hill(svg, y, height, phase, fill, period=1.0, opacity=None):
    """A rolling hill line across the picture at height `y`, filled down to the bottom."""
    pts = [(x, y - height * (0.5 + 0.5 * math.sin(phase + x / W * math.pi * 2 * period)))
           for x in range(-20, W + 40, 20)]
    _clipped(svg, pts + [(W + 20, H + 20), (-20, H + 20)], fill=fill, opacity=opacity)


def _cloud(svg, x, y, s, fill="#ffffff", opacity=0.85):
    lobes = [(-1.0, 0.15, 0.55), (-0.45, -0.25, 0.72), (0.25, -0.35, 0.8), (0.9, 0.05, 0.6)]
    for dx, dy, r in lobes:
        svg.add("circle", cx=x + dx * s, cy=y + dy * s, r=r * s, fill=fill, opacity=opacity)
    svg.add("rect", x=x - 1.2 * s, y=y - 0.1 * s, width=2.5 * s, height=0.75 * s, rx=0.37 * s, fill=fill,
            opacity=opacity)


def backdrop_sunset():
    svg = Picture(W, H)
    sky = svg.linear([(0.0, "#d9c8ff"), (0.42, "#ffc8df"), (0.66, "#ffd9bd"), (0.8, "#fff0ad")], 0, 0, 0, 620)
    svg.add("rect", x=0, y=0, width=W, height=H, rx=RADIUS, fill=sky)
    sx, sy, sr = 790, 540, 130
    glow = svg.radial([(0.0, "#fff6c8", 0.9), (0.5, "#ffe9a8", 0.45), (1.0, "#ffe9a8", 0.0)], sx, sy, 340)
    _clipped(svg, g.circle(sx, sy, 340, 64), fill=glow)
    # A big low sun, off to the side of the egg, with stripes of sky across its lower half.
    sun = svg.linear([(0.0, "#fff3b0"), (1.0, "#ffb37a")], 0, sy - sr, 0, sy + sr * 0.5)
    svg.add("circle", cx=sx, cy=sy, r=sr, fill=sun)
    for i, y in enumerate((sy - 10, sy + 16, sy + 38, sy + 56)):
        svg.add("rect", x=sx - sr, y=y, width=2 * sr, height=4 + i * 3, fill="#ffd3bf", opacity=0.9)
    for x, y, s in [(190, 150, 46), (760, 110, 38), (900, 270, 26), (120, 330, 30)]:
        _cloud(svg, x, y, s)
    for x, y in [(300, 170), (330, 150), (700, 210)]:
        svg.path(f"M{x - 12} {y}Q{x - 6} {y - 7} {x} {y}Q{x + 6} {y - 7} {x + 12} {y}", fill="none",
                 stroke="#a08cc8", stroke_width=3.5, stroke_linecap="round")
    # Hills in front of the sun and the sandy floor the egg stands on.
    _hill(svg, 610, 120, 0.6, "#d7a8e8", 0.8)
    _hill(svg, 640, 80, 2.6, "#f0a8c8", 1.1, 0.9)
    rng = random.Random(21)
    sand = svg.linear([(0.0, "#ffe6cf"), (1.0, "#ffd3b0")], 0, 680, 0, H)
    _clipped(svg, [(x, FLOOR_Y - 18 + 14 * math.sin(x / 160.0)) for x in range(-20, W + 40, 20)] +
             [(W + 20, H + 20), (-20, H + 20)], fill=sand)
    for _ in range(26):
        x, y = rng.uniform(40, 960), rng.uniform(718, 780)
        if abs(x - 500) > 200:
            svg.add("circle", cx=x, cy=y, r=rng.uniform(2, 4), fill="#f0b890", opacity=0.7)
    for x, y, s in [(160, 240, 14), (860, 190, 11), (420, 90, 9), (640, 64, 12)]:
        twinkle(svg, x, y, s, "#ffffff", opacity=0.9)
    return svg.text()


def _drape(svg, side):
    """A red curtain gathered to one side, its folds as shaded stripes."""
    outer = 0 if side < 0 else W
    pts = []
    for i in range(21):
        t = i / 20
        y = 40 + t * (H - 40)
        # Wide at the top, pulled in at the tie, flaring again at the floor.
        width = 190 - 110 * math.sin(min(1.0, t / 0.7) * math.pi / 2) + (60 * (t - 0.7) / 0.3 if t > 0.7 else 0)
        pts.append((outer - side * width, y))
    shape = [(outer, 0)] + pts + [(outer, H)]
    red = svg.linear([(0.0, "#ff7e97"), (0.5, "#ff5c7a"), (1.0, "#d93b5c")],
                     outer, 0, outer - side * 200, 0)
    _clipped(svg, shape, fill=red)
    for k in range(1, 4):
        line = [(outer + (x - outer) * k / 4.0, y) for x, y in pts]
        svg.path(poly_d(line, closed=False), fill="none", stroke="#c22e50", stroke_width=6, opacity=0.35,
                 stroke_linecap="round")
    svg.path(poly_d(pts, closed=False), fill="none", stroke="#b82a4a", stroke_width=6, stroke_linecap="round")
    tx, ty = pts[14]
    svg.add("ellipse", cx=tx + side * 6, cy=ty, rx=16, ry=10, fill=c.GOLD, stroke=c.GOLD_DARK, stroke_width=4)


def backdrop_stage():
    svg = Picture(W, H)
    wall = svg.linear([(0.0, "#4b3380"), (1.0, "#2d2352")], 0, 0, 0, FLOOR_Y)
    svg.add("rect", x=0, y=0, width=W, height=H, rx=RADIUS, fill=wall)
    for x in range(60, W, 80):
        svg.add("rect", x=x, y=0, width=26, height=FLOOR_Y, fill="#ffffff", opacity=0.03)
    # Spotlight beams from the rig converge on the egg.
    for x0, spread in [(160, 70), (500, 60), (840, 70)]:
        beam = [(x0 - 18, 40), (x0 + 18, 40), (500 + spread * 2.6, FLOOR_Y + 10), (500 - spread * 2.6, FLOOR_Y + 10)]
        paint = svg.linear([(0.0, "#fff6c8", 0.55), (1.0, "#fff6c8", 0.08)], 0, 40, 0, FLOOR_Y)
        _clipped(svg, beam, fill=paint)
    # The wooden stage in perspective, its glow under the egg, footlights along the front.
    floor = svg.linear([(0.0, "#e0a070"), (1.0, "#b87850")], 0, FLOOR_Y - 30, 0, H)
    _clipped(svg, [(0, FLOOR_Y - 30), (W, FLOOR_Y - 30), (W, H), (0, H)], fill=floor)
    for k in range(-6, 7):
        x0, x1 = 500 + k * 70, 500 + k * 150
        svg.path(f"M{x0} {FLOOR_Y - 30}L{x1} {H}", fill="none", stroke="#9c6040", stroke_width=3, opacity=0.5)
    svg.add("rect", x=0, y=FLOOR_Y - 34, width=W, height=8, fill="#f4c08a")
    pool = svg.radial([(0.0, "#fff6c8", 0.7), (1.0, "#fff6c8", 0.0)], 500, FLOOR_Y + 10, 260,
                      transform=f"translate(500 {FLOOR_Y + 10}) scale(1 0.22) translate(-500 {-(FLOOR_Y + 10)})")
    svg.add("ellipse", cx=500, cy=FLOOR_Y + 10, rx=260, ry=58, fill=pool)
    for x in range(70, W, 86):
        svg.add("circle", cx=x, cy=H - 20, r=9, fill=c.SUN, stroke=c.GOLD_RIM, stroke_width=3)
        svg.add("circle", cx=x, cy=H - 20, r=18, fill=c.SUN, opacity=0.25)
    for side in (-1, 1):
        _drape(svg, side)
    # The valance across the top with a scalloped hem and a gold fringe.
    hem = [(x, 70 + 16 * abs(math.sin(x / 125.0 * math.pi))) for x in range(0, W + 1, 10)]
    _clipped(svg, [(0, 0), (W, 0)] + hem[::-1], fill="#ff3b5c")
    svg.path(poly_d(hem, closed=False), fill="none", stroke=c.GOLD, stroke_width=8, stroke_linecap="round")
    for x in range(0, W, 125):
        svg.add("circle", cx=x + 62.5, cy=88, r=7, fill=c.GOLD, stroke=c.GOLD_DARK, stroke_width=3)
    _clipped(svg, [(0, 0), (W, 0), (W, 26), (0, 26)], fill="#d91f45")
    rng = random.Random(5)
    for _ in range(18):
        x, y = rng.uniform(220, 780), rng.uniform(120, 560)
        if abs(x - 500) < 250 and y > 160:
            continue
        svg.add("rect", x=-6, y=-3, width=12, height=6, rx=3,
                fill=rng.choice(["#ff8fb1", "#8fe2bf", c.SUN, "#8fd6ff"]),
                transform=f"translate({num(x)} {num(y)}) rotate({num(rng.uniform(0, 180))})")
    return svg.text()


def _crescent_d(cx, cy, r, cut):
    """A crescent moon: the outer circle's left arc, back along a smaller circle's arc."""
    top, bottom = f"{num(cx + r * 0.3)} {num(cy - r * 0.95)}", f"{num(cx + r * 0.3)} {num(cy + r * 0.95)}"
    return f"M{top}A{r} {r} 0 1 0 {bottom}A{cut} {cut} 0 1 1 {top}Z"


def backdrop_starry():
    svg = Picture(W, H)
    sky = svg.linear([(0.0, "#27245e"), (0.55, "#4b3fa0"), (1.0, "#8f86e8")], 0, 0, 0, FLOOR_Y)
    svg.add("rect", x=0, y=0, width=W, height=H, rx=RADIUS, fill=sky)
    band = svg.radial([(0.0, "#c9a8ff", 0.3), (1.0, "#c9a8ff", 0.0)], 0, 0, 1,
                      transform="translate(520 300) rotate(-24) scale(520 120)")
    svg.add("ellipse", cx=0, cy=0, rx=1, ry=1, fill=band, transform="translate(520 300) rotate(-24) scale(520 120)")
    rng = random.Random(17)
    for _ in range(140):
        x, y = rng.uniform(16, W - 16), rng.uniform(16, 620)
        svg.add("circle", cx=x, cy=y, r=rng.choice([1.4, 1.8, 2.2, 2.8, 3.4]), fill="#ffffff",
                opacity=rng.choice([0.5, 0.7, 0.9]))
    for x, y, s in [(130, 110, 20), (300, 220, 14), (700, 90, 16), (900, 330, 18), (220, 440, 12), (820, 520, 11)]:
        twinkle(svg, x, y, s, "#fff6c8")
    # The moon with its glow, and a shooting star.
    halo = svg.radial([(0.0, "#fff3b0", 0.45), (1.0, "#fff3b0", 0.0)], 830, 150, 150)
    svg.add("circle", cx=830, cy=150, r=150, fill=halo)
    svg.path(_crescent_d(830, 150, 66, 56), fill="#fff1a8", stroke=c.GOLD_RIM, stroke_width=5, stroke_linejoin="round")
    for x, y, r in [(800, 122, 7), (790, 178, 5)]:
        svg.add("circle", cx=x, cy=y, r=r, fill="#ffe27a")
    tail = svg.linear([(0.0, "#ffffff", 0.0), (1.0, "#ffffff", 0.9)], 260, 60, 420, 130)
    svg.path("M250 58L418 124L414 134Z", fill=tail)
    twinkle(svg, 420, 130, 16, "#ffffff")
    # Hills in the dark with fireflies, and the grassy rise the egg stands on.
    _hill(svg, 600, 110, 1.2, "#4a3f99", 0.9)
    _hill(svg, 650, 70, 3.8, "#3b327f", 1.3)
    grass = svg.linear([(0.0, "#5a4fb0"), (1.0, "#332a70")], 0, FLOOR_Y - 30, 0, H)
    _clipped(svg, [(x, FLOOR_Y - 16 - 22 * math.cos((x - 500) / 500.0 * 1.4)) for x in range(-20, W + 40, 20)] +
             [(W + 20, H + 20), (-20, H + 20)], fill=grass)
    for x, y in [(120, 640), (210, 700), (860, 660), (760, 730), (930, 740), (70, 760)]:
        svg.add("circle", cx=x, cy=y, r=11, fill=c.SUN, opacity=0.25)
        svg.add("circle", cx=x, cy=y, r=4, fill="#fff6c8")
    return svg.text()


def backdrop_pictures():
    return {
        "Decorations/backdrop_sunset": backdrop_sunset(),
        "Decorations/backdrop_stage": backdrop_stage(),
        "Decorations/backdrop_starry": backdrop_starry(),
    }
