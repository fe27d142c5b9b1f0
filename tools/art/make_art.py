#!/usr/bin/env python3
# Writes every SVG picture of the game into assets/ (same bytes on every run).
# Usage: python3 tools/art/make_art.py [--out ASSETS_DIR]

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from arcade_icons import arcade_icon_pictures  # noqa: E402
from arcade_panel import arcade_panel_pictures  # noqa: E402
from char_shop_art import char_shop_pictures  # noqa: E402
from characters import character_pictures  # noqa: E402
from cracks import crack_pictures  # noqa: E402
from decor_backdrops import backdrop_pictures  # noqa: E402
from decor_extras import extra_pictures  # noqa: E402
from decor_hats import hat_pictures  # noqa: E402
from decor_pets import pet_pictures  # noqa: E402
from decor_props import prop_pictures  # noqa: E402
from decor_wear import wear_pictures  # noqa: E402
from egg_faces import face_pictures  # noqa: E402
from egg_inside import inside_pictures  # noqa: E402
from eggs import egg_pictures  # noqa: E402
from minigame_art import minigame_pictures  # noqa: E402
from reward_icons import reward_icon_pictures  # noqa: E402
from shop_locked import locked_pictures  # noqa: E402
from shop_panels import shop_panel_pictures  # noqa: E402
from svg import check_drawable  # noqa: E402
from sprites_fx import fx_pictures  # noqa: E402
from trophies import trophy_pictures  # noqa: E402
from tutorial_frames import tutorial_pictures  # noqa: E402
from ui_buttons import button_pictures  # noqa: E402
from ui_frames import frame_pictures  # noqa: E402


def all_pictures():
    pictures = {}
    for make in (egg_pictures, crack_pictures, face_pictures, inside_pictures, fx_pictures,
                 frame_pictures, button_pictures,
                 hat_pictures, wear_pictures, prop_pictures, pet_pictures, extra_pictures,
                 backdrop_pictures, trophy_pictures, locked_pictures, shop_panel_pictures, reward_icon_pictures,
                 character_pictures, arcade_icon_pictures, arcade_panel_pictures, tutorial_pictures,
                 minigame_pictures, char_shop_pictures):
        pictures.update(make())
    return pictures


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Regenerates the game's SVG art.")
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets")),
                        help="the resources folder to write into (default: assets/)")
    args = parser.parse_args()
    pictures = all_pictures()
    for name, text in sorted(pictures.items()):
        check_drawable(text, name)
        path = os.path.join(args.out, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    print(f"wrote {len(pictures)} pictures into {args.out}")


if __name__ == "__main__":
    main()
