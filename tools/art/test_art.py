# Checks of the art generator against the game's data and the rasteriser's rules.
# Usage: python3 tools/art/test_art.py   (or python3 -m unittest discover tools/art)

import json
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_art  # noqa: E402
from picture import Picture  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def _data(name):
    with open(os.path.join(ASSETS, "Data", name), encoding="utf-8") as source:
        return json.load(source)


def pictures_the_data_names():
    """Every picture path the designer data and the arcade catalogue refer to, with where."""
    named = []
    shop = _data("shop_items.json")
    named += [(item["unlockedSprite"], f"shop_items.json shopItems[{i}]") for i, item in enumerate(shop["shopItems"])]
    named.append((shop["notBoughtSprite"], "shop_items.json notBoughtSprite"))
    decorations = _data("decorations.json")
    named.append((decorations["trophyTable"]["sprite"], "decorations.json trophyTable"))
    named += [(t["sprite"], f"decorations.json trophyDecorations[{i}]")
              for i, t in enumerate(decorations["trophyDecorations"])]
    named += [(c["imagePortrait"], f"characters.json listShopBirds[{i}]")
              for i, c in enumerate(_data("characters.json")["listShopBirds"])]
    tutorial = _data("tutorial.json")
    named += [(f["frame"], f"tutorial.json tutorialFrames[{i}]") for i, f in enumerate(tutorial["tutorialFrames"])]
    named += [(f, f"tutorial.json fingerSprites[{i}]") for i, f in enumerate(tutorial["fingerSprites"])]
    named += [(offer["icon"], f"rewards.json {key}") for key, offer in _data("rewards.json").items()
              if isinstance(offer, dict) and "icon" in offer]
    with open(os.path.join(ASSETS, "Plexa", "GameData.json"), encoding="utf-8") as source:
        games = json.load(source)["GameList"]
    named += [(f"Plexa/Icons/{g['gameName']}", f"GameData.json GameList[{i}]") for i, g in enumerate(games)]
    return named


# The canvas each family of pictures is drawn at, as the game places them.
SIZES = [
    ("Decorations/backdrop_", (1000, 800)),
    ("Decorations/trophy_shelf", (960, 120)),
    ("Decorations/trophy_", (160, 200)),
    ("Decorations/", (520, 640)),        # worn or placed on the egg: registered to the egg picture
    ("Shop/cell_egg", (520, 640)),      # the egg a cell tries the worn pictures on
    ("Shop/cell", (272, 340)),
    ("Shop/switch", (148, 56)),
    ("Shop/button_close", (96, 96)),
    ("Shop/gift_box", (420, 420)),
    ("Shop/button_unlock", (440, 150)),
    ("Shop/confetti_", None),
    ("Shop/", (200, 200)),
    ("Rewards/", (128, 128)),
    ("Tutorial/frame_", (720, 540)),
    ("Tutorial/finger_", (160, 160)),
    ("Characters/", (256, 256)),
    ("Plexa/Icons/", (256, 256)),
    ("Plexa/panel_pattern", (256, 256)),  # one repeat of the background tile
    ("Plexa/featured_card", (1000, 560)),  # the featured card at the reference width
    ("Plexa/game_button", (490, 375)),     # a grid cell at the reference width
]


class ArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pictures = make_art.all_pictures()

    def test_every_picture_the_data_names_is_drawn(self):
        for path, where in pictures_the_data_names():
            self.assertTrue(path in self.pictures, f"{where} names '{path}', which the generator does not draw")

    def test_pictures_have_the_canvas_their_use_needs(self):
        for name, text in self.pictures.items():
            size = next((s for prefix, s in SIZES if name.startswith(prefix)), None)
            if size is None:
                continue
            head = text.split("\n", 1)[0]
            w, h = size
            self.assertIn(f'width="{w}" height="{h}" viewBox="0 0 {w} {h}"', head, name)

    def test_gradients_are_defined_once_and_before_use(self):
        for name, text in self.pictures.items():
            ids = re.findall(r'id="([^"]+)"', text)
            self.assertEqual(len(ids), len(set(ids)), f"{name}: a gradient id is defined twice")
            for ref in re.finditer(r"url\(#([^)]+)\)", text):
                definition = text.find(f'id="{ref.group(1)}"')
                self.assertTrue(0 <= definition < ref.start(), f"{name}: url(#{ref.group(1)}) before its gradient")

    def test_the_committed_pictures_are_what_the_generator_writes(self):
        for name, text in self.pictures.items():
            path = os.path.join(ASSETS, name + ".svg")
            self.assertTrue(os.path.exists(path), f"{name}.svg is missing: run tools/art/make_art.py")
            with open(path, encoding="utf-8") as committed:
                self.assertTrue(committed.read() == text, f"{name}.svg differs from the generator's: run make_art.py")


class EmbedTest(unittest.TestCase):
    def test_embedding_the_same_picture_twice_keeps_both_gradients_apart(self):
        inner = Picture(10, 10)
        paint = inner.linear([(0, "#ff0000"), (1, "#0000ff")], 0, 0, 10, 0)
        inner.add("rect", x=0, y=0, width=10, height=10, fill=paint)
        host = Picture(40, 20)
        host.add("circle", cx=5, cy=5, r=5, fill=host.radial([(0, "#ffffff"), (1, "#000000")], 5, 5, 5))
        host.embed(inner.text(), "translate(0 0)")
        host.embed(inner.text(), "translate(20 0)")
        text = host.text()
        ids = re.findall(r'id="([^"]+)"', text)
        self.assertEqual(len(ids), 3)
        self.assertEqual(len(set(ids)), 3)
        used = re.findall(r"url\(#([^)]+)\)", text)
        self.assertEqual(sorted(used), sorted(ids))


if __name__ == "__main__":
    unittest.main()
