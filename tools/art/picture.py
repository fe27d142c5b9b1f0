# A picture that can hold other finished pictures (an egg inside a trophy, a coin in a tutorial
# frame), and the small parts many later pictures share: eyes, cheeks, sparkles, soft bodies.

import math

import geometry as g
import palette as c
from shading import body_shade, highlight
from svg import Svg, num, poly_d, smooth_d


class Picture(Svg):
    """An Svg that can place another picture's drawing inside itself."""

    def __init__(self, width, height):
        super().__init__(width, height)
        self._embedded = 0

    def embed(self, text, transform, opacity=None):
        """Draws the finished SVG `text` here under `transform`; its gradients are renamed so
        they cannot clash with this picture's own."""
        self._embedded += 1
        prefix = f"e{self._embedded}_"
        lines = text.rstrip("\n").split("\n")
        body = []
        for line in lines[1:-1]:
            if line.startswith("<defs>"):
                self._defs.append(_renamed(line[len("<defs>"):-len("</defs>")], prefix))
            else:
                body.append(_renamed(line, prefix))
        with self.group(transform=transform, opacity=opacity):
            self._body.extend(body)

    def fit(self, text, size, cx, cy, width, angle_deg=0.0, opacity=None):
        """Embeds a picture of `size` (w, h) scaled to `width` units wide, centred on (cx, cy)."""
        k = width / size[0]
        turn = f" rotate({num(angle_deg)})" if angle_deg else ""
        self.embed(text, f"translate({num(cx)} {num(cy)}){turn} scale({num(k)}) "
                         f"translate({num(-size[0] / 2)} {num(-size[1] / 2)})", opacity)


def _renamed(text, prefix):
    return text.replace('id="', f'id="{prefix}').replace("url(#", f"url(#{prefix}")


def eye(svg, x, y, rx, ry=None, ring=None):
    """A round shiny ink eye; `ring` puts a light rim round it for dark bodies."""
    ry = ry or rx * 1.3
    if ring:
        svg.add("ellipse", cx=x, cy=y, rx=rx + 3.5, ry=ry + 3.5, fill=ring)
    svg.add("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=c.INK)
    svg.add("circle", cx=x + rx * 0.3, cy=y - ry * 0.36, r=rx * 0.38, fill="#ffffff")
    svg.add("circle", cx=x - rx * 0.3, cy=y + ry * 0.36, r=rx * 0.17, fill="#ffffff", opacity=0.9)


def closed_eye(svg, x, y, w, width=None):
    """A sleeping eye: a downward arc."""
    svg.path(f"M{num(x - w)} {num(y)}Q{num(x)} {num(y + w * 0.9)} {num(x + w)} {num(y)}", fill="none",
             stroke=c.INK, stroke_width=width or max(2.5, w * 0.34), stroke_linecap="round")


def cheeks(svg, cx, y, dx, rx, ry=None, opacity=0.5):
    for side in (-1, 1):
        svg.add("ellipse", cx=cx + side * dx, cy=y, rx=rx, ry=ry or rx * 0.55, fill=c.BLUSH, opacity=opacity)


def rounded_corners(points, r):
    """Corner-cut points that a smooth curve turns into a polygon with rounded corners."""
    out = []
    n = len(points)
    for i in range(n):
        x, y = points[i]
        for ax, ay in (points[i - 1], points[(i + 1) % n]):
            d = math.hypot(ax - x, ay - y) or 1.0
            out.append((x + (ax - x) * r / d, y + (ay - y) * r / d))
    return out


def twinkle(svg, x, y, size, color="#ffffff", stroke=None, opacity=None):
    """A four-point sparkle, with an outline where it sits on a light ground."""
    svg.path(poly_d(g.sparkle(x, y, size)), fill=color, stroke=stroke, stroke_width=3 if stroke else None,
             stroke_linejoin="round" if stroke else None, opacity=opacity)


def soft_body(svg, points, base, light=None, width=c.OUTLINE, depth=0.3, shine=True, paint=None):
    """A filled closed curve through `points` with the house shade, outline and highlight;
    returns its path data."""
    d = smooth_d(points)
    x0, y0, x1, y1 = g.bounds(points)
    w, h = x1 - x0, y1 - y0
    svg.path(d, fill=paint or base)
    body_shade(svg, d, x0 + w * 0.36, y0 + h * 0.3, max(w, h) * 0.82, base, depth)
    svg.path(d, fill="none", stroke=c.outline(base), stroke_width=width, stroke_linejoin="round")
    if shine:
        highlight(svg, x0 + w * 0.26, y0 + h * 0.26, max(2.0, w * 0.06), max(3.0, h * 0.12), -35,
                  0.55 if light is None else light)
    return d


def ball(svg, cx, cy, r, base, width=c.OUTLINE, depth=0.3, shine=0.6, paint=None):
    """A shaded round body."""
    return soft_body(svg, g.circle(cx, cy, r, 28), base, shine, width, depth, shine > 0, paint)
