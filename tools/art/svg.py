# A small SVG writer for the game's art: shapes as text, gradients collected in <defs> ahead of
# the body (SDL2_image's rasteriser resolves a gradient only if it was defined before its use),
# numbers rounded to two decimals so that every run writes the same bytes.

from contextlib import contextmanager


def num(value):
    """A coordinate as short, stable text: 12.5, 3, -0.25."""
    text = f"{round(value, 2):.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _attr_text(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        text = num(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else str(value)
        parts.append(f' {name}="{text}"')
    return "".join(parts)


def poly_d(points, closed=True):
    """Path data through `points` with straight segments."""
    if not points:
        return ""
    head = f"M{num(points[0][0])} {num(points[0][1])}"
    rest = "".join(f"L{num(x)} {num(y)}" for x, y in points[1:])
    return head + rest + ("Z" if closed else "")


def smooth_d(points, closed=True):
    """Path data of a Catmull-Rom curve through `points`, as cubic Béziers."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    out = [f"M{num(points[0][0])} {num(points[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        out.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    return "".join(out) + ("Z" if closed else "")


# What SDL2_image's SVG rasteriser cannot draw, or that would make a picture depend on the outside.
_UNSUPPORTED = ("<text", "<filter", "<mask", "<clipPath", "<style", "<use", "<image", "<pattern",
                "class=", "style=", "href=", "clip-path=", "filter=", "mask=")


def check_drawable(text, name):
    """Raises ValueError naming the picture and the first feature the rasteriser would not draw."""
    for feature in _UNSUPPORTED:
        if feature in text:
            line = text[: text.index(feature)].count("\n") + 1
            raise ValueError(f"{name}.svg line {line}: uses '{feature.strip('<=')}', which the game's SVG "
                             f"rasteriser does not draw")


class Svg:
    """One picture of `width` x `height` canvas units; elements are appended in paint order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []
        self._next_id = 0

    def _id(self, prefix):
        self._next_id += 1
        return f"{prefix}{self._next_id}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1.0
            extra = f' stop-opacity="{num(opacity)}"' if opacity < 1.0 else ""
            out.append(f'<stop offset="{num(offset)}" stop-color="{color}"{extra}/>')
        return "".join(out)

    def linear(self, stops, x1, y1, x2, y2):
        """A linear gradient in canvas units; returns the paint to use as fill or stroke."""
        gid = self._id("lg")
        self._defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse"'
            f"{_attr_text(dict(x1=x1, y1=y1, x2=x2, y2=y2))}>{self._stops(stops)}</linearGradient>"
        )
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, transform=None):
        """A radial gradient in canvas units (no focal point: the rasteriser ignores one)."""
        gid = self._id("rg")
        self._defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse"'
            f"{_attr_text(dict(cx=cx, cy=cy, r=r, gradientTransform=transform))}>"
            f"{self._stops(stops)}</radialGradient>"
        )
        return f"url(#{gid})"

    def add(self, tag, **attrs):
        self._body.append(f"<{tag}{_attr_text(attrs)}/>")

    def path(self, d, **attrs):
        self.add("path", d=d, **attrs)

    @contextmanager
    def group(self, **attrs):
        self._body.append(f"<g{_attr_text(attrs)}>")
        yield self
        self._body.append("</g>")

    def text(self):
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
            f'viewBox="0 0 {self.width} {self.height}">'
        )
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return "\n".join([head, defs, *self._body, "</svg>"]).replace("\n\n", "\n") + "\n"
