#!/usr/bin/env python3
# Synthesises the game's sound effects into assets/Audio/ (same bytes on every run): the ten
# built-in ones and the character shop's own.
# Usage: python3 tools/sfx/make_sfx.py [--out AUDIO_DIR]

import argparse
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from synth import (bandpass, envelope, fm_bell, highpass, lowpass, mix, noise, scale, shape,  # noqa: E402
                   sweep, tone, write_wav)


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


C5, E5, G5, A5, B5, C6, D6, E6, G6, A6, C7 = 72, 76, 79, 81, 83, 84, 86, 88, 91, 93, 96


def egg_poke():
    """A soft round "boop": a sine dropping a fifth, gone in 80 ms."""
    body = tone(0.08, sweep(note(E6) * 0.75, note(A5) * 0.75, 0.05), "sine")
    second = scale(tone(0.08, sweep(note(E6) * 1.5, note(A5) * 1.5, 0.05), "sine"), 0.18)
    return envelope(mix(0.08, (0, body), (0, second)), attack=0.003, decay=0.022, release=0.012)


def egg_charge(rng):
    """Charging up: a rising tone with a quickening wobble over a rising breath of noise."""
    length = 1.2
    rise = sweep(170.0, 880.0, 1.1)
    main = tone(length, rise, "triangle", vibrato=(7.0, 0.012))
    octave = scale(tone(length, lambda t: rise(t) * 2.0, "sine"), 0.35)

    def wobble(t):
        rate = 5.0 + 16.0 * (t / length) ** 1.5
        return 0.75 + 0.25 * math.sin(2 * math.pi * rate * t * (0.6 + 0.4 * t / length))

    tonal = shape(mix(length, (0, main), (0, octave)), wobble)
    air = bandpass(noise(length, rng), lambda t: 300 + 1500 * t / length, lambda t: 900 + 2600 * t / length, 3)
    swell = lambda t: (t / length) ** 1.6  # noqa: E731
    sound = mix(length, (0, shape(tonal, lambda t: 0.25 + 0.75 * swell(t))), (0, shape(scale(air, 1.4), swell)))
    return envelope(sound, attack=0.05, release=0.09)


def jab(rng):
    """A punchy crack: a bright noise snap over a low thump."""
    length = 0.2
    snap = envelope(bandpass(noise(length, rng), 1800, 6500), attack=0.001, decay=0.018, release=0.02)
    thump = envelope(tone(length, sweep(150.0, 55.0, 0.12), "sine"), attack=0.002, decay=0.06, release=0.03)
    knock = envelope(tone(length, sweep(700.0, 300.0, 0.03), "triangle"), attack=0.001, decay=0.012, release=0.02)
    return mix(length, (0, scale(snap, 1.6)), (0, scale(thump, 1.0)), (0, scale(knock, 0.4)))


def _pluck(freq, seconds, brightness=1.0):
    """A soft mallet note: triangle plus a little bell shimmer."""
    body = envelope(tone(seconds, freq, "triangle"), attack=0.004, decay=seconds * 0.35, release=0.05)
    bell = envelope(fm_bell(seconds, freq * 2, 2.0, 1.2 * brightness, seconds * 0.25), attack=0.002,
                    release=0.05)
    return mix(seconds, (0, body), (0, scale(bell, 0.3)))


def win_jingle():
    """A happy rising arpeggio that lands on a ringing major chord."""
    length = 1.5
    steps = [(0.00, C5), (0.11, E5), (0.22, G5), (0.33, C6), (0.44, E6)]
    parts = [(t, scale(_pluck(note(m), 0.4), 0.8)) for t, m in steps]
    chord = [(0.58, scale(_pluck(note(m), 0.9), 0.55)) for m in (G5, C6, E6, G6)]
    sparkle = (0.58, scale(envelope(fm_bell(0.8, note(C7), 3.0, 1.5, 0.2), attack=0.002, release=0.05), 0.25))
    return envelope(mix(length, *parts, *chord, sparkle), attack=0.002, release=0.08)


def egg_complete():
    """A bright ding: a bell with a higher inharmonic partial."""
    length = 0.6
    ding = fm_bell(length, note(G6), ratio=1.4, index=2.2, decay=0.22)
    partial = scale(fm_bell(length, note(G6) * 2.76, ratio=1.0, index=0.3, decay=0.09), 0.25)
    under = scale(fm_bell(length, note(C6), ratio=2.0, index=0.8, decay=0.18), 0.35)
    return envelope(mix(length, (0, ding), (0, partial), (0, under)), attack=0.002, release=0.06)


def spacey_woosh(rng):
    """A sweeping, phasing woosh: noise through a band that opens and closes, and a falling glide."""
    length = 0.8

    def centre(t):
        u = t / length
        return 400.0 + 3600.0 * math.sin(math.pi * u) ** 2

    air = bandpass(noise(length, rng), lambda t: centre(t) * 0.6, lambda t: centre(t) * 1.4)
    glide = sweep(1400.0, 260.0, length)
    a = tone(length, glide, "sine")
    b = tone(length, lambda t: glide(t) * 1.012, "sine", vibrato=(5.0, 0.02))
    swell = lambda t: math.sin(math.pi * t / length) ** 1.5  # noqa: E731
    voice = scale(mix(length, (0, a), (0, b)), 0.4)
    sound = mix(length, (0, shape(scale(air, 3.0), swell)), (0, shape(voice, swell)))
    return envelope(sound, attack=0.01, release=0.05)


def swoosh(rng):
    """A quick swoosh: a noise band rising in pitch, loudest a third of the way in."""
    length = 0.35
    air = bandpass(noise(length, rng), lambda t: 500 + 2500 * t / length, lambda t: 1500 + 6000 * t / length)

    def swell(t):
        u = t / length
        return (u / 0.35) ** 2 if u < 0.35 else math.exp(-(u - 0.35) * 5.0)

    return envelope(shape(air, swell), attack=0.005, release=0.04)


def button_down(rng):
    """A clean UI click: a tiny falling blip and a filtered tick."""
    length = 0.06
    blip = envelope(tone(length, sweep(2000.0, 1300.0, 0.02), "sine"), attack=0.0012, decay=0.009, release=0.01)
    tick = envelope(highpass(noise(length, rng), 3000), attack=0.0005, decay=0.003, release=0.01)
    return mix(length, (0, blip), (0, scale(tick, 0.35)))


def char_unlock(rng):
    """A sparkling fanfare: a fast rising run of bells, a warm chord and a shower of twinkles."""
    length = 1.2
    run = [(0.07 * i, scale(envelope(fm_bell(0.5, note(m), 2.0, 1.6, 0.16), attack=0.002, release=0.04), 0.7))
           for i, m in enumerate((G5, C6, E6, G6))]
    chord = [(0.3, scale(_pluck(note(m), 0.85, 0.6), 0.45)) for m in (C6, E6, G6)]
    twinkles = []
    pentatonic = (C7, 98, 100, 103, 105, 108)
    for k in range(16):
        at = 0.3 + k * 0.042 + rng.uniform(0.0, 0.02)
        m = rng.choice(pentatonic)
        ping = envelope(fm_bell(0.22, note(m), 3.0, 1.0, 0.05), attack=0.001, release=0.03)
        twinkles.append((at, scale(ping, 0.22 * (1.0 - k / 20.0))))
    shimmer = shape(bandpass(noise(length, rng), 5000, 11000),
                    lambda t: 0.12 * math.sin(math.pi * min(1.0, t / length)))
    sound = mix(length, *run, *chord, *twinkles, (0, shimmer))
    return envelope(sound, attack=0.002, release=0.1)


def coin_get():
    """The two-note coin pickup: a short B, then a ringing E above it."""
    length = 0.3
    first = envelope(lowpass(lowpass(tone(0.075, note(B5), "square"), 4000), 4000), attack=0.002, hold=0.05,
                     release=0.01)
    second = envelope(lowpass(lowpass(tone(0.225, note(E6), "square"), 4000), 4000), attack=0.002, decay=0.07,
                      release=0.04)
    return mix(length, (0, first), (0.075, second))


def box_spin(rng):
    """A quarter turn of the gift box: a short papery flick over a wooden tock."""
    length = 0.09
    flick = envelope(bandpass(noise(length, rng), 1200, 4200), attack=0.001, decay=0.02, release=0.02)
    tock = envelope(tone(length, sweep(520.0, 380.0, 0.03), "triangle"), attack=0.001, decay=0.025, release=0.02)
    return mix(length, (0, scale(flick, 0.8)), (0, tock))


def box_land(rng):
    """The gift box lands: a soft cardboard thud with a little rattle."""
    length = 0.32
    thud = envelope(tone(length, sweep(120.0, 60.0, 0.15), "sine"), attack=0.002, decay=0.09, release=0.05)
    rattle = envelope(bandpass(noise(length, rng), 400, 1800), attack=0.002, decay=0.05, release=0.05)
    return mix(length, (0, thud), (0.01, scale(rattle, 0.6)))


def box_pop(rng):
    """The box bursts: a bright pop, a falling whoosh of air and a few sparkles."""
    length = 0.7
    pop = envelope(mix(0.12, (0, tone(0.12, sweep(900.0, 200.0, 0.06), "sine")),
                       (0, scale(highpass(noise(0.12, rng), 2000), 0.7))), attack=0.001, decay=0.03, release=0.04)
    air = envelope(bandpass(noise(length, rng), lambda t: 3000 - 2500 * t / length, lambda t: 8000 - 5000 * t / length),
                   attack=0.005, decay=0.2, release=0.2)
    sparkles = [(0.08 + 0.07 * k, scale(envelope(fm_bell(0.2, note(m), 3.0, 1.0, 0.05), attack=0.001, release=0.03),
                                        0.25)) for k, m in enumerate((C7, 100, 103, 105))]
    return mix(length, (0, scale(pop, 1.3)), (0, scale(air, 0.5)), *sparkles)


def purse_gain():
    """A large credit lands on the purse: three quick rising coin pings."""
    length = 0.42
    pings = [(0.09 * k, envelope(lowpass(tone(0.16, note(m), "square"), 3500), attack=0.002, decay=0.06,
                                 release=0.04)) for k, m in enumerate((E6, G6, C7))]
    return mix(length, *pings)


# The square-wave coin is denser than the rest: it peaks lower so that it sounds as loud.
PEAK_DB = {"snd_coinGet": -7.0, "snd_purseGain": -7.0}


def all_sounds():
    rng = random.Random(20240611)
    return {
        "snd_EggCharge": egg_charge(rng),
        "snd_EggPoke": egg_poke(),
        "snd_jab": jab(rng),
        "snd_WinJingle": win_jingle(),
        "snd_eggComplete": egg_complete(),
        "snd_spaceyWoosh": spacey_woosh(rng),
        "snd_swoosh": swoosh(rng),
        "snd_buttonDown": button_down(rng),
        "snd_CharUnlock": char_unlock(rng),
        "snd_coinGet": coin_get(),
        **char_shop_sounds(),
    }


def char_shop_sounds():
    rng = random.Random(20261224)  # its own draws, so the sounds above keep their bytes
    return {
        "snd_boxSpin": box_spin(rng),
        "snd_boxLand": box_land(rng),
        "snd_boxPop": box_pop(rng),
        "snd_purseGain": purse_gain(),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Synthesises the game's sound effects.")
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets", "Audio")),
                        help="the folder to write the WAV files into (default: assets/Audio/)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    sounds = all_sounds()
    for name, signal in sounds.items():
        write_wav(os.path.join(args.out, name + ".wav"), signal, PEAK_DB.get(name, -3.0))
    print(f"wrote {len(sounds)} sounds into {args.out}")


if __name__ == "__main__":
    main()
