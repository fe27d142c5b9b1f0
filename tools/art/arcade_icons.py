# The arcade's app icons (256 x 256): a rounded square holding a little scene, one for every
# game in assets/Plexa/GameData.json, named after the game.

import json
import os

import geometry as g
from arcade_scenes import SCENES
from picture import Picture
from svg import poly_d

SIZE = 256
RADIUS = 56
CATALOGUE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                                          "Plexa", "GameData.json"))


class Tile:
    """The rounded square a scene draws into; shapes given here are kept inside it."""

    def __init__(self, svg):
        self.svg = svg
        self.outline = g.rounded_rect(0, 0, SIZE, SIZE, RADIUS, 10)

    def fill(self, paint):
        self.svg.add("rect", x=0, y=0, width=SIZE, height=SIZE, rx=RADIUS, fill=paint)

    def shape(self, points, **attrs):
        inside = g.clip_convex(points, self.outline)
        if len(inside) >= 3:
            self.svg.path(poly_d(inside), **attrs)


def icon(scene):
    svg = Picture(SIZE, SIZE)
    tile = Tile(svg)
    scene(svg, tile)
    # A faint rim light along the top edge, as on the screen's buttons.
    svg.add("rect", x=3, y=3, width=SIZE - 6, height=SIZE - 6, rx=RADIUS - 3, fill="none", stroke="#ffffff",
            stroke_width=4, opacity=0.35)
    return svg.text()


def game_names(path=CATALOGUE):
    """The catalogue's game names, in its order."""
    with open(path, encoding="utf-8") as source:
        games = json.load(source)["GameList"]
    return [game["gameName"] for game in games]


def arcade_icon_pictures():
    pictures = {}
    for index, name in enumerate(game_names()):
        if name not in SCENES:
            raise ValueError(f"{CATALOGUE}: GameList[{index}].gameName '{name}' has no icon scene in "
                             f"tools/art/arcade_scenes.py")
        pictures[f"Plexa/Icons/{name}"] = icon(SCENES[name])
    return pictures
