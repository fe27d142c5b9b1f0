# Small synthesis kit for the game's sound effects: oscillators with pitch sweeps, envelopes,
# one-pole filtered noise, FM bells, mixing, and writing 16-bit mono WAV at 44100 Hz.

import math
import struct
import wave

RATE = 44100
PEAK = 10 ** (-3.0 / 20.0)  # effects peak at -3 dBFS unless they would sound louder than the rest


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


# [SECTION] oscillators -----------------------------------------------------------------

def _wave(shape, phase):
    if shape == "sine":
        return math.sin(phase)
    if shape == "triangle":
        x = (phase / (2 * math.pi)) % 1.0
        return 4.0 * x - 1.0 if x < 0.5 else 3.0 - 4.0 * x
    if shape == "square":
        # A rounded square: bright like a square wave without its harshest partials.
        return math.tanh(4.0 * math.sin(phase))
    raise ValueError(f"unknown wave shape '{shape}' (sine, triangle or square)")


def tone(seconds, freq, shape="sine", vibrato=None):
    """An oscillator; `freq` is Hz or a function of time in seconds, `vibrato` (rate, depth)."""
    out = []
    phase = 0.0
    for i in range(samples(seconds)):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            rate, depth = vibrato
            f *= 1.0 + depth * math.sin(2 * math.pi * rate * t)
        out.append(_wave(shape, phase))
        phase += 2 * math.pi * f / RATE
    return out


def sweep(start, end, seconds, curve="exp"):
    """A pitch from `start` to `end` Hz over `seconds`, exponential (musical) or linear."""
    def f(t):
        u = min(1.0, t / seconds)
        return start * (end / start) ** u if curve == "exp" else start + (end - start) * u
    return f


def fm_bell(seconds, freq, ratio=3.5, index=3.0, decay=0.25):
    """A bell: a sine carrier whose brightness (FM index) dies away faster than its loudness."""
    out = []
    for i in range(samples(seconds)):
        t = i / RATE
        mod = index * math.exp(-t / (decay * 0.5)) * math.sin(2 * math.pi * freq * ratio * t)
        out.append(math.sin(2 * math.pi * freq * t + mod) * math.exp(-t / decay))
    return out


# [SECTION] noise and filters ----------------------------------------------------------

def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def _coefficient(cutoff):
    return 1.0 - math.exp(-2.0 * math.pi * max(10.0, cutoff) / RATE)


def lowpass(signal, cutoff):
    """One-pole low-pass; `cutoff` is Hz or a function of time."""
    out, y = [], 0.0
    for i, x in enumerate(signal):
        a = _coefficient(cutoff(i / RATE) if callable(cutoff) else cutoff)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(signal, cutoff):
    low = lowpass(signal, cutoff)
    return [x - y for x, y in zip(signal, low)]


def bandpass(signal, low_cut, high_cut, passes=2):
    """Low-cut then high-cut, `passes` times each, for a steeper band."""
    out = signal
    for _ in range(passes):
        out = highpass(out, low_cut)
        out = lowpass(out, high_cut)
    return out


# [SECTION] envelopes and mixing -------------------------------------------------------

def envelope(signal, attack, decay=None, hold=0.0, release=0.01):
    """Raised-cosine attack, optional hold, exponential decay (time constant `decay`), and a
    raised-cosine release into the last `release` seconds so that nothing ends in a click."""
    n = len(signal)
    a, h, r = samples(attack), samples(hold), samples(release)
    out = []
    for i, x in enumerate(signal):
        g = 1.0
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif decay is not None and i >= a + h:
            g = math.exp(-((i - a - h) / RATE) / decay)
        if i >= n - r:
            g *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / max(1, r))
        out.append(x * g)
    return out


def shape(signal, gain):
    """Multiplies by `gain(t)`."""
    return [x * gain(i / RATE) for i, x in enumerate(signal)]


def scale(signal, k):
    return [x * k for x in signal]


def mix(length_seconds, *parts):
    """Sums (offset seconds, signal) parts into one signal `length_seconds` long."""
    out = silence(length_seconds)
    for offset, part in parts:
        start = samples(offset)
        for i, x in enumerate(part):
            if 0 <= start + i < len(out):
                out[start + i] += x
    return out


def normalise(signal, peak=PEAK):
    top = max(abs(x) for x in signal) or 1.0
    return [x * peak / top for x in signal]


def write_wav(path, signal, peak_db=-3.0):
    """16-bit PCM mono at 44100 Hz; the signal is normalised to `peak_db` dBFS first."""
    data = normalise(signal, 10 ** (peak_db / 20.0))
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in data)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
