# Buttons and small UI pictures: the round shop and arcade buttons, the watch-video button,
# the wide caption button, the avatar, the goal flag, the tap hint and the page dot.

import geometry as g
import palette as c
from shading import body_shade, highlight, soft_ellipse_shadow
from svg import Svg, num, smooth_d

LIP = 8            # a button's darker lower edge, in canvas units
HAND_OUTLINE = "#4b5263"  # white shapes outline in slate: a darker white would vanish on the card


def _round_button(base, icon):
    svg = Svg(140, 140)
    cx, cy, r = 70, 63, 56
    soft_ellipse_shadow(svg, cx, cy + r + LIP + 2, r * 0.85, 6, opacity=0.14, layers=5, spread=0.35)
    svg.add("circle", cx=cx, cy=cy + LIP, r=r, fill=c.darker(base, 0.22, 1.0), stroke=c.outline(base),
            stroke_width=c.OUTLINE)
    svg.add("circle", cx=cx, cy=cy, r=r, fill=c.outline(base))
    face = svg.linear([(0.0, c.lighter(base, 0.3)), (1.0, base)], 0, cy - r, 0, cy + r)
    svg.add("circle", cx=cx, cy=cy, r=r - c.OUTLINE / 2, fill=face)
    highlight(svg, cx - 30, cy - 26, 9, 16, 40, 0.55)
    icon(svg, cx, cy, base)
    return svg.text()


def _bag(svg, cx, cy, base):
    handle = (f"M{num(cx - 12)} {num(cy - 6)}V{num(cy - 13)}"
              f"A12 12 0 0 1 {num(cx + 12)} {num(cy - 13)}V{num(cy - 6)}")
    svg.path(handle, fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round")
    body = [(cx - 26, cy - 8), (cx + 26, cy - 8), (cx + 30, cy + 28), (cx - 30, cy + 28)]
    svg.path(smooth_d(_rounded_poly(body, 6), closed=True), fill="#ffffff")
    svg.path(g.heart_d(cx, cy + 11, 20), fill=base)
    for side in (-1, 1):
        svg.add("circle", cx=cx + side * 12, cy=cy - 1, r=3, fill=c.outline(base))


def _rounded_poly(points, r):
    """Corner-cut points that a smooth curve turns into rounded corners."""
    out = []
    n = len(points)
    for i in range(n):
        px, py = points[i - 1]
        x, y = points[i]
        nx, ny = points[(i + 1) % n]
        for (ax, ay) in ((px, py), (nx, ny)):
            d = ((ax - x) ** 2 + (ay - y) ** 2) ** 0.5 or 1.0
            out.append((x + (ax - x) * r / d, y + (ay - y) * r / d))
    return out


def _controller(svg, cx, cy, base):
    pad = c.outline(base)
    svg.add("circle", cx=cx - 22, cy=cy + 14, r=15, fill="#ffffff")
    svg.add("circle", cx=cx + 22, cy=cy + 14, r=15, fill="#ffffff")
    svg.add("rect", x=cx - 38, y=cy - 18, width=76, height=36, rx=18, fill="#ffffff")
    svg.add("rect", x=cx - 29, y=cy - 3, width=18, height=6, rx=2, fill=pad)
    svg.add("rect", x=cx - 23, y=cy - 9, width=6, height=18, rx=2, fill=pad)
    svg.add("circle", cx=cx + 18, cy=cy - 4, r=4.5, fill=c.HEART)
    svg.add("circle", cx=cx + 27, cy=cy + 5, r=4.5, fill=c.GOLD_RIM)


def button_shop():
    return _round_button(c.MINT_BUTTON, _bag)


def button_arcade():
    return _round_button(c.LILAC_BUTTON, _controller)


def button_watch_video():
    svg = Svg(300, 120)
    base = c.VIDEO_BUTTON
    x, y, w, h = 8, 8, 284, 92
    soft_ellipse_shadow(svg, 150, y + h + LIP + 2, 112, 5, opacity=0.14, layers=5, spread=0.2)
    svg.add("rect", x=x, y=y + LIP, width=w, height=h, rx=h / 2, fill=c.darker(base, 0.22, 1.0),
            stroke=c.outline(base), stroke_width=c.OUTLINE)
    svg.add("rect", x=x, y=y, width=w, height=h, rx=h / 2, fill=c.outline(base))
    face = svg.linear([(0.0, c.lighter(base, 0.28)), (1.0, base)], 0, y, 0, y + h)
    svg.add("rect", x=x + 3, y=y + 3, width=w - 6, height=h - 6, rx=h / 2 - 3, fill=face)
    svg.add("rect", x=x + 30, y=y + 10, width=w - 60, height=14, rx=7, fill="#ffffff", opacity=0.3)
    px, py = x + 52, y + h / 2
    svg.add("circle", cx=px, cy=py, r=30, fill="#ffffff")
    svg.path(smooth_d(_rounded_poly([(px - 9, py - 15), (px + 16, py), (px - 9, py + 15)], 4)), fill=base)
    return svg.text()


def button_wide():
    """A mint pill with room for a white caption (label area x 40-320, y 8-100)."""
    svg = Svg(360, 120)
    base = c.MINT_BUTTON
    x, y, w, h = 8, 8, 344, 92
    soft_ellipse_shadow(svg, 180, y + h + LIP + 2, 140, 5, opacity=0.14, layers=5, spread=0.2)
    svg.add("rect", x=x, y=y + LIP, width=w, height=h, rx=h / 2, fill=c.darker(base, 0.22, 1.0),
            stroke=c.outline(base), stroke_width=c.OUTLINE)
    svg.add("rect", x=x, y=y, width=w, height=h, rx=h / 2, fill=c.outline(base))
    face = svg.linear([(0.0, c.lighter(base, 0.28)), (1.0, base)], 0, y, 0, y + h)
    svg.add("rect", x=x + 3, y=y + 3, width=w - 6, height=h - 6, rx=h / 2 - 3, fill=face)
    svg.add("rect", x=x + 36, y=y + 10, width=w - 72, height=14, rx=7, fill="#ffffff", opacity=0.3)
    return svg.text()


def page_dot():
    """A white dot with a soft rim; the game tints it, so the selected dot's rim darkens with it."""
    svg = Svg(40, 40)
    svg.add("circle", cx=20, cy=21.5, r=16, fill=c.SHADOW, opacity=0.1)
    svg.add("circle", cx=20, cy=20, r=15, fill="#ffffff", stroke="#c9d0dc", stroke_width=4)
    return svg.text()


def avatar():
    # The account picture's frame: the game puts the current egg in it.
    svg = Svg(120, 120)
    ring = svg.linear([(0.0, "#ffb86b"), (0.5, "#ff5c8a"), (1.0, "#b77bff")], 10, 110, 110, 10)
    svg.add("circle", cx=60, cy=60, r=55, fill="none", stroke=ring, stroke_width=7)
    svg.add("circle", cx=60, cy=60, r=48, fill="#d6ecff")
    return svg.text()


def goal_line():
    svg = Svg(40, 60)
    svg.add("rect", x=7, y=7, width=5, height=51, rx=2.5, fill="#8d98ad")
    flag = "M12 10C20 7 26 14 35 11L35 27C26 30 20 23 12 26Z"
    svg.path(flag, fill=c.HEART, stroke=c.darker(c.HEART, 0.2, 1.0), stroke_width=3, stroke_linejoin="round")
    svg.add("circle", cx=9.5, cy=7.5, r=4.5, fill=c.GOLD, stroke=c.GOLD_DARK, stroke_width=2)
    return svg.text()


def tap_hint():
    svg = Svg(160, 160)
    tip_x, tip_y = 66, 44
    parts = [
        ("rect", dict(x=52, y=44, width=28, height=72, rx=14)),                # pointing finger
        ("rect", dict(x=78, y=86, width=22, height=30, rx=11)),                # folded fingers
        ("rect", dict(x=96, y=92, width=22, height=28, rx=11)),
        ("rect", dict(x=48, y=92, width=72, height=52, rx=24)),                # palm
        ("rect", dict(x=-12, y=-24, width=24, height=48, rx=12,                 # thumb
                      transform="translate(50 118) rotate(42)")),
    ]
    with svg.group(transform="translate(3 -3) rotate(-10 80 100)"):
        # Tap marks round the fingertip.
        for angle in (-150, -90, -30):
            (ax, ay), (bx, by) = g.transform([(24, 0), (38, 0)], tip_x, tip_y + 12, 1.0, angle)
            svg.path(f"M{num(ax)} {num(ay)}L{num(bx)} {num(by)}", stroke=HAND_OUTLINE, stroke_width=5,
                     stroke_linecap="round", fill="none")
        for tag, attrs in parts:
            svg.add(tag, **attrs, fill=HAND_OUTLINE, stroke=HAND_OUTLINE, stroke_width=12, stroke_linejoin="round")
        svg.add("rect", x=54, y=138, width=60, height=18, rx=6, fill=c.SKY, stroke=HAND_OUTLINE, stroke_width=5)
        for tag, attrs in parts:
            svg.add(tag, **attrs, fill="#ffffff")
        for x, y, h in [(89, 96, 14), (107, 101, 12)]:
            svg.path(f"M{num(x)} {num(y + h)}V{num(y)}", stroke="#c9d0dc", stroke_width=3, stroke_linecap="round",
                     fill="none")
        svg.add("rect", x=58, y=50, width=6, height=26, rx=3, fill="#e8ecf3")
    return svg.text()


def button_pictures():
    return {
        "Sprites/button_shop": button_shop(),
        "Sprites/button_arcade": button_arcade(),
        "Sprites/button_watch_video": button_watch_video(),
        "Sprites/button_wide": button_wide(),
        "Sprites/page_dot": page_dot(),
        "Sprites/avatar": avatar(),
        "Sprites/goal_line": goal_line(),
        "Sprites/tap_hint": tap_hint(),
    }
