# The tutorial's pointing finger (160 x 160) in two poses that the game flips between: raised,
# and pressed with tap marks. The fingertip is at TIP in both, so the flip-book taps in place.

import geometry as g
import palette as c
from picture import Picture
from svg import num

TIP = (64, 40)
SLATE = "#4b5263"  # white on white takes slate, like the tap hint

# The hand with its fingertip at the origin, pointing up.
_PARTS = [
    ("rect", dict(x=-14, y=0, width=28, height=74, rx=14)),      # pointing finger
    ("rect", dict(x=12, y=44, width=22, height=30, rx=11)),      # folded fingers
    ("rect", dict(x=30, y=50, width=22, height=28, rx=11)),
    ("rect", dict(x=-18, y=50, width=72, height=52, rx=24)),     # palm
    ("rect", dict(x=-12, y=-24, width=24, height=48, rx=12,      # thumb
                  transform="translate(-16 76) rotate(42)")),
]


def _hand(svg, pose_transform):
    with svg.group(transform=pose_transform):
        for tag, attrs in _PARTS:
            svg.add(tag, **attrs, fill=SLATE, stroke=SLATE, stroke_width=12, stroke_linejoin="round")
        svg.add("rect", x=-12, y=96, width=60, height=18, rx=6, fill=c.SKY, stroke=SLATE, stroke_width=5)
        for tag, attrs in _PARTS:
            svg.add(tag, **attrs, fill="#ffffff")
        for x, y, h in [(23, 54, 14), (41, 59, 12)]:
            svg.path(f"M{x} {y + h}V{y}", stroke="#c9d0dc", stroke_width=3, stroke_linecap="round", fill="none")
        svg.add("rect", x=-8, y=6, width=6, height=26, rx=3, fill="#e8ecf3")


def finger(pressed):
    svg = Picture(160, 160)
    tx, ty = TIP
    if pressed:
        svg.add("ellipse", cx=tx, cy=ty + 2, rx=22, ry=9, fill=c.LILAC_BUTTON, opacity=0.25)
        for angle in (-150, -90, -30):
            (ax, ay), (bx, by) = g.transform([(22, 0), (34, 0)], tx, ty + 4, 1.0, angle)
            svg.path(f"M{num(ax)} {num(ay)}L{num(bx)} {num(by)}", stroke=SLATE, stroke_width=5,
                     stroke_linecap="round", fill="none")
        # Pressed: tipped further over and shortened, as if pushing into the screen.
        pose = f"translate({tx} {ty}) rotate(-6) scale(0.96 0.9)"
    else:
        pose = f"translate({tx} {ty}) rotate(-16) scale(1.04)"
    _hand(svg, pose)
    return svg.text()


def finger_pictures():
    return {"Tutorial/finger_up": finger(False), "Tutorial/finger_down": finger(True)}
