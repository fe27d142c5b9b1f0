# The welcome tutorial's four pictures (720 x 540), built from the game's own art: tap the egg
# to like it; at its goal the egg cracks open; catch the falling coins in the bonus game;
# coins unlock decorations for the egg.

import random

import cracks
import decor_hats
import decor_wear
import egg_faces
import egg_inside
import eggs
import geometry as g
import palette as c
import sprites_fx
import tutorial_finger
import ui_buttons
from picture import Picture, twinkle
from shading import soft_ellipse_shadow
from svg import poly_d

W, H = 720, 540
EGG_SIZE = (g.EGG_W, g.EGG_H)


def _base(seed):
    svg = Picture(W, H)
    paint = svg.linear([(0.0, "#f8f6ff"), (1.0, "#eeeefc")], 0, 0, 0, H)
    svg.add("rect", x=0, y=0, width=W, height=H, rx=36, fill=paint)
    rng = random.Random(seed)
    tones = ["#ffd3e1", "#cdeeff", "#fff0b8", "#d9f5e6", "#e6dcff"]
    for i in range(14):
        x, y = rng.uniform(40, W - 40), rng.uniform(40, H - 40)
        if 150 < x < 570 and 70 < y < 470:
            continue
        if i % 3 == 0:
            svg.path(poly_d(g.sparkle(x, y, rng.uniform(9, 14))), fill=tones[i % 5])
        else:
            svg.add("circle", cx=x, cy=y, r=rng.uniform(4, 8), fill=tones[i % 5])
    return svg


def _egg(svg, cx, cy, width, index=0, cracked=False, wearing=()):
    """An egg picture with its face (dizzy and cracked through if `cracked`) and decorations,
    the egg's middle at (cx, cy), `width` units wide."""
    k = width / g.EGG_W
    place = f"translate({cx} {cy}) scale({k}) translate({-g.EGG_CX} {-g.EGG_CY})"
    svg.embed(eggs.EGGS[index](), place)
    if cracked:
        svg.embed(cracks.crack_picture(4), place)
    svg.embed(egg_faces.face_cracked() if cracked else egg_faces.face_normal(), place)
    for decoration in wearing:
        svg.embed(decoration, place)


def _floor(svg, cx, y, rx):
    soft_ellipse_shadow(svg, cx, y, rx, rx * 0.12, opacity=0.12, layers=6, spread=0.4)


def _bar(svg, x, y, w, h, filled, light, base):
    svg.add("rect", x=x, y=y, width=w, height=h, rx=h / 2, fill=c.TRACK)
    if filled > 0:
        paint = svg.linear([(0.0, light), (1.0, base)], x, 0, x + w, 0)
        svg.add("rect", x=x, y=y, width=max(h, w * filled), height=h, rx=h / 2, fill=paint)
        svg.add("rect", x=x + h * 0.4, y=y + h * 0.16, width=max(0.0, w * filled - h * 0.8), height=h * 0.24,
                rx=h * 0.12, fill="#ffffff", opacity=0.5)


def _arrow(svg, cx, cy, length=90):
    base = c.LILAC_BUTTON
    half = length / 2
    shape = [(cx - half, cy - 14), (cx + half - 30, cy - 14), (cx + half - 30, cy - 32), (cx + half, cy),
             (cx + half - 30, cy + 32), (cx + half - 30, cy + 14), (cx - half, cy + 14)]
    svg.path(poly_d(shape), fill=base, stroke=c.outline(base), stroke_width=c.OUTLINE, stroke_linejoin="round")
    shine = [(cx - half + 8, cy - 8), (cx + half - 36, cy - 8), (cx + half - 36, cy - 4), (cx - half + 8, cy - 4)]
    svg.path(poly_d(shine), fill="#ffffff", opacity=0.4)


def _finger(svg, tip_x, tip_y, pressed=True, size=160):
    k = size / 160
    tx, ty = tutorial_finger.TIP
    svg.embed(tutorial_finger.finger(pressed), f"translate({tip_x} {tip_y}) scale({k}) translate({-tx} {-ty})")


def frame_tap():
    """Tap the egg to like it: a finger taps, hearts float up, the likes bar fills."""
    svg = _base(1)
    _floor(svg, 300, 446, 140)
    _egg(svg, 300, 258, 300, 3)
    _finger(svg, 378, 330)
    heart = sprites_fx.heart_particle()
    for x, y, s, turn in [(446, 250, 44, 12), (486, 170, 58, -10), (420, 120, 36, 8), (540, 98, 46, 16)]:
        svg.fit(heart, (48, 48), x, y, s, turn)
    svg.fit(sprites_fx.heart_filled(), (96, 96), 612, 300, 88)
    _bar(svg, 560, 374, 110, 22, 0.6, c.HEART_LIGHT, c.HEART)
    twinkle(svg, 616, 220, 14, "#ffffff", c.HEART_LIGHT)
    return svg.text()


def frame_crack():
    """At its goal the egg cracks, then opens: a full goal bar under the cracked egg, an arrow
    to the chick."""
    svg = _base(2)
    _floor(svg, 180, 420, 100)
    _egg(svg, 180, 250, 230, 1, cracked=True)
    _bar(svg, 80, 468, 200, 22, 1.0, c.HEART_LIGHT, c.HEART)
    svg.fit(ui_buttons.goal_line(), (40, 60), 290, 462, 36)
    _arrow(svg, 362, 260)
    svg.fit(sprites_fx.sun_rays(), (1024, 1024), 544, 250, 340)
    _floor(svg, 544, 430, 100)
    svg.fit(egg_inside.egg_inside(), EGG_SIZE, 544, 248, 260)
    return svg.text()


def frame_coins():
    """The bonus game: like-coins rain down and a finger catches one."""
    svg = _base(3)
    # The coin counter pill at the top.
    svg.add("rect", x=220, y=34, width=280, height=56, rx=28, fill="#ffffff", stroke=c.TRACK, stroke_width=4)
    svg.fit(sprites_fx.coin(), (96, 96), 254, 62, 46)
    _bar(svg, 290, 52, 184, 20, 0.45, c.GOLD_LIGHT, c.GOLD)
    coin = sprites_fx.like_coin()
    for x, y, s in [(130, 170, 80), (300, 240, 96), (590, 180, 84), (210, 400, 72), (470, 410, 78), (640, 350, 64)]:
        for k in range(3):
            svg.add("rect", x=x - 4 + (k - 1) * 16, y=y - s * 0.5 - 46 + abs(k - 1) * 12, width=8,
                    height=34 - abs(k - 1) * 10, rx=4, fill=c.GOLD, opacity=0.35)
        svg.fit(coin, (128, 128), x, y, s)
    # The caught coin bursts into sparkles under the finger.
    cx, cy = 440, 250
    for x, y, s in [(cx - 60, cy - 40, 16), (cx + 56, cy - 52, 20), (cx + 66, cy + 20, 12), (cx - 52, cy + 34, 13)]:
        twinkle(svg, x, y, s, c.SUN, c.GOLD_RIM)
    svg.fit(coin, (128, 128), cx, cy, 100)
    _finger(svg, cx + 6, cy + 8)
    return svg.text()


def frame_unlock():
    """Coins buy decorations: a pile of coins, an arrow, the egg in its new hat and glasses."""
    svg = _base(4)
    coin = sprites_fx.coin()
    _floor(svg, 170, 400, 110)
    for x, y in [(110, 372), (170, 378), (230, 372), (140, 330), (200, 334), (170, 288)]:
        svg.fit(coin, (96, 96), x, y, 84)
    svg.fit(coin, (96, 96), 248, 240, 60, 20)
    _arrow(svg, 344, 300)
    _floor(svg, 540, 470, 120)
    _egg(svg, 540, 290, 290, 4, wearing=[decor_wear.sunglasses(), decor_hats.party_hat()])
    for x, y, s in [(400, 120, 18), (680, 170, 14), (660, 410, 12), (420, 430, 10)]:
        twinkle(svg, x, y, s, "#ffffff", c.outline(c.LILAC))
    return svg.text()


def tutorial_pictures():
    pictures = {f"Tutorial/frame_{i + 1:02d}": make() for i, make in
                enumerate((frame_tap, frame_crack, frame_coins, frame_unlock))}
    pictures.update(tutorial_finger.finger_pictures())
    return pictures
