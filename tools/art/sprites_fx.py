# Effect and icon sprites: the like hearts, coins, the celebration's sun rays, flashes, glow
# and confetti, the egg's floor shadow, shell debris, the heart particle.

import math
import random

import geometry as g
import palette as c
from shading import body_shade, highlight, soft_ellipse_shadow
from svg import Svg, poly_d

SMALL_OUTLINE = 4  # outlines of sprites of 64 units or less


def heart_empty():
    svg = Svg(96, 96)
    svg.path(g.heart_d(48, 49, 78), fill="none", stroke=c.HEART, stroke_width=8, stroke_linejoin="round")
    return svg.text()


def _filled_heart(svg, cx, cy, size, fill, width, shine=True):
    d = g.heart_d(cx, cy, size)
    svg.path(d, fill=fill)
    body_shade(svg, d, cx - size * 0.2, cy - size * 0.3, size * 0.75, fill, 0.35)
    svg.path(d, fill="none", stroke=c.darker(fill, 0.22, 1.0), stroke_width=width, stroke_linejoin="round")
    if shine:
        highlight(svg, cx - size * 0.24, cy - size * 0.2, size * 0.07, size * 0.13, -40, 0.7)


def heart_filled():
    svg = Svg(96, 96)
    _filled_heart(svg, 48, 49, 78, c.HEART, c.OUTLINE)
    return svg.text()


def heart_particle():
    svg = Svg(48, 48)
    _filled_heart(svg, 24, 24.5, 40, "#ff5a79", SMALL_OUTLINE)
    return svg.text()


def _coin(svg, cx, cy, r):
    """A gold coin of radius `r`: rim, face, inner ring, shine."""
    rim = svg.linear([(0.0, c.GOLD), (1.0, c.GOLD_RIM)], cx, cy - r, cx, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r, fill=rim, stroke=c.GOLD_DARK, stroke_width=c.OUTLINE)
    face = svg.linear([(0.0, c.GOLD_LIGHT), (0.45, c.GOLD), (1.0, c.GOLD)], cx, cy - r, cx, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r * 0.74, fill=face)
    svg.add("circle", cx=cx, cy=cy, r=r * 0.74, fill="none", stroke=c.GOLD_RIM, stroke_width=r * 0.07)
    highlight(svg, cx - r * 0.42, cy - r * 0.36, r * 0.12, r * 0.26, 40, 0.75)


def coin():
    svg = Svg(96, 96)
    _coin(svg, 48, 48, 42)
    svg.path(poly_d(g.star(48, 49, 17, 8, 5)), fill=c.GOLD_RIM, opacity=0.55, stroke=c.GOLD_RIM,
             stroke_width=3, stroke_linejoin="round")
    return svg.text()


def like_coin():
    svg = Svg(128, 128)
    _coin(svg, 64, 64, 57)
    svg.path(g.heart_d(64, 70, 50), fill=c.GOLD_DARK, opacity=0.35)
    svg.path(g.heart_d(64, 66, 50), fill="#ffffff", stroke=c.GOLD_RIM, stroke_width=3, stroke_linejoin="round")
    return svg.text()


def sun_rays():
    svg = Svg(1024, 1024)
    cx = cy = 512
    glow = svg.radial([(0.0, c.SUN, 0.9), (0.35, c.SUN, 0.55), (1.0, c.SUN, 0.0)], cx, cy, 496)
    rays = 16
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        half = math.pi / rays * (0.55 if i % 2 else 0.42)
        far = 600
        wedge = [(cx, cy),
                 (cx + far * math.cos(a0 - half), cy + far * math.sin(a0 - half)),
                 (cx + far * math.cos(a0 + half), cy + far * math.sin(a0 + half))]
        svg.path(poly_d(wedge), fill=glow, opacity=0.9 if i % 2 else 0.7)
    core = svg.radial([(0.0, "#fff8d6", 0.85), (0.5, "#fff3b8", 0.45), (1.0, "#fff3b8", 0.0)], cx, cy, 260)
    svg.add("circle", cx=cx, cy=cy, r=260, fill=core)
    return svg.text()


def flash():
    svg = Svg(512, 512)
    paint = svg.radial([(0.0, "#ffffff", 1.0), (0.3, "#ffffff", 0.92), (0.62, "#ffffff", 0.4),
                        (1.0, "#ffffff", 0.0)],
                       256, 256, 256)
    svg.add("circle", cx=256, cy=256, r=256, fill=paint)
    return svg.text()


def picture_flash():
    """The hatching's flash, the size of the card's picture area: white, warmest in the middle."""
    svg = Svg(912, 770)
    svg.add("rect", x=0, y=0, width=912, height=770, rx=24, fill="#ffffff")
    warm = svg.radial([(0.0, "#fff6d0", 0.9), (0.5, "#fffbe8", 0.45), (1.0, "#ffffff", 0.0)], 456, 385, 420)
    svg.add("circle", cx=456, cy=385, r=420, fill=warm)
    return svg.text()


def charge_glow():
    """The glow that swells behind the egg while it charges."""
    svg = Svg(768, 768)
    paint = svg.radial([(0.0, "#fffbe0", 1.0), (0.3, c.SUN, 0.85), (0.65, c.YOLK, 0.35), (1.0, c.YOLK, 0.0)],
                       384, 384, 384)
    svg.add("circle", cx=384, cy=384, r=384, fill=paint)
    return svg.text()


def confetti():
    """One piece of confetti in white; the game tints each stream."""
    svg = Svg(36, 52)
    svg.add("rect", x=3, y=3, width=30, height=46, rx=7, fill="#ffffff")
    svg.add("rect", x=8, y=8, width=8, height=26, rx=4, fill="#000000", opacity=0.08)
    return svg.text()


def egg_shadow():
    """The soft floor shadow that lies under the egg and slides with it."""
    svg = Svg(460, 96)
    soft_ellipse_shadow(svg, 230, 48, 170, 22, opacity=0.12, layers=8, spread=0.5)
    return svg.text()


def debris(seed):
    """A curved piece of shell in shell white (the game may tint it with the egg's colour)."""
    rng = random.Random(seed)
    svg = Svg(64, 64)
    # The smooth outer edge is a piece of the shell's curve; the inner edge is broken.
    radius, span = 46.0, rng.uniform(62, 78)
    mid = rng.uniform(0, 360)
    mx, my = math.cos(math.radians(mid)), math.sin(math.radians(mid))
    ox, oy = 32 - (radius - 12) * mx, 32 - (radius - 12) * my

    def at(angle, r):
        return ox + r * math.cos(math.radians(angle)), oy + r * math.sin(math.radians(angle))

    arc = [at(mid - span / 2 + span * k / 10, radius) for k in range(11)]
    broken = [at(mid + span / 2 - span * k / 6, radius - (rng.uniform(26, 32) if k % 2 else rng.uniform(15, 21)))
              for k in range(1, 6)]
    pts = arc + broken
    d = poly_d(pts)
    shade = "#f0dcc4"
    svg.path(d, fill=c.SHELL)
    body_shade(svg, d, 26, 24, 40, shade, 0.5)
    svg.path(d, fill="none", stroke=c.darker(shade, 0.2, 0.8), stroke_width=SMALL_OUTLINE, stroke_linejoin="round")
    hx, hy = at(mid - span * 0.18, radius - 7)
    highlight(svg, hx, hy, 2.5, 7, mid, 0.85)
    return svg.text()


def fx_pictures():
    pictures = {
        "Sprites/heart_empty": heart_empty(),
        "Sprites/heart_filled": heart_filled(),
        "Sprites/heart_particle": heart_particle(),
        "Sprites/coin": coin(),
        "Sprites/like_coin": like_coin(),
        "Sprites/sun_rays": sun_rays(),
        "Sprites/flash": flash(),
        "Sprites/picture_flash": picture_flash(),
        "Sprites/charge_glow": charge_glow(),
        "Sprites/confetti": confetti(),
        "Sprites/egg_shadow": egg_shadow(),
    }
    for i in range(1, 4):
        pictures[f"Sprites/debris_{i}"] = debris(i)
    return pictures
