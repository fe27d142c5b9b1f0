# The twelve egg pictures (520 x 640): a pastel shell, one pattern each, the shared shade,
# highlight and outline. Patterns are clipped to the shell by geometry.

import math
import random

import geometry as g
import palette as c
from shading import body_shade, highlight, outline_path
from svg import Svg, poly_d, smooth_d

EGG = g.egg_outline(240)
EGG_D = smooth_d(g.egg_outline(64))


class EggPicture:
    """An egg picture being drawn: the shell first, then pattern pieces clipped to it."""

    def __init__(self, base, paint=None):
        """`base` is the shell colour (its outline and shade follow it); `paint(svg)` may give a
        gradient to fill the shell with instead."""
        self.base = base
        self.svg = Svg(g.EGG_W, g.EGG_H)
        self.svg.path(EGG_D, fill=paint(self.svg) if paint else base)

    def shape(self, points, **attrs):
        inside = g.clip_convex(points, EGG)
        if len(inside) >= 3:
            self.svg.path(poly_d(inside), **attrs)

    def dot(self, cx, cy, r, **attrs):
        if g.inside_convex((cx, cy), EGG, r + 1):
            self.svg.add("circle", cx=cx, cy=cy, r=r, **attrs)
        else:
            self.shape(g.circle(cx, cy, r, 36), **attrs)

    def finish(self, depth=0.30, shine=0.6):
        body_shade(self.svg, EGG_D, g.EGG_CX - 70, g.EGG_CY - 120, 420, self.base, depth)
        outline_path(self.svg, EGG_D, self.base)
        highlight(self.svg, g.EGG_CX - 118, g.EGG_CY - 150, 34, 70, -28, shine)
        return self.svg.text()


def _band(y_top, y_bottom, edge, x0=0.0, x1=g.EGG_W, step=8.0):
    """A horizontal band whose top and bottom follow `edge(x, y)`; wide enough to be clipped."""
    xs = [x0 + i * step for i in range(int((x1 - x0) / step) + 1)]
    top = [(x, edge(x, y_top)) for x in xs]
    bottom = [(x, edge(x, y_bottom)) for x in reversed(xs)]
    return top + bottom


def _bow(amount):
    """A band edge bowed downward in the middle, so bands seem to wrap around the shell."""
    def edge(x, y):
        u = (x - g.EGG_CX) / g.EGG_CX
        return y + amount * (1.0 - u * u)
    return edge


# The face overlay's eyes, cheeks and mouth: big motifs keep out of it so the face reads.
FACE_CX, FACE_CY, FACE_RX, FACE_RY = g.EGG_CX, g.EGG_CY + 64, 150, 62


def _in_face(p, clearance):
    dx = (p[0] - FACE_CX) / (FACE_RX + clearance)
    dy = (p[1] - FACE_CY) / (FACE_RY + clearance)
    return dx * dx + dy * dy < 1.0


def _scatter(rng, count, spacing, margin=0.0, tries=4000, face_clearance=None):
    """Points spread over the shell, no two closer than `spacing`; with `face_clearance`, none
    within that distance of the face."""
    points = []
    for _ in range(tries):
        if len(points) >= count:
            break
        p = (rng.uniform(20, g.EGG_W - 20), rng.uniform(20, g.EGG_H - 20))
        if not g.inside_convex(p, EGG, margin):
            continue
        if face_clearance is not None and _in_face(p, face_clearance):
            continue
        if all(math.hypot(p[0] - q[0], p[1] - q[1]) >= spacing for q in points):
            points.append(p)
    return points


def egg_dots():
    """Pink with white polka dots and small deeper-pink dots between them."""
    egg = EggPicture(c.PINK)
    deep = "#ff9fc2"
    for row in range(-1, 9):
        for col in range(-1, 7):
            x = col * 92 + (46 if row % 2 else 0) + 22
            y = row * 80 + 40
            egg.dot(x, y, 24, fill="#ffffff", opacity=0.92)
            egg.dot(x + 46, y + 40, 10, fill=deep)
    return egg.finish()


def egg_stripes():
    """Mint with wide bowed stripes and thin white lines."""
    egg = EggPicture(c.MINT)
    band, line = "#8fe2bf", "#ffffff"
    for i, y in enumerate(range(70, 640, 118)):
        egg.shape(_band(y, y + 46, _bow(34)), fill=band)
        egg.shape(_band(y + 62, y + 72, _bow(34)), fill=line, opacity=0.9)
        if i % 2 == 0:
            egg.shape(_band(y - 18, y - 12, _bow(34)), fill=line, opacity=0.6)
    return egg.finish()


def egg_zigzags():
    """Butter yellow with orange zigzag bands and thin pink or blue zigzags."""
    egg = EggPicture(c.BUTTER)

    def zigzag(amplitude, period, phase=0.0):
        def edge(x, y):
            t = ((x + phase) / period) % 1.0
            return y + amplitude * (4 * t - 1 if t < 0.5 else 3 - 4 * t)
        return edge

    for i, y in enumerate(range(100, 640, 150)):
        egg.shape(_band(y, y + 38, zigzag(20, 80), step=4), fill="#ffb27a")
        egg.shape(_band(y + 58, y + 70, zigzag(20, 80), step=4), fill="#ff8fb1" if i % 2 else "#8fd6ff")
    return egg.finish()


def egg_stars():
    """Sky blue with white and yellow stars and tiny white dots."""
    egg = EggPicture(c.SKY)
    rng = random.Random(4)
    for i, (x, y) in enumerate(_scatter(rng, 24, 86, -20, face_clearance=14)):
        size = rng.uniform(22, 36)
        fill = "#ffffff" if i % 3 else "#fff2a1"
        egg.shape(g.star(x, y, size, size * 0.5, 5, rng.uniform(-110, -70)), fill=fill, opacity=0.95,
                  stroke_linejoin="round")
    for x, y in _scatter(random.Random(14), 30, 60, 10):
        egg.dot(x, y, 4, fill="#ffffff", opacity=0.8)
    return egg.finish()


def egg_hearts():
    """Lilac with pink, white and rose hearts."""
    egg = EggPicture(c.LILAC)
    rng = random.Random(5)
    colors = ["#ff8fb8", "#ffffff", "#ff6f9c"]
    for i, (x, y) in enumerate(_scatter(rng, 22, 92, -24, face_clearance=18)):
        size = rng.uniform(46, 64)
        egg.shape(g.heart(x, y, size, rng.uniform(-22, 22)), fill=colors[i % 3], opacity=0.95)
    return egg.finish()


def egg_confetti():
    """Cream with many-coloured sprinkles, dots and little stars."""
    egg = EggPicture(c.CREAM)
    rng = random.Random(6)
    colors = ["#ff8fb1", "#5fd3a8", "#6cb8ff", "#ffc93c", "#a98cff", "#ff9f6e"]
    for i, (x, y) in enumerate(_scatter(rng, 64, 46, -10, face_clearance=0)):
        color = colors[i % len(colors)]
        kind = i % 3
        if kind == 0:
            egg.shape(g.transform(g.rounded_rect(-15, -6, 30, 12, 6), x, y, 1.0, rng.uniform(0, 180)), fill=color)
        elif kind == 1:
            egg.dot(x, y, rng.uniform(6, 9), fill=color)
        else:
            egg.shape(g.transform(g.star(0, 0, 10, 4.5, 4), x, y, 1.0, rng.uniform(0, 90)), fill=color)
    return egg.finish()


def egg_gradient():
    """A sunset gradient, lilac to pink to peach to yellow, with a few sparkles."""
    egg = EggPicture("#ffcfd9", lambda svg: svg.linear(
        [(0.0, "#d9c8ff"), (0.38, "#ffc8df"), (0.72, "#ffd9bd"), (1.0, "#fff0ad")], 0, 30, 0, 625))
    for x, y, s in [(340, 170, 22), (372, 214, 11), (150, 430, 16), (318, 520, 13)]:
        egg.shape(g.sparkle(x, y, s), fill="#ffffff", opacity=0.9)
    return egg.finish(depth=0.26)


def egg_speckles():
    """Robin's-egg blue-green with teal and brown speckles."""
    egg = EggPicture(c.ROBIN)
    rng = random.Random(8)
    colors = ["#7cbdb2", "#a08676", "#5fa79b"]
    for i, (x, y) in enumerate(_scatter(rng, 150, 18, -4)):
        r = rng.choice([2.5, 3, 3.5, 4, 5, 6.5, 8])
        blob = g.transform(g.circle(0, 0, 1.0, 16), x, y, 1.0, rng.uniform(0, 180), sx=r * 1.35, sy=r)
        egg.shape(blob, fill=colors[i % 3], opacity=0.85)
    return egg.finish()


def egg_waves():
    """Aqua with blue waves edged in white."""
    egg = EggPicture(c.AQUA)

    def wave(amplitude, period, phase):
        def edge(x, y):
            return y + amplitude * math.sin(2 * math.pi * x / period + phase)
        return edge

    for i, y in enumerate(range(90, 660, 104)):
        phase = i * 0.9
        egg.shape(_band(y, y + 40, wave(16, 170, phase), step=5), fill="#8ed4f0")
        egg.shape(_band(y + 50, y + 60, wave(16, 170, phase), step=5), fill="#ffffff", opacity=0.85)
    return egg.finish()


def egg_checks():
    """Peach gingham: overlapping translucent bands with fine white lines."""
    egg = EggPicture(c.PEACH)
    tone = "#ff9a7a"
    for x in range(-20, 560, 84):
        egg.shape([(x, 0), (x + 42, 0), (x + 42, 640), (x, 640)], fill=tone, opacity=0.32)
    for y in range(0, 660, 84):
        egg.shape([(0, y), (520, y), (520, y + 42), (0, y + 42)], fill=tone, opacity=0.32)
    for x in range(1, 560, 84):
        egg.shape([(x, 0), (x + 2, 0), (x + 2, 640), (x, 640)], fill="#ffffff", opacity=0.55)
    return egg.finish()


def egg_flowers():
    """Pistachio with white and pink five-petal flowers and green dots."""
    egg = EggPicture(c.PISTACHIO)
    rng = random.Random(11)
    for i, (x, y) in enumerate(_scatter(rng, 15, 108, -26, face_clearance=22)):
        r = rng.uniform(13, 17)
        petal = "#ffffff" if i % 2 == 0 else "#ffb3cf"
        turn = rng.uniform(0, 72)
        for k in range(5):
            a = math.radians(turn + 72 * k)
            egg.dot(x + r * 1.25 * math.cos(a), y + r * 1.25 * math.sin(a), r, fill=petal)
        egg.dot(x, y, r * 0.72, fill="#ffd34d")
    for x, y in _scatter(random.Random(12), 36, 48, 8):
        egg.dot(x, y, 4.5, fill="#a9df8f")
    return egg.finish()


def egg_galaxy():
    """Violet night sky with nebulae, stars, sparkles and a ringed planet."""
    egg = EggPicture(c.GALAXY, lambda svg: svg.radial(
        [(0.0, "#b9a8ff"), (0.55, "#8d83ea"), (1.0, "#5f62cc")], g.EGG_CX - 30, g.EGG_CY - 40, 360))
    svg = egg.svg
    rng = random.Random(12)
    nebulae = [("#ff9ed2", 170, 240), ("#8fe3ff", 340, 420), ("#ffc8f0", 330, 170), ("#a8f0ff", 180, 500)]
    for color, x, y in nebulae:
        for k in range(10):
            egg.shape(g.transform(g.circle(0, 0, 1.0, 36), x, y, 1.0, 30, sx=112 - k * 9, sy=64 - k * 5),
                      fill=color, opacity=0.055)
    for x, y in _scatter(rng, 70, 22, 4):
        egg.dot(x, y, rng.choice([1.8, 2.2, 2.8, 3.4]), fill="#ffffff", opacity=rng.choice([0.6, 0.8, 1.0]))
    for x, y, s in [(150, 300, 24), (400, 330, 18), (290, 540, 16), (230, 130, 14)]:
        egg.shape(g.sparkle(x, y, s), fill="#ffffff")
    # A small ringed planet: the back of the ring, the planet, then the front of the ring.
    ring = g.transform(g.circle(0, 0, 1.0, 48), 340, 196, 1.0, -18, sx=62, sy=16)
    svg.path(poly_d(ring), fill="none", stroke="#ffe28a", stroke_width=7)
    egg.dot(340, 196, 30, fill="#ffd0a8")
    front = g.transform([g.circle(0, 0, 1.0, 48)[i] for i in range(25)], 340, 196, 1.0, -18, sx=62, sy=16)
    svg.path(poly_d(front, closed=False), fill="none", stroke="#ffe28a", stroke_width=7, stroke_linecap="round")
    return egg.finish(depth=0.38, shine=0.45)


EGGS = [egg_dots, egg_stripes, egg_zigzags, egg_stars, egg_hearts, egg_confetti,
        egg_gradient, egg_speckles, egg_waves, egg_checks, egg_flowers, egg_galaxy]


def egg_pictures():
    """{"Eggs/egg_01": svg text, ...} in the order the levels use them."""
    return {f"Eggs/egg_{i + 1:02d}": make() for i, make in enumerate(EGGS)}
