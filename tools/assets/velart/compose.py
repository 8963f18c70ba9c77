"""Places sprites on a 1024 x 768 design screen the way the game does: design
space with origin bottom left, y up, each sprite anchored at its centre unless
an anchor is given, scale per axis, rotation in degrees clockwise."""
import math

import cairo

from . import core
from .registry import get

W, H = 1024, 768


def S(name, x, y, sx=1.0, sy=None, rot=0.0, ax=0.5, ay=0.5, opacity=255, hidden=False,
      box=None, z=0):
    """One placement. `box` draws the sprite's bounding box in that colour
    (used to show hidden hit areas in review pictures)."""
    return dict(name=name, x=x, y=y, sx=sx, sy=sx if sy is None else sy, rot=rot, ax=ax,
                ay=ay, opacity=opacity, hidden=hidden, box=box, z=z)


def render(placements, show_boxes=False, size=(W, H)):
    s, c = core.surface(*size)
    c.set_source_rgb(0, 0, 0)
    c.paint()
    boxes = []
    # children of equal z-order draw in the order they were added
    for p in sorted(placements, key=lambda q: q["z"]):
        im = get(p["name"])
        w, h = im.size
        # bounding box in design space (axis-aligned box of the transformed rect)
        corners = []
        a = math.radians(p["rot"])
        for (u, v) in ((0, 0), (w, 0), (0, h), (w, h)):
            lx = (u - p["ax"] * w) * p["sx"]
            ly = (v - p["ay"] * h) * p["sy"]
            # design y up; clockwise rotation
            dx = lx * math.cos(a) + ly * math.sin(a)
            dy = -lx * math.sin(a) + ly * math.cos(a)
            corners.append((p["x"] + dx, p["y"] + dy))
        xs = [q[0] for q in corners]
        ys = [q[1] for q in corners]
        bb = (min(xs), min(ys), max(xs), max(ys))
        if p["box"]:
            boxes.append((bb, p["box"], p["name"]))
        if p["hidden"] or p["opacity"] <= 0 or p["sx"] == 0 or p["sy"] == 0:
            continue
        surf = core.from_pil(im)
        c.save()
        c.translate(p["x"], size[1] - p["y"])
        c.rotate(a)
        c.scale(p["sx"], p["sy"])
        c.translate(-p["ax"] * w, -(1 - p["ay"]) * h)
        c.set_source_surface(surf, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint_with_alpha(p["opacity"] / 255.0)
        c.restore()
    if show_boxes:
        for bb, col, _ in boxes:
            c.rectangle(bb[0], size[1] - bb[3], bb[2] - bb[0], bb[3] - bb[1])
            c.set_source_rgba(*core.hexc(col, 0.9))
            c.set_line_width(2)
            c.set_dash([6, 4])
            c.stroke()
            c.set_dash([])
    return core.to_pil(s).convert("RGB")
