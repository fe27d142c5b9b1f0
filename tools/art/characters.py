# The 24 character portraits (256 x 256): one round critter each on a soft disc, its body in
# the character's feather colour (assets/Data/characters.json), told apart by what sits on its
# head and by its mouth. Rare ones get sparkles, epic ones a gold ring as well.

import math
import character_parts as p
import geometry as g
import palette as c
from picture import Picture, cheeks, eye, soft_body, twinkle
from shading import soft_ellipse_shadow

CX, CY, R = 128, 150, 72
BEAK = "#ff9f43"


class Critter:
    """How one character looks: body colour, disc colour, parts behind and over the body, mouth."""

    def __init__(self, body, disc, behind=(), over=(), mouth="beak", mouth_color=BEAK, rarity=0, belly=None,
                 eyes_on_top=False):
        self.body = body
        self.disc = disc
        self.behind = behind
        self.over = over
        self.mouth = mouth
        self.mouth_color = mouth_color
        self.rarity = rarity
        self.belly = belly
        self.eyes_on_top = eyes_on_top  # frog-like, in bumps on the head


def _part(fn, *args):
    """A head part with its colours given; drawn later at the body's place."""
    return lambda svg, cx, cy, r: fn(svg, cx, cy, r, *args)


# In catalogue order; colours follow the characters' feathers and trails.
CRITTERS = [
    Critter("#ffe066", "#ffd23f", behind=[_part(p.tuft, "#ffe066")]),                                  # Pip
    Critter("#f6bd60", "#f28482", over=[_part(p.spots, "#f28482"), _part(p.bow, "#f28482")]),          # Dottie
    Critter("#cfbaf0", "#a3c4f3", behind=[_part(p.round_ears, "#cfbaf0", "#f3e8ff")], mouth="small"),   # Crumble
    Critter("#ffb703", "#8ecae6", over=[_part(p.sailor_cap, "#5aa9d6")], mouth="bill"),                 # Waddles
    Critter("#7fc8f8", "#ffe45e", over=[_part(p.sunflower, "#ffe45e")]),                               # Sunny
    Critter("#dee2e6", "#b5b5b5", behind=[_part(p.round_ears, "#dee2e6", "#ffc9dc", 0.4, 52)],
            mouth="cat"),                                                                               # Pebble
    Critter("#fefae0", "#dda15e", behind=[_part(p.floppy_ears, "#dda15e")], mouth="nose"),             # Biscuit
    Critter("#b7e4c7", "#52b788", over=[_part(p.sprout, "#52b788")]),                                  # Juniper
    Critter("#cdb4db", "#ffafcc", behind=[_part(p.pointed_ears, "#cdb4db", "#ffc9dc")], mouth="cat"),  # Mochi
    Critter("#e9c46a", "#f4a261", over=[_part(p.beanie, "#f4a261")]),                                  # Tumble
    Critter("#e6ccb2", "#9c6644", over=[_part(p.acorn_cap, "#9c6644")], mouth="small"),                # Nutmeg
    Critter("#ffffff", "#ff9f1c", over=[_part(p.fruit_hat, "#ff9f1c")]),                               # Clementine
    Critter("#ffd166", "#ffb703", over=[_part(p.flower_crown, "#ffb703")], rarity=1),                  # Marigold
    Critter("#ced4da", "#adb5bd", behind=[_part(p.antenna, "#ced4da", c.HEART)],
            over=[_part(p.bolts, "#ced4da")], mouth="wide", rarity=1),                                  # Sprocket
    Critter("#a7c957", "#6a994e", behind=[_part(p.leafy_horns, "#6a994e")],
            over=[_part(p.berries, "#5a3d8a")], mouth="small", rarity=1),                               # Bramble
    Critter("#fcbf49", "#f77f00", over=[_part(p.chef_hat, "#ffffff")], rarity=1),                      # Saffron
    Critter("#ffffff", "#3a86ff", behind=[_part(p.plume, "#3a86ff")], rarity=1),                       # Quill
    Critter("#faedcd", "#e9c46a", over=[_part(p.ram_horns, "#d4a373"), _part(p.wool_puff, "#fffaf1")],
            mouth="small", rarity=1),                                                                   # Tansy
    Critter("#c7f9cc", "#80ed99", behind=[_part(p.eye_bumps, "#c7f9cc")], mouth="wide", rarity=1,
            eyes_on_top=True),                                                                          # Fennel
    Critter("#90e0ef", "#0077b6", over=[_part(p.headphones, "#0077b6")], rarity=1),                    # Cobalt
    Critter("#ffd670", "#ff70a6", behind=[_part(p.mane, "#ff70a6")], over=[_part(p.horn, "#ffffff")],
            mouth="small", rarity=2),                                                                   # Aurora
    Critter("#d00000", "#ff4d00", behind=[_part(p.flame, "#ff7a1a")], mouth="fang", rarity=2),         # Ember
    Critter("#3d5a80", "#e0fbfc", over=[_part(p.cloud_hat, "#e0fbfc")], mouth="small", rarity=2),      # Nimbus
    Critter("#8fb8ed", "#f1e3f3", over=[_part(p.crystal_crown, "#ffc8f0")], rarity=2),                 # Opaline
]


def _disc(svg, critter):
    tone = c.lighter(critter.disc, 0.7)
    paint = svg.radial([(0.0, c.lighter(tone, 0.5)), (1.0, tone)], 110, 100, 130)
    svg.add("circle", cx=128, cy=128, r=122, fill=paint)
    if critter.rarity == 2:
        ring = svg.linear([(0.0, c.GOLD_LIGHT), (0.5, c.GOLD), (1.0, c.GOLD_RIM)], 10, 10, 246, 246)
        svg.add("circle", cx=128, cy=128, r=119, fill="none", stroke=ring, stroke_width=7)
    if critter.rarity >= 1:
        for x, y, s in [(40, 64, 12), (216, 84, 10), (30, 170, 8), (222, 190, 9)]:
            twinkle(svg, x, y, s, "#ffffff", c.outline(tone))


def _is_dark(color):
    value = int(color[1:], 16)
    r, gr, b = (value >> 16) & 255, (value >> 8) & 255, value & 255
    return 0.299 * r + 0.587 * gr + 0.114 * b < 110


def portrait(critter):
    svg = Picture(256, 256)
    _disc(svg, critter)
    soft_ellipse_shadow(svg, CX, CY + R + 6, 56, 7, opacity=0.14, layers=5, spread=0.3)
    for part in critter.behind:
        part(svg, CX, CY, R)
    # Little wings, then the round body with a lighter belly.
    for side in (-1, 1):
        wing = g.transform(g.circle(0, 0, 1.0, 20), CX + side * (R - 2), CY + 16, 1.0, side * 38, sx=15, sy=30)
        soft_body(svg, wing, c.darker(critter.body, 0.06, 1.0), width=5, shine=False)
    body = [(CX + R * math.cos(a), CY + R * 0.97 * math.sin(a)) for a in (2 * math.pi * i / 32 for i in range(32))]
    soft_body(svg, body, critter.body, width=c.OUTLINE)
    belly = critter.belly or c.lighter(critter.body, 0.45)
    svg.add("ellipse", cx=CX, cy=CY + 36, rx=40, ry=26, fill=belly, opacity=0.55)
    for part in critter.over:
        part(svg, CX, CY, R)
    ring = "#ffffff" if _is_dark(critter.body) else None
    eye_y, eye_dx = (CY - R + 10, 30) if critter.eyes_on_top else (CY - 4, 27)
    for side in (-1, 1):
        eye(svg, CX + side * eye_dx, eye_y, 10, 13, ring)
    cheeks(svg, CX, CY + 20, 46, 13, 7, 0.55)
    p.mouth(svg, critter.mouth, CX, CY + 16, critter.mouth_color)
    return svg.text()


def character_pictures():
    return {f"Characters/portrait_{i:02d}": portrait(critter) for i, critter in enumerate(CRITTERS)}
