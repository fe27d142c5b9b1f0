# Frames of the screen: the top bar, the post card with its picture area, the dialog panel,
# the banner ribbon and the progress tracks and fills.

import random

import geometry as g
import palette as c
from shading import soft_ellipse_shadow, soft_rect_shadow
from svg import Svg, num, poly_d

CARD_RADIUS = 36

# Where the card's parts sit inside the card sprite (the style guide gives them on screen).
CARD_FACE = (20, 20, 960, 1240)
PICTURE_AREA = (44, 200, 912, 770)
EGG_FLOOR = (500, 902)


def topbar():
    svg = Svg(1080, 160)
    h, r = 136, CARD_RADIUS

    def bar(grow, dy=0.0):
        # The bar's shape with its rounded lower corners, `grow` units larger on every side.
        left, right, bottom, radius = -grow, 1080 + grow, h + grow + dy, r + grow
        return (f"M{num(left)} -40H{num(right)}V{num(bottom - radius)}Q{num(right)} {num(bottom)} "
                f"{num(right - radius)} {num(bottom)}H{num(left + radius)}Q{num(left)} {num(bottom)} "
                f"{num(left)} {num(bottom - radius)}Z")

    for i in range(8):
        svg.path(bar(2.5 * (8 - i), 4.0), fill=c.SHADOW, opacity=0.006 + 0.002 * i)
    svg.path(f"M0 0H1080V{h - r}Q1080 {h} {1080 - r} {h}H{r}Q0 {h} 0 {h - r}Z", fill=c.CARD)
    return svg.text()


def card():
    svg = Svg(1000, 1300)
    x, y, w, h = CARD_FACE
    soft_rect_shadow(svg, x, y, w, h, CARD_RADIUS, opacity=0.09, layers=8, grow=2.5, dy=8)
    svg.add("rect", x=x, y=y, width=w, height=h, rx=CARD_RADIUS, fill=c.CARD)
    px, py, pw, ph = PICTURE_AREA
    paint = svg.linear([(0.0, "#f8f6ff"), (1.0, "#eeeefc")], 0, py, 0, py + ph)
    svg.add("rect", x=px, y=py, width=pw, height=ph, rx=24, fill=paint)
    # Faint confetti in the backdrop, kept out of the egg's place.
    rng = random.Random(3)
    tones = ["#ffd3e1", "#cdeeff", "#fff0b8", "#d9f5e6", "#e6dcff"]
    fx, fy = EGG_FLOOR
    placed = 0
    for _ in range(400):
        if placed >= 26:
            break
        cx, cy = rng.uniform(px + 40, px + pw - 40), rng.uniform(py + 40, py + ph - 40)
        if abs(cx - fx) < 300 and cy > py + 40 and cy < fy + 10:
            continue
        tone = tones[placed % len(tones)]
        if placed % 3 == 0:
            svg.path(poly_d(g.sparkle(cx, cy, rng.uniform(10, 16))), fill=tone)
        else:
            svg.add("circle", cx=cx, cy=cy, r=rng.uniform(5, 9), fill=tone)
        placed += 1
    # The egg's floor shadow is its own sprite ("Sprites/egg_shadow"), so it slides with the egg.
    return svg.text()


def panel():
    svg = Svg(960, 1400)
    soft_rect_shadow(svg, 20, 20, 920, 1350, CARD_RADIUS, opacity=0.12, layers=8, grow=2.5, dy=8)
    svg.add("rect", x=20, y=20, width=920, height=1350, rx=CARD_RADIUS, fill=c.CARD)
    return svg.text()


def banner():
    svg = Svg(900, 180)
    # The band is deep enough for white bold text at 3:1 (large text) all over it.
    front, back = "#e8304f", "#cc2444"
    soft_ellipse_shadow(svg, 450, 160, 350, 12, opacity=0.12, spread=0.25)
    for side in (-1, 1):
        # The ribbon's tails behind the band, with a notch, and the fold where they tuck in.
        outer = 450 + side * 440
        inner = 450 + side * 330
        tail = [(inner, 62), (outer, 62), (outer - side * 40, 110), (outer, 158), (inner, 158)]
        svg.path(poly_d(tail), fill=back, stroke=c.darker(back, 0.2, 0.8), stroke_width=c.OUTLINE,
                 stroke_linejoin="round")
        fold = [(450 + side * 330, 158), (450 + side * 390, 158), (450 + side * 390, 140)]
        svg.path(poly_d(fold), fill=c.darker(back, 0.3, 1.0), stroke=c.darker(back, 0.3, 1.0),
                 stroke_width=c.OUTLINE, stroke_linejoin="round")
    paint = svg.linear([(0.0, "#f2405f"), (1.0, front)], 0, 20, 0, 140)
    svg.add("rect", x=60, y=20, width=780, height=120, rx=28, fill=paint, stroke=c.darker(front, 0.22, 0.8),
            stroke_width=c.OUTLINE)
    svg.add("rect", x=84, y=28, width=732, height=14, rx=7, fill="#ffffff", opacity=0.24)
    return svg.text()


def _track(width, height):
    svg = Svg(width, height)
    r = height / 2
    svg.add("rect", x=0, y=0, width=width, height=height, rx=r, fill=c.TRACK)
    svg.add("rect", x=r * 0.6, y=height * 0.14, width=width - r * 1.2, height=height * 0.26, rx=height * 0.13,
            fill=c.darker(c.TRACK, 0.06, 1.0), opacity=0.8)
    return svg.text()


def _fill(width, height, light, base, deep, horizontal=False):
    svg = Svg(width, height)
    r = height / 2
    if horizontal:
        paint = svg.linear([(0.0, light), (1.0, base)], 0, 0, width, 0)
    else:
        paint = svg.linear([(0.0, light), (0.55, base), (1.0, deep)], 0, 0, 0, height)
    svg.add("rect", x=0, y=0, width=width, height=height, rx=r, fill=paint)
    svg.add("rect", x=r * 0.8, y=height * 0.16, width=width - r * 1.6, height=height * 0.24, rx=height * 0.12,
            fill="#ffffff", opacity=0.5)
    return svg.text()


def frame_pictures():
    return {
        "Sprites/topbar": topbar(),
        "Sprites/card": card(),
        "Sprites/panel": panel(),
        "Sprites/banner": banner(),
        "Sprites/coin_progress_bg": _track(400, 24),
        "Sprites/coin_progress": _fill(400, 24, c.GOLD_LIGHT, c.GOLD, c.GOLD_RIM),
        "Sprites/progress_bg": _track(800, 28),
        "Sprites/progress_fill": _fill(800, 28, c.HEART_LIGHT, c.HEART, c.HEART_DARK, horizontal=True),
    }
