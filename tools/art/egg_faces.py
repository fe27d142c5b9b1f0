# The face overlays (520 x 640, transparent, placed on the egg): the happy face while it is
# liked (and its blink), the chick's delighted face once it has hatched.

import geometry as g
import palette as c
from shading import highlight
from svg import Svg, num, poly_d

EYE_Y = g.EGG_CY + 40
EYE_DX = 62
MOUTH_Y = EYE_Y + 46


def _cheeks(svg, opacity=0.5):
    for side in (-1, 1):
        svg.add("ellipse", cx=g.EGG_CX + side * 104, cy=EYE_Y + 44, rx=30, ry=16, fill=c.BLUSH, opacity=opacity)


def _eye(svg, x, y):
    svg.add("ellipse", cx=x, cy=y, rx=20, ry=27, fill=c.INK)
    svg.add("circle", cx=x + 6, cy=y - 10, r=7.5, fill="#ffffff")
    svg.add("circle", cx=x - 6, cy=y + 10, r=3.5, fill="#ffffff", opacity=0.9)


def _smile_mouth(svg):
    x0, x1 = g.EGG_CX - 24, g.EGG_CX + 24
    svg.path(f"M{num(x0)} {num(MOUTH_Y)}Q{num(g.EGG_CX)} {num(MOUTH_Y + 34)} {num(x1)} {num(MOUTH_Y)}Z",
             fill=c.INK, stroke=c.INK, stroke_width=4, stroke_linejoin="round")
    svg.add("ellipse", cx=g.EGG_CX, cy=MOUTH_Y + 12, rx=10, ry=4.5, fill="#ff8fa8")


def face_normal():
    svg = Svg(g.EGG_W, g.EGG_H)
    _cheeks(svg)
    for side in (-1, 1):
        _eye(svg, g.EGG_CX + side * EYE_DX, EYE_Y)
    _smile_mouth(svg)
    return svg.text()


def face_blink():
    """The resting face with its eyes shut for a blink: soft lids where the eyes were."""
    svg = Svg(g.EGG_W, g.EGG_H)
    _cheeks(svg)
    for side in (-1, 1):
        x = g.EGG_CX + side * EYE_DX
        svg.path(f"M{num(x - 20)} {num(EYE_Y + 2)}Q{num(x)} {num(EYE_Y + 16)} {num(x + 20)} {num(EYE_Y + 2)}",
                 fill="none", stroke=c.INK, stroke_width=7, stroke_linecap="round")
    _smile_mouth(svg)
    return svg.text()


# The chick's face, drawn on the opened egg: the chick's body is a circle round CHICK_*.
CHICK_X, CHICK_Y = g.EGG_CX, g.EGG_CY + 16


def face_cracked():
    """The chick just out of its egg, delighted: eyes squeezed into happy arcs, beak wide open
    in a laugh, rosy cheeks and a glint of sparkle beside it."""
    svg = Svg(g.EGG_W, g.EGG_H)
    for side in (-1, 1):
        svg.add("ellipse", cx=CHICK_X + side * 86, cy=CHICK_Y + 22, rx=26, ry=15, fill=c.BLUSH, opacity=0.75)
    for side in (-1, 1):
        x, y = CHICK_X + side * 50, CHICK_Y - 14
        # Happy eyes: upturned arcs, thick and round-ended.
        svg.path(f"M{num(x - 19)} {num(y + 8)}Q{num(x)} {num(y - 20)} {num(x + 19)} {num(y + 8)}",
                 fill="none", stroke=c.INK, stroke_width=9, stroke_linecap="round")
    beak = "#ff9f43"
    top = CHICK_Y + 10
    # The open beak: the upper half over a laughing mouth with its tongue.
    svg.path(f"M{num(CHICK_X - 30)} {num(top + 8)}Q{num(CHICK_X)} {num(top + 70)} {num(CHICK_X + 30)} {num(top + 8)}Z",
             fill="#c2415a", stroke=c.outline(beak), stroke_width=c.OUTLINE * 0.75, stroke_linejoin="round")
    svg.add("ellipse", cx=CHICK_X, cy=top + 36, rx=14, ry=9, fill="#ff8fa8")
    svg.path(f"M{num(CHICK_X - 32)} {num(top + 10)}Q{num(CHICK_X)} {num(top - 22)} {num(CHICK_X + 32)} {num(top + 10)}"
             f"Q{num(CHICK_X)} {num(top + 22)} {num(CHICK_X - 32)} {num(top + 10)}Z",
             fill=beak, stroke=c.outline(beak), stroke_width=c.OUTLINE * 0.75, stroke_linejoin="round")
    highlight(svg, CHICK_X - 10, top - 2, 5, 9, -60, 0.7)
    for x, y, size in [(CHICK_X + 128, CHICK_Y - 100, 22), (CHICK_X - 140, CHICK_Y - 84, 16)]:
        svg.path(poly_d(g.sparkle(x, y, size)), fill="#ffffff", stroke=c.outline(c.SUN), stroke_width=3,
                 stroke_linejoin="round")
    return svg.text()


def face_pictures():
    return {"Eggs/face_normal": face_normal(), "Eggs/face_blink": face_blink(),
            "Eggs/face_cracked": face_cracked()}
