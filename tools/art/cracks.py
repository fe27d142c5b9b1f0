# The four crack stages drawn over the egg (520 x 640, transparent): one small crack that
# grows and branches until a jagged line runs round the shell and chips have fallen out.

import math
import random

import geometry as g
from svg import Svg, poly_d

EGG = g.egg_outline(240)
CRACK = "#3a2f45"
CRACK_WIDTH = 13.0  # at the root of a main crack; branches start thinner, all taper to a point


def _walk(rng, start, heading_deg, steps, length=26.0, turn=34.0, margin=10.0):
    """A jagged crack from `start`: alternating sharp turns about `heading_deg`."""
    points = [start]
    side = 1
    x, y = start
    for _ in range(steps):
        a = math.radians(heading_deg + side * rng.uniform(turn * 0.2, turn))
        step = rng.uniform(length * 0.55, length * 1.35)
        nx, ny = x + step * math.cos(a), y + step * math.sin(a)
        if not g.inside_convex((nx, ny), EGG, margin):
            break
        points.append((nx, ny))
        x, y = nx, ny
        side = -side if rng.random() < 0.75 else side
        heading_deg += rng.uniform(-10, 10)
    return points


def _edge(t):
    """A point just inside the shell outline, so a crack starts under the outline stroke."""
    x, y = g.egg_point(t)
    return g.EGG_CX + (x - g.EGG_CX) * 0.985, g.EGG_CY + (y - g.EGG_CY) * 0.985


def _toward_centre(p, offset=0.0):
    return math.degrees(math.atan2(g.EGG_CY - p[1], g.EGG_CX - p[0])) + offset


def _tapered(points, root_width):
    """A crack as a filled sliver: `root_width` wide at the first point, a point at the last."""
    n = len(points)
    left, right = [], []
    for i, (x, y) in enumerate(points):
        ax, ay = points[max(0, i - 1)]
        bx, by = points[min(n - 1, i + 1)]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length, dx / length
        w = root_width * (1.0 - i / (n - 1)) ** 0.8 / 2.0 + 0.4
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


class Crack:
    """One line of the crack network and how many of its points each stage shows."""

    def __init__(self, points, shown, width):
        self.points = points
        self.shown = shown  # points visible at stages 1..4 (0 or 1: not yet)
        self.width = width


def _network():
    rng = random.Random(31)
    main = _walk(rng, _edge(0.62), _toward_centre(_edge(0.62), -8), 10)
    left = _walk(rng, _edge(-0.95), _toward_centre(_edge(-0.95), 6), 9)
    low = _walk(rng, _edge(2.15), _toward_centre(_edge(2.15), -10), 7)
    bottom = _walk(rng, _edge(-2.3), _toward_centre(_edge(-2.3), 12), 6)
    cracks = [
        Crack(main, [4, 7, 11, 11], CRACK_WIDTH),
        Crack(_walk(rng, main[3], _toward_centre(main[3], 65), 6), [0, 3, 5, 7], 7.0),
        Crack(_walk(rng, main[6], _toward_centre(main[6], -70), 5), [0, 0, 4, 6], 6.0),
        Crack(left, [0, 0, 6, 10], CRACK_WIDTH),
        Crack(_walk(rng, left[2], _toward_centre(left[2], -60), 5), [0, 0, 3, 6], 6.0),
        Crack(low, [0, 0, 4, 8], 8.0),
        Crack(bottom, [0, 0, 0, 7], 8.0),
        Crack(_walk(rng, low[2], _toward_centre(low[2], 70), 4), [0, 0, 0, 5], 5.5),
    ]
    return cracks


def _hatch_line():
    """The jagged line right round the shell where it will break open."""
    points = []
    y0 = g.EGG_CY - 24
    half = 238
    for i in range(15):
        x = g.EGG_CX - half + i * (2 * half / 14)
        y = y0 + (16 if i % 2 else -16) + 10 * math.sin(i * 0.7)
        points.append((x, y))
    return points


def _stroke_crack(svg, sliver):
    # A pale edge under each crack reads as the broken rim catching the light.
    svg.path(poly_d(g.transform(sliver, 1.5, 2.5)), fill="#ffffff", opacity=0.45)
    svg.path(poly_d(sliver), fill=CRACK, opacity=0.92)


def crack_picture(stage):
    svg = Svg(g.EGG_W, g.EGG_H)
    for crack in _network():
        count = crack.shown[stage - 1]
        if count >= 2:
            _stroke_crack(svg, _tapered(crack.points[:count], crack.width))
    if stage == 4:
        # Even width along the whole line, thinning only where it meets the outline.
        line = _hatch_line()
        top = [(x, y - 5.5) for x, y in line]
        bottom = [(x, y + 5.5) for x, y in reversed(line)]
        _stroke_crack(svg, g.clip_convex(top + bottom, EGG))
        # Chips of shell already gone: the dark inside shows through.
        rng = random.Random(44)
        for index, r in [(4, 20), (9, 15), (12, 12)]:
            x, y = line[index]
            chip = [(x + r * rng.uniform(0.7, 1.15) * math.cos(a), y + r * rng.uniform(0.7, 1.15) * math.sin(a))
                    for a in (2 * math.pi * k / 6 + rng.uniform(-0.3, 0.3) for k in range(6))]
            _stroke_crack(svg, chip)
    return svg.text()


def crack_pictures():
    return {f"Eggs/crack_{stage}": crack_picture(stage) for stage in range(1, 5)}
