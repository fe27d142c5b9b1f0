# The game's colours (docs/style-guide.md lists the same values) and the tone rules: an outline
# is the fill in a darker tone, a shadow is the one cool shadow colour at low opacity.

import colorsys

# Screen
BACKGROUND = "#f3f5fb"
CARD = "#ffffff"
PICTURE = "#f6f3ff"          # the card's picture area behind the egg
TEXT = "#262a33"             # account line, likes counter
TEXT_SECONDARY = "#636c7d"   # "liked by", levels, hints: 4.5:1 on the card and the background
TRACK = "#e6eaf2"            # empty progress tracks
SHADOW = "#2a3350"           # every soft shadow, at low opacity

# Accents
HEART = "#ff3b5c"
HEART_DARK = "#d91f45"
HEART_LIGHT = "#ff8aa0"
GOLD = "#ffc93c"
GOLD_RIM = "#f4a81d"
GOLD_DARK = "#c97f0a"
GOLD_LIGHT = "#fff0b3"
YOLK = "#ffd84a"
SUN = "#ffe27a"
MINT_BUTTON = "#4fd1a5"
LILAC_BUTTON = "#9b8cff"
VIDEO_BUTTON = "#ff7a59"
INK = "#2b2433"              # eyes, mouths, cracks
BLUSH = "#ff7fa3"
SHELL = "#fffaf1"

# Egg pastels
PINK = "#ffc9dc"
MINT = "#c4f2dc"
BUTTER = "#fff1a8"
SKY = "#c4e4ff"
LILAC = "#e6d4ff"
CREAM = "#fff6ea"
PEACH = "#ffd9c4"
ROBIN = "#c6efe8"
AQUA = "#c2ecf7"
APRICOT = "#ffe0b5"
PISTACHIO = "#daf5c6"
GALAXY = "#8f86e8"

OUTLINE = 6          # canvas units, every outline of a filled shape
STROKE_SHADE = 0.34  # how much darker an outline is than its fill


def _rgb(hex_color):
    value = int(hex_color[1:], 16)
    return ((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c * 255))):02x}" for c in rgb)


def darker(hex_color, amount=STROKE_SHADE, saturation=0.55):
    """The same hue, lightness lowered by `amount` of itself and saturation scaled, so that
    outlines of pastels stay soft instead of turning neon."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(hex_color))
    return _hex(colorsys.hls_to_rgb(h, l * (1.0 - amount), s * saturation))


def lighter(hex_color, amount=0.5):
    """Mixed toward white by `amount`."""
    return mix(hex_color, "#ffffff", amount)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def outline(hex_color):
    """The outline tone for a fill."""
    return darker(hex_color)
