# The arcade panel's frames: the drifting background tile, the top bar, the close button,
# the featured game's card, a listed game's button and the tag label's pill (drawn white,
# tinted by the tag table's colour).

import geometry as g
import palette as c
from shading import highlight, soft_ellipse_shadow, soft_rect_shadow
from svg import Svg, num, poly_d

CARD_RADIUS = 36
TILE = 256

# The background's pastel confetti, placed clear of the tile's edges so repeats meet cleanly.
_CONFETTI = [
    (40, 52, "dot", c.LILAC), (128, 30, "plus", c.SKY), (214, 70, "dot", c.PINK),
    (86, 122, "sparkle", c.BUTTER), (176, 150, "dot", c.MINT), (36, 196, "plus", c.PEACH),
    (124, 218, "dot", c.AQUA), (222, 212, "sparkle", c.LILAC),
]


def panel_pattern():
    svg = Svg(TILE, TILE)
    svg.add("rect", x=0, y=0, width=TILE, height=TILE, fill="#f4f1ff")
    for x, y, kind, tone in _CONFETTI:
        if kind == "dot":
            svg.add("circle", cx=x, cy=y, r=9, fill=tone)
        elif kind == "plus":
            svg.add("rect", x=x - 4, y=y - 13, width=8, height=26, rx=4, fill=tone)
            svg.add("rect", x=x - 13, y=y - 4, width=26, height=8, rx=4, fill=tone)
        else:
            svg.path(poly_d(g.sparkle(x, y, 14)), fill=tone)
    return svg.text()


def topbar():
    svg = Svg(1080, 180)
    h, r = 164, CARD_RADIUS
    for i in range(8):
        grow = 2.5 * (8 - i)
        svg.add("rect", x=-grow, y=-40, width=1080 + 2 * grow, height=h + 40 + grow + 4, rx=r + grow,
                fill=c.SHADOW, opacity=0.006 + 0.002 * i)
    svg.path(f"M0 0H1080V{h - r}Q1080 {h} {1080 - r} {h}H{r}Q0 {h} 0 {h - r}Z", fill=c.CARD)
    svg.add("rect", x=40, y=h - 10, width=1000, height=4, rx=2, fill=c.TRACK)
    return svg.text()


def close_button():
    svg = Svg(120, 120)
    cx, cy, r, lip = 60, 54, 48, 7
    base = c.HEART
    soft_ellipse_shadow(svg, cx, cy + r + lip + 2, r * 0.85, 5, opacity=0.14, layers=5, spread=0.35)
    svg.add("circle", cx=cx, cy=cy + lip, r=r, fill=c.darker(base, 0.22, 1.0), stroke=c.outline(base),
            stroke_width=c.OUTLINE)
    svg.add("circle", cx=cx, cy=cy, r=r, fill=c.outline(base))
    face = svg.linear([(0.0, c.lighter(base, 0.3)), (1.0, base)], 0, cy - r, 0, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r - c.OUTLINE / 2, fill=face)
    highlight(svg, cx - 24, cy - 22, 7, 13, 40, 0.5)
    arm = 16
    for dx in (-1, 1):
        svg.path(f"M{num(cx - arm)} {num(cy - arm * dx)}L{num(cx + arm)} {num(cy + arm * dx)}", fill="none",
                 stroke="#ffffff", stroke_width=11, stroke_linecap="round")
    return svg.text()


def _card(width, height, band=None):
    svg = Svg(width, height)
    x, y, w, h = 12, 10, width - 24, height - 28
    soft_rect_shadow(svg, x, y, w, h, CARD_RADIUS, opacity=0.10, layers=6, grow=2.0, dy=6)
    svg.add("rect", x=x, y=y, width=w, height=h, rx=CARD_RADIUS, fill=c.CARD)
    if band:
        bx, bw = band
        paint = svg.linear([(0.0, "#f1ecff"), (1.0, "#e4dcff")], 0, y, 0, y + h)
        svg.add("rect", x=bx, y=y + 16, width=bw, height=h - 32, rx=CARD_RADIUS - 8, fill=paint)
    return svg.text()


def featured_card():
    # The icon's place on the left is a lilac panel, so the featured game stands out.
    return _card(1000, 560, band=(28, 424))


def game_button():
    return _card(490, 375)


def tag_label():
    svg = Svg(150, 56)
    svg.add("rect", x=0, y=0, width=150, height=56, rx=28, fill="#ffffff")
    svg.add("rect", x=16, y=8, width=118, height=10, rx=5, fill="#ffffff", opacity=0.6)
    return svg.text()


def arcade_panel_pictures():
    return {
        "Plexa/panel_pattern": panel_pattern(),
        "Plexa/topbar": topbar(),
        "Plexa/close": close_button(),
        "Plexa/featured_card": featured_card(),
        "Plexa/game_button": game_button(),
        "Plexa/tag_label": tag_label(),
    }
