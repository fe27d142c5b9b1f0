#!/usr/bin/env python3
"""Step simulation of a player's progress: when each egg hatches and each unlock comes.

Reads the required likes from assets/Data/levels.json and the price table from
assets/Data/shop_items.json and prints the tables of docs/pacing.md. The rules it plays
by are the ones that document lists: taps at a steady rate, one like per tap; a like-coin
(5 coins, always caught) and a rewarded-video offer each after 240 s of play, play counting
only while the egg takes taps; a watched video pays 10 % of the likes (1,000 to 10,000)
and 100 coins and takes 30 s; a hatching takes 8.6 s, an unlock 13 s plus 3 s in the shop.
"""
import argparse
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
STEP = 0.1  # seconds
COIN_EVERY = 240.0
VIDEO_EVERY = 240.0
HATCH_SECONDS = 8.6
UNLOCK_SECONDS = 13.0 + 3.0
VIDEO_SECONDS = 30.0


def load(path):
    with open(os.path.join(ROOT, "assets", "Data", path), encoding="utf-8") as f:
        return json.load(f)


def simulate(required, prices, taps, videos, horizon):
    """Returns (egg done times, unlock times) in seconds; None where not reached in the horizon."""
    t = play_coin = play_video = 0.0
    likes = coins = 0.0
    eggs = [None] * len(required)
    unlocks = [None] * len(prices)
    egg = unlock = 0
    while t < horizon and (egg < len(required) or unlock < len(prices)):
        # Busy moments: a hatching, an unlock, a video. The like update that crosses a
        # requirement hatches the egg; otherwise one that reaches a price unlocks.
        if egg < len(required) and likes >= required[egg]:
            eggs[egg] = t
            egg += 1
            t += HATCH_SECONDS
            continue
        if unlock < len(prices) and coins >= prices[unlock]:
            coins -= prices[unlock]
            unlocks[unlock] = t
            unlock += 1
            t += UNLOCK_SECONDS
            continue
        if videos and play_video >= VIDEO_EVERY:
            play_video = 0.0
            likes += min(10000.0, max(1000.0, likes * 0.1))
            coins += 100
            t += VIDEO_SECONDS
            continue
        if play_coin >= COIN_EVERY:
            play_coin = 0.0
            coins += 5
        likes += taps * STEP
        play_coin += STEP
        play_video += STEP
        t += STEP
    return eggs, unlocks


def when(seconds):
    if seconds is None:
        return "—"
    if seconds < 100:
        return "%d s" % round(seconds)
    if seconds < 3600:
        return "%d min" % round(seconds / 60)
    hours = seconds / 3600
    return ("%.1f h" % hours) if hours < 20 else ("%d h" % round(hours))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hours", type=float, default=40, help="how long a player plays")
    args = parser.parse_args()
    required = [level["requiredLikes"] for level in load("levels.json")["levels"]]
    prices = load("shop_items.json")["shopUnlockTuning"]
    horizon = args.hours * 3600
    _, tapping = simulate(required, prices, 4, False, horizon)
    eggs, watching = simulate(required, prices, 4, True, horizon)
    print("| Unlock | Price | At, tapping only (4/s) | At, every video |")
    print("|---|---|---|---|")
    for n, price in enumerate(prices):
        print("| %d | %s | %s | %s |" % (n + 1, format(price, ","), when(tapping[n]), when(watching[n])))
    print()
    print("Last egg, every video: %s" % when(eggs[-1]))


if __name__ == "__main__":
    main()
