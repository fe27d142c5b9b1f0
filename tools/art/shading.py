# The shared finish of every picture: soft shadows faked with stacked translucent shapes (the
# rasteriser has no blur), the body shade, the single highlight and the outline.

from palette import SHADOW, OUTLINE, darker, outline
from svg import num


def soft_ellipse_shadow(svg, cx, cy, rx, ry, opacity=0.16, layers=6, spread=0.45, color=SHADOW):
    """A blurred ellipse: `layers` ellipses from (1 + spread) times the size down to the core."""
    for i in range(layers):
        k = 1.0 + spread * (1.0 - i / max(1, layers - 1))
        svg.add("ellipse", cx=cx, cy=cy, rx=rx * k, ry=ry * k, fill=color, opacity=opacity / layers * 1.6)


def soft_rect_shadow(svg, x, y, w, h, r, opacity=0.10, layers=7, grow=3.0, dy=6.0, color=SHADOW):
    """A blurred rounded-rectangle shadow, offset `dy` downward, growing `grow` units a layer."""
    for i in range(layers):
        g = grow * (layers - i)
        svg.add("rect", x=x - g, y=y - g + dy, width=w + 2 * g, height=h + 2 * g, rx=r + g,
                fill=color, opacity=opacity / layers * 1.5)


def body_shade(svg, d, cx, cy, r, base, depth=0.30):
    """Darkens the rim away from the light (upper left) over a filled body with path `d`."""
    dark = darker(base, 0.55)
    paint = svg.radial([(0.0, "#ffffff", 0.22), (0.42, "#ffffff", 0.0), (0.72, dark, 0.0), (1.0, dark, depth)],
                       cx, cy, r)
    svg.path(d, fill=paint)


def highlight(svg, cx, cy, rx, ry, angle_deg=-30.0, opacity=0.6):
    """The one white highlight, on the upper left of a body."""
    svg.add("ellipse", cx=0, cy=0, rx=rx, ry=ry, fill="#ffffff", opacity=opacity,
            transform=f"translate({num(cx)} {num(cy)}) rotate({num(angle_deg)})")


def outline_path(svg, d, base, width=OUTLINE):
    svg.path(d, fill="none", stroke=outline(base), stroke_width=width, stroke_linejoin="round")


def filled(svg, d, base, width=OUTLINE, stroke=None, **attrs):
    """A flat body with its outline in the darker tone of its fill."""
    svg.path(d, fill=base, stroke=stroke or outline(base), stroke_width=width, stroke_linejoin="round", **attrs)
