# The shop's locked cell (200 x 200): a padlock in pale greys, so that the red tint the shop
# gives it reads as a red padlock with darker edges.

import palette as c
from picture import Picture
from shading import soft_ellipse_shadow


def item_locked():
    svg = Picture(200, 200)
    line, hole = "#8d98ad", "#b8c0cf"
    soft_ellipse_shadow(svg, 100, 180, 62, 8, opacity=0.14, layers=5, spread=0.3)
    shackle = "M62 92V66A38 38 0 0 1 138 66V92"
    svg.path(shackle, fill="none", stroke=line, stroke_width=24, stroke_linecap="round")
    svg.path(shackle, fill="none", stroke="#dfe4ec", stroke_width=13, stroke_linecap="round")
    svg.path("M70 78V66A30 30 0 0 1 92 37", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round")
    paint = svg.linear([(0.0, "#ffffff"), (1.0, "#e6eaf2")], 0, 86, 0, 172)
    svg.add("rect", x=40, y=86, width=120, height=86, rx=22, fill=paint, stroke=line, stroke_width=c.OUTLINE)
    svg.add("rect", x=54, y=94, width=64, height=10, rx=5, fill="#ffffff", opacity=0.9)
    keyhole = "M100 112A13 13 0 0 1 108 135L112 152H88L92 135A13 13 0 0 1 100 112Z"
    svg.path(keyhole, fill=hole, stroke=line, stroke_width=3.5, stroke_linejoin="round")
    for x in (56, 144):
        svg.add("circle", cx=x, cy=156, r=3.5, fill=hole)
    return svg.text()



def locked_pictures():
    return {"Shop/item_locked": item_locked()}
