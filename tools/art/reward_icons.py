# The reward offers' icons (128 x 128): a round badge like the screen's buttons — a top-lit
# face over a darker lip — with a white symbol that casts a soft drop in the badge's tone.

import math

import geometry as g
import palette as c
from picture import Picture, rounded_corners
from shading import highlight, soft_ellipse_shadow
from svg import num, poly_d, smooth_d

CX, CY, R = 64, 60, 52
LIP = 6


def _badge(base, glyph):
    svg = Picture(128, 128)
    soft_ellipse_shadow(svg, CX, CY + R + LIP + 2, R * 0.8, 5, opacity=0.14, layers=5, spread=0.3)
    svg.add("circle", cx=CX, cy=CY + LIP, r=R, fill=c.darker(base, 0.22, 1.0), stroke=c.outline(base),
            stroke_width=c.OUTLINE)
    svg.add("circle", cx=CX, cy=CY, r=R, fill=c.outline(base))
    face = svg.linear([(0.0, c.lighter(base, 0.32)), (1.0, base)], 0, CY - R, 0, CY + R)
    svg.add("circle", cx=CX, cy=CY, r=R - c.OUTLINE / 2, fill=face)
    with svg.group(transform="translate(0 3)"):
        glyph(svg, c.darker(base, 0.3, 1.0), base, 0.45)
    glyph(svg, "#ffffff", base, 1.0)
    highlight(svg, CX - 28, CY - 24, 7, 14, 40, 0.5)
    return svg.text()


def _line(svg, d, color, width, opacity):
    svg.path(d, fill="none", stroke=color, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
             opacity=opacity if opacity < 1 else None)


def _shape(svg, d, color, opacity, **attrs):
    svg.path(d, fill=color, opacity=opacity if opacity < 1 else None, **attrs)


def _accent(base, opacity):
    """Inner details: the badge colour on the white symbol, nothing on its drop."""
    return base if opacity >= 1 else None


def coins(svg, color, base, opacity):
    """A short stack of coins and one standing coin beside it."""
    rim = None if opacity < 1 else c.GOLD_DARK
    line = dict(stroke=rim, stroke_width=3, stroke_linejoin="round") if rim else {}
    for y in (80, 68, 56):
        side = f"M30 {y}A20 8 0 0 0 70 {y}V{y + 7}A20 8 0 0 1 30 {y + 7}Z"
        _shape(svg, side, color, opacity, **line)
        svg.add("ellipse", cx=50, cy=y, rx=20, ry=8, fill=color if rim is None else c.GOLD_LIGHT,
                opacity=opacity if opacity < 1 else None, **line)
    svg.add("circle", cx=82, cy=66, r=19, fill=color, opacity=opacity if opacity < 1 else None, **line)
    if rim:
        svg.add("circle", cx=82, cy=66, r=13, fill=c.GOLD_LIGHT, stroke=c.GOLD_RIM, stroke_width=2.5)
        svg.path(poly_d(g.star(82, 66.5, 8, 3.6, 5)), fill=c.GOLD_RIM)
        svg.path(poly_d(g.star(50, 56, 6, 2.6, 5)), fill=c.GOLD_RIM)
    _shape(svg, poly_d(g.sparkle(88, 34, 11)), color, opacity)


def follow(svg, color, base, opacity):
    _shape(svg, smooth_d(g.circle(56, 44, 14, 20)), color, opacity)
    _shape(svg, "M30 86C30 66 42 60 56 60C70 60 82 66 82 86Z", color, opacity, stroke=color, stroke_width=4,
           stroke_linejoin="round")
    _line(svg, "M92 50V74M80 62H104", color, 8, opacity)


def gift(svg, color, base, opacity):
    inner = _accent(base, opacity)
    for side in (-1, 1):
        loop = (f"M64 42C{64 + side * 4} 26 {64 + side * 26} 24 {64 + side * 22} 38"
                f"C{64 + side * 20} 44 {64 + side * 8} 44 64 42Z")
        _shape(svg, loop, color, opacity, stroke=color, stroke_width=5, stroke_linejoin="round")
    _shape(svg, "M36 46H92V60H36Z", color, opacity, stroke=color, stroke_width=6, stroke_linejoin="round")
    _shape(svg, "M41 62H87V86Q87 90 83 90H45Q41 90 41 86Z", color, opacity)
    if inner:
        svg.add("rect", x=59, y=46, width=10, height=44, fill=inner, opacity=0.85)
        svg.add("rect", x=36, y=58, width=56, height=4, fill=inner, opacity=0.35)


def leaderboard(svg, color, base, opacity):
    inner = _accent(base, opacity)
    for x, top in [(34, 64), (52, 46), (70, 72)]:
        step = f"M{x + 3} {top}H{x + 21}Q{x + 24} {top} {x + 24} {top + 3}V88H{x}V{top + 3}Q{x} {top} {x + 3} {top}Z"
        _shape(svg, step, color, opacity)
    _line(svg, "M30 89H98", color, 5, opacity)
    _shape(svg, poly_d(g.star(64, 30, 11, 5, 5)), color, opacity, stroke=color, stroke_width=2.5,
           stroke_linejoin="round")
    if inner:
        for x, top, h in [(46, 70, 10), (64, 52, 14), (82, 78, 8)]:
            svg.add("rect", x=x - 2.5, y=top, width=5, height=h, rx=2.5, fill=inner, opacity=0.8)


def like(svg, color, base, opacity):
    thumb = ("M48 56L60 34Q64 28 69 31Q73 34 71 42L68 54H86Q94 54 92 62L87 82Q85 88 79 88H48Z")
    _shape(svg, thumb, color, opacity, stroke=color, stroke_width=4, stroke_linejoin="round")
    _shape(svg, "M32 56H44V88H32Q30 88 30 86V58Q30 56 32 56Z", color, opacity)
    if opacity >= 1:
        for y in (64, 73):
            svg.path(f"M76 {y}H90", stroke=base, stroke_width=3, stroke_linecap="round", fill="none", opacity=0.6)


def mode(svg, color, base, opacity):
    # Two arrows chasing each other round a circle.
    for start in (200, 20):
        a0, a1 = math.radians(start), math.radians(start + 130)
        x0, y0 = 64 + 24 * math.cos(a0), 60 + 24 * math.sin(a0)
        x1, y1 = 64 + 24 * math.cos(a1), 60 + 24 * math.sin(a1)
        _line(svg, f"M{num(x0)} {num(y0)}A24 24 0 0 1 {num(x1)} {num(y1)}", color, 9, opacity)
        tangent = a1 + math.pi / 2
        tip = (x1 + 10 * math.cos(tangent), y1 + 10 * math.sin(tangent))
        left = (x1 + 10 * math.cos(a1), y1 + 10 * math.sin(a1))
        right = (x1 - 10 * math.cos(a1), y1 - 10 * math.sin(a1))
        _shape(svg, poly_d([tip, left, right]), color, opacity, stroke=color, stroke_width=5,
               stroke_linejoin="round")


def more_games(svg, color, base, opacity):
    inner = _accent(base, opacity)
    for i, (x, y) in enumerate([(36, 32), (66, 32), (36, 62), (66, 62)]):
        if i == 3:
            _shape(svg, g.heart_d(x + 13, y + 13, 30), color, opacity)
            continue
        svg.add("rect", x=x, y=y, width=26, height=26, rx=8, fill=color, opacity=opacity if opacity < 1 else None)
    if inner:
        svg.path(poly_d(g.star(49, 45, 7, 3.2, 5)), fill=inner)
        svg.add("circle", cx=79, cy=45, r=5, fill=inner)
        svg.path("M43 75H55M49 69V81", stroke=inner, stroke_width=3.5, stroke_linecap="round", fill="none")


def rate(svg, color, base, opacity):
    star = g.star(64, 62, 32, 15, 5)
    _shape(svg, smooth_d(rounded_corners(star, 3)), color, opacity, stroke=color, stroke_width=4,
           stroke_linejoin="round")
    if opacity >= 1:
        svg.path(poly_d(g.star(64, 63, 12, 5.5, 5)), fill=c.lighter(base, 0.55))


def share(svg, color, base, opacity):
    _line(svg, "M40 62V84Q40 88 44 88H84Q88 88 88 84V62", color, 8, opacity)
    _line(svg, "M64 72V30", color, 8, opacity)
    _shape(svg, poly_d([(64, 22), (80, 40), (48, 40)]), color, opacity, stroke=color, stroke_width=6,
           stroke_linejoin="round")


def shop(svg, color, base, opacity):
    _line(svg, "M50 50V42A14 14 0 0 1 78 42V50", color, 6, opacity)
    body = [(36, 50), (92, 50), (96, 90), (32, 90)]
    _shape(svg, smooth_d(rounded_corners(body, 6)), color, opacity)
    if opacity >= 1:
        svg.path(g.heart_d(64, 70, 22), fill=base)


def stream(svg, color, base, opacity):
    inner = _accent(base, opacity)
    svg.add("rect", x=30, y=46, width=68, height=42, rx=10, fill=color, opacity=opacity if opacity < 1 else None)
    _line(svg, "M52 96H76M64 88V96", color, 6, opacity)
    svg.add("circle", cx=64, cy=30, r=5.5, fill=color, opacity=opacity if opacity < 1 else None)
    for side in (-1, 1):
        for r in (11, 19):
            x0, y0 = 64 + side * r * math.cos(math.radians(40)), 30 - r * math.sin(math.radians(40))
            x1, y1 = 64 + side * r * math.cos(math.radians(40)), 30 + r * math.sin(math.radians(40))
            sweep = 1 if side > 0 else 0
            _line(svg, f"M{num(x0)} {num(y0)}A{r} {r} 0 0 {sweep} {num(x1)} {num(y1)}", color, 4, opacity)
    if inner:
        svg.path(smooth_d(rounded_corners([(58, 56), (74, 67), (58, 78)], 3)), fill=inner)


def subscribe(svg, color, base, opacity):
    bell = "M64 28C78 28 84 40 84 52V66L92 78H36L44 66V52C44 40 50 28 64 28Z"
    _shape(svg, bell, color, opacity, stroke=color, stroke_width=4, stroke_linejoin="round")
    _shape(svg, "M55 82A9 9 0 0 0 73 82Z", color, opacity)
    svg.add("circle", cx=64, cy=26, r=5, fill=color, opacity=opacity if opacity < 1 else None)
    for side in (-1, 1):
        _line(svg, f"M{64 + side * 30} 36Q{64 + side * 36} 44 {64 + side * 35} 54", color, 4, opacity)


def video(svg, color, base, opacity):
    inner = _accent(base, opacity)
    svg.add("rect", x=30, y=48, width=68, height=42, rx=8, fill=color, opacity=opacity if opacity < 1 else None)
    clap = g.transform([(0, 0), (68, 0), (68, 12), (0, 12)], 30, 40, 1.0, -12)
    _shape(svg, smooth_d(rounded_corners(clap, 3)), color, opacity)
    if inner:
        for k in range(3):
            band = [(10 + 20 * k, 0), (20 + 20 * k, 0), (14 + 20 * k, 12), (4 + 20 * k, 12)]
            stripe = g.transform(band, 30, 40, 1.0, -12)
            svg.path(poly_d(stripe), fill=inner, opacity=0.75)
        svg.path(smooth_d(rounded_corners([(56, 58), (74, 69), (56, 80)], 3)), fill=inner)


ICONS = {
    "icon_coins": (c.GOLD_RIM, coins),
    "icon_follow": ("#9b6cf0", follow),
    "icon_gift": ("#ff6392", gift),
    "icon_leaderboard": ("#20c997", leaderboard),
    "icon_like": ("#5b7cfa", like),
    "icon_mode": ("#2aa6d6", mode),
    "icon_more_games": (c.LILAC_BUTTON, more_games),
    "icon_rate": ("#ffb020", rate),
    "icon_share": ("#4a90ff", share),
    "icon_shop": (c.MINT_BUTTON, shop),
    "icon_stream": ("#8a63d2", stream),
    "icon_subscribe": ("#ff5a5f", subscribe),
    "icon_video": (c.VIDEO_BUTTON, video),
}


def reward_icon_pictures():
    return {f"Rewards/{name}": _badge(base, glyph) for name, (base, glyph) in ICONS.items()}
