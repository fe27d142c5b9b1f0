# Outlines as point lists: the egg, hearts, stars, flowers; and clipping of any outline to the
# egg (a convex polygon), since the rasteriser has no clip paths.

import math

# The egg occupies the same place in every egg-sized picture (520 x 640): crack stages and
# faces are drawn on top of the egg and must line up with it.
EGG_W, EGG_H = 520, 640
EGG_CX, EGG_CY = 260.0, 328.0
EGG_RX, EGG_RY = 226.0, 296.0
EGG_TAPER = 0.2  # how much narrower the top half is than the bottom half


def egg_point(t, rx=EGG_RX, ry=EGG_RY, cx=EGG_CX, cy=EGG_CY, taper=EGG_TAPER):
    """The egg's outline at angle `t` (0 = top, clockwise on screen)."""
    x = rx * math.sin(t) * (1.0 - taper * math.cos(t))
    y = -ry * math.cos(t)
    return cx + x, cy + y


def egg_outline(count=240, **shape):
    return [egg_point(2.0 * math.pi * i / count, **shape) for i in range(count)]


def egg_half_width(y, count=720):
    """Half the egg's width at height `y` (0 outside the egg)."""
    best = 0.0
    for i in range(count // 2 + 1):
        px, py = egg_point(math.pi * i / (count // 2))
        if abs(py - y) < 1.5:
            best = max(best, px - EGG_CX)
    return best


def signed_area(points):
    area = 0.0
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        area += x1 * y2 - x2 * y1
    return area / 2.0


def is_convex(points):
    sign = 0
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        cx, cy = points[(i + 2) % n]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if abs(cross) < 1e-9:
            continue
        if sign == 0:
            sign = 1 if cross > 0 else -1
        elif (cross > 0) != (sign > 0):
            return False
    return True


def clip_convex(subject, clip):
    """The part of polygon `subject` inside convex polygon `clip` (Sutherland-Hodgman)."""
    orient = 1.0 if signed_area(clip) > 0 else -1.0
    output = list(subject)
    for (ax, ay), (bx, by) in zip(clip, clip[1:] + clip[:1]):
        if not output:
            break

        def inside(p):
            return orient * ((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)) >= 0.0

        def cross_point(p, q):
            dx1, dy1 = q[0] - p[0], q[1] - p[1]
            dx2, dy2 = bx - ax, by - ay
            den = dx1 * dy2 - dy1 * dx2
            if abs(den) < 1e-12:
                return q
            t = ((ax - p[0]) * dy2 - (ay - p[1]) * dx2) / den
            return p[0] + t * dx1, p[1] + t * dy1

        source, output = output, []
        for i, cur in enumerate(source):
            prev = source[i - 1]
            if inside(cur):
                if not inside(prev):
                    output.append(cross_point(prev, cur))
                output.append(cur)
            elif inside(prev):
                output.append(cross_point(prev, cur))
    return output


def inside_convex(point, clip, margin=0.0):
    """True if `point` lies inside convex `clip` by at least `margin` units."""
    orient = 1.0 if signed_area(clip) > 0 else -1.0
    px, py = point
    for (ax, ay), (bx, by) in zip(clip, clip[1:] + clip[:1]):
        length = math.hypot(bx - ax, by - ay) or 1.0
        if orient * ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / length < margin:
            return False
    return True


def transform(points, dx=0.0, dy=0.0, scale=1.0, angle_deg=0.0, sx=None, sy=None):
    """Scale (or sx, sy), rotate about the origin, then move by (dx, dy)."""
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    kx = scale if sx is None else sx
    ky = scale if sy is None else sy
    return [(dx + (x * kx) * ca - (y * ky) * sa, dy + (x * kx) * sa + (y * ky) * ca) for x, y in points]


def circle(cx, cy, r, count=40):
    return [(cx + r * math.cos(2 * math.pi * i / count), cy + r * math.sin(2 * math.pi * i / count))
            for i in range(count)]


def star(cx, cy, outer, inner, tips=5, angle_deg=-90.0):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(angle_deg) + math.pi * i / tips
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, size, angle_deg=0.0):
    """A four-point twinkle with concave sides."""
    pts = []
    for i in range(4):
        a = math.radians(angle_deg) + math.pi / 2 * i
        pts.append((cx + size * math.cos(a), cy + size * math.sin(a)))
        b = a + math.pi / 4
        pts.append((cx + size * 0.22 * math.cos(b), cy + size * 0.22 * math.sin(b)))
    return pts


def cubic(p0, p1, p2, p3, steps):
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


# A chubby heart in unit space: x in -1..1, y from -0.86 (lobes) to 0.92 (tip).
_HEART = [
    ((0.0, -0.5), (-0.14, -0.84), (-0.5, -0.98), (-0.78, -0.8)),
    ((-0.78, -0.8), (-1.08, -0.6), (-1.06, -0.12), (-0.8, 0.18)),
    ((-0.8, 0.18), (-0.58, 0.44), (-0.24, 0.7), (0.0, 0.92)),
    ((0.0, 0.92), (0.24, 0.7), (0.58, 0.44), (0.8, 0.18)),
    ((0.8, 0.18), (1.06, -0.12), (1.08, -0.6), (0.78, -0.8)),
    ((0.78, -0.8), (0.5, -0.98), (0.14, -0.84), (0.0, -0.5)),
]


def heart(cx, cy, size, angle_deg=0.0, steps=10):
    """A heart `size` units across, centred on (cx, cy)."""
    pts = []
    for seg in _HEART:
        pts.extend(cubic(*seg, steps))
    return transform(pts, cx, cy, size / 2.0, angle_deg)


def heart_d(cx, cy, size, angle_deg=0.0):
    """The same heart as exact Bézier path data."""
    from svg import num

    def p(pt):
        (x, y), = transform([pt], cx, cy, size / 2.0, angle_deg)
        return f"{num(x)} {num(y)}"

    d = f"M{p(_HEART[0][0])}"
    for seg in _HEART:
        d += f"C{p(seg[1])} {p(seg[2])} {p(seg[3])}"
    return d + "Z"


def rounded_rect(x, y, w, h, r, steps=6):
    """A rounded rectangle as points (for clipping; plain pictures use <rect rx>)."""
    r = min(r, w / 2, h / 2)
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for ccx, ccy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90.0 * i / steps)
            pts.append((ccx + r * math.cos(a), ccy + r * math.sin(a)))
    return pts


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)
