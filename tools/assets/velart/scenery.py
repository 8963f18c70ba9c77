"""Outdoor scenery drawn on cairo contexts (y down, pixel units): sky, clouds,
sun, hills, trees, bushes, flowers, fences and a cartoon house."""
import math

from . import core
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, darker,
                   lighter, vgrad, blob, rng)


def sky(c, w, h, top="#6fc6f2", bottom="#d4f1ff"):
    c.rectangle(0, 0, w, h)
    c.set_source(vgrad(0, h, top, bottom))
    c.fill()


def cloud(c, cx, cy, s, a=0.95):
    for dx, dy, r in ((-0.55, 0.1, 0.42), (-0.15, -0.2, 0.55), (0.35, -0.05, 0.48), (0.7, 0.15, 0.33),
                      (0.05, 0.2, 0.45)):
        circle(c, cx + dx * s, cy + dy * s, r * s)
    c.set_source_rgba(1, 1, 1, a)
    c.fill()
    # soft bottom shade
    ellipse(c, cx + 0.05 * s, cy + 0.38 * s, 0.9 * s, 0.14 * s)
    c.set_source_rgba(0.8, 0.9, 1.0, 0.6 * a)
    c.fill()


def sun(c, cx, cy, r, face=True):
    for i in range(12):
        a = i * math.pi / 6
        c.move_to(cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 1.2)
        c.line_to(cx + math.cos(a) * r * 1.55, cy + math.sin(a) * r * 1.55)
    source(c, "#ffd84a")
    c.set_line_width(r * 0.16)
    c.stroke()
    circle(c, cx, cy, r)
    paint(c, core.rgrad(cx, cy, r, "#fff2a0", "#ffd23f"), outline="#f3a81f", lw=r * 0.08)
    if face:
        for dx in (-0.3, 0.3):
            circle(c, cx + dx * r, cy - 0.1 * r, r * 0.08)
            source(c, "#8a5a2a")
            c.fill()
        c.new_sub_path()
        c.arc(cx, cy + 0.05 * r, r * 0.35, 0.4, math.pi - 0.4)
        source(c, "#8a5a2a")
        c.set_line_width(r * 0.07)
        c.stroke()
        for dx in (-0.5, 0.5):
            circle(c, cx + dx * r, cy + 0.2 * r, r * 0.12)
            c.set_source_rgba(1, 0.55, 0.5, 0.5)
            c.fill()


def hills(c, w, h, y, cols=("#9fdc7c", "#7ccc5a"), key="hills"):
    r = rng(key)
    for k, col in enumerate(cols):
        base = y + k * 40
        pts = [(-50, h + 10)]
        n = 5
        for i in range(n + 1):
            x = -50 + (w + 100) * i / n
            pts.append((x, base - r.uniform(10, 60)))
        pts.append((w + 50, h + 10))
        c.move_to(*pts[0])
        smooth_open(c, pts[1:-1])
        c.line_to(*pts[-1])
        c.close_path()
        paint(c, col, outline=darker(col, 0.15), lw=3)


def smooth_open(c, pts):
    c.line_to(*pts[0])
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                   p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])


def ground(c, w, h, y, col="#7ccc5a", col2="#6abb4b"):
    c.rectangle(0, y, w, h - y)
    c.set_source(vgrad(y, h, col, col2))
    c.fill()


def grass_tufts(c, w, y0, y1, key, n=40, col="#5fb346"):
    r = rng("tufts", key)
    for _ in range(n):
        x = r.uniform(0, w)
        y = r.uniform(y0, y1)
        s = r.uniform(5, 10) * (0.6 + (y - y0) / max(1, y1 - y0) * 0.8)
        for k in (-1, 0, 1):
            c.move_to(x + k * s * 0.5, y)
            c.line_to(x + k * s * 0.9, y - s * (1.2 if k == 0 else 0.9))
        source(c, col)
        c.set_line_width(2.2)
        c.stroke()


def tree(c, cx, base_y, h, crown="#5cbf4a", trunk="#9a6236", key="tree", fruit=None, shape="round"):
    """A friendly tree: thick trunk and a puffy crown. Returns nothing."""
    r = rng("tree", key)
    tw = h * 0.13
    c.move_to(cx - tw * 0.6, base_y)
    c.curve_to(cx - tw * 0.45, base_y - h * 0.3, cx - tw * 0.5, base_y - h * 0.45, cx - tw * 0.4, base_y - h * 0.55)
    c.line_to(cx + tw * 0.4, base_y - h * 0.55)
    c.curve_to(cx + tw * 0.5, base_y - h * 0.45, cx + tw * 0.45, base_y - h * 0.3, cx + tw * 0.6, base_y)
    c.close_path()
    paint(c, trunk, lw=3)
    ccy = base_y - h * 0.64
    R = h * 0.36
    if shape == "round":
        pts = []
        for i in range(11):
            a = i * 2 * math.pi / 11
            pts.append((cx + math.cos(a) * R * r.uniform(0.95, 1.1), ccy + math.sin(a) * R * 0.9 * r.uniform(0.95, 1.1)))
        # scalloped crown: circles along the rim
        for (px, py) in pts:
            circle(c, px * 0.75 + cx * 0.25, py * 0.75 + ccy * 0.25, R * 0.42)
        circle(c, cx, ccy, R * 0.8)
        paint(c, crown, outline=darker(crown, 0.3), lw=3.5)
        # cover inner outlines with a clean fill
        circle(c, cx, ccy, R * 0.82)
        source(c, crown)
        c.fill()
        for (px, py) in pts[:6]:
            circle(c, px * 0.72 + cx * 0.28, py * 0.72 + ccy * 0.28, R * 0.38)
        source(c, crown)
        c.fill()
        for k in range(4):
            a = -2.2 + k * 0.5
            c.new_sub_path()
            c.arc(cx + math.cos(a) * R * 0.5, ccy + math.sin(a) * R * 0.45, R * 0.2, math.pi * 1.1, math.pi * 1.7)
        source(c, lighter(crown, 0.35))
        c.set_line_width(3)
        c.stroke()
    elif shape == "pine":
        for k in range(3):
            yy = base_y - h * (0.35 + k * 0.2)
            ww = R * (1.2 - k * 0.3)
            polygon(c, [(cx - ww, yy), (cx, yy - h * 0.34), (cx + ww, yy)])
            paint(c, crown, lw=3)
    if fruit:
        for k in range(6):
            a = r.uniform(0, 2 * math.pi)
            d = r.uniform(0.2, 0.7) * R
            circle(c, cx + math.cos(a) * d, ccy + math.sin(a) * d * 0.85, R * 0.09)
            paint(c, fruit, lw=2)


def bush(c, cx, cy, w, h, col="#5cbf4a", key="bush", flowers=None):
    r = rng("bush", key)
    n = 5
    for i in range(n):
        x = cx - w / 2 + w * (i + 0.5) / n
        circle(c, x, cy - r.uniform(0, h * 0.25), h * r.uniform(0.42, 0.55))
    ellipse(c, cx, cy + h * 0.05, w * 0.5, h * 0.42)
    paint(c, col, outline=darker(col, 0.3), lw=3)
    ellipse(c, cx, cy + h * 0.05, w * 0.47, h * 0.38)
    source(c, col)
    c.fill()
    if flowers:
        for k in range(7):
            x = cx + r.uniform(-0.4, 0.4) * w
            y = cy + r.uniform(-0.35, 0.15) * h
            flower(c, x, y, h * 0.09, flowers[k % len(flowers)])


def flower(c, x, y, s, col, center="#ffe066"):
    for k in range(5):
        a = k * 2 * math.pi / 5
        circle(c, x + math.cos(a) * s, y + math.sin(a) * s, s * 0.75)
    paint(c, col, outline=darker(col, 0.3), lw=max(1, s * 0.25))
    circle(c, x, y, s * 0.6)
    paint(c, center, outline=None)


def flower_stem(c, x, y, hgt, col, key):
    c.move_to(x, y)
    c.curve_to(x - 3, y - hgt * 0.4, x + 3, y - hgt * 0.7, x, y - hgt)
    source(c, "#4faa3c")
    c.set_line_width(3)
    c.stroke()
    ellipse(c, x + 5, y - hgt * 0.35, 6, 3)
    source(c, "#4faa3c")
    c.fill()
    flower(c, x, y - hgt, hgt * 0.12, col)


def picket_fence(c, x0, x1, y, h, col="#ffffff", step=28):
    lw = 3
    out = darker(col, 0.35) if col != "#ffffff" else "#b7b0c4"
    rrect(c, x0, y - h * 0.72, x1 - x0, h * 0.12, 3)
    paint(c, col, outline=out, lw=lw)
    rrect(c, x0, y - h * 0.32, x1 - x0, h * 0.12, 3)
    paint(c, col, outline=out, lw=lw)
    x = x0 + 4
    while x < x1 - step * 0.5:
        pw = step * 0.62
        polygon(c, [(x, y), (x, y - h * 0.85), (x + pw / 2, y - h), (x + pw, y - h * 0.85), (x + pw, y)])
        paint(c, col, outline=out, lw=lw)
        x += step


def window(c, x, y, w, h, frame="#ffffff", glass="#bfe8ff", arch=False, shutters=None, curtain=None):
    if shutters:
        for sx in (x - w * 0.32, x + w + 2):
            rrect(c, sx, y, w * 0.3, h, 4)
            paint(c, shutters, lw=3)
            for k in range(4):
                c.move_to(sx + 4, y + h * (0.2 + k * 0.2))
                c.line_to(sx + w * 0.3 - 4, y + h * (0.2 + k * 0.2))
            source(c, darker(shutters, 0.3))
            c.set_line_width(2)
            c.stroke()
    if arch:
        c.move_to(x, y + h)
        c.line_to(x, y + w / 2)
        c.arc(x + w / 2, y + w / 2, w / 2, math.pi, 0)
        c.line_to(x + w, y + h)
        c.close_path()
    else:
        rrect(c, x, y, w, h, 6)
    paint(c, frame, outline=darker(frame, 0.35) if frame != "#ffffff" else "#9c93ad", lw=3)
    inset = max(5, w * 0.08)
    if arch:
        c.move_to(x + inset, y + h - inset)
        c.line_to(x + inset, y + w / 2)
        c.arc(x + w / 2, y + w / 2, w / 2 - inset, math.pi, 0)
        c.line_to(x + w - inset, y + h - inset)
        c.close_path()
    else:
        rrect(c, x + inset, y + inset, w - 2 * inset, h - 2 * inset, 4)
    c.set_source(vgrad(y, y + h, lighter(glass, 0.3), glass))
    c.fill()
    if curtain:
        for side in (0, 1):
            cx0 = x + inset if side == 0 else x + w - inset
            k = 1 if side == 0 else -1
            c.move_to(cx0, y + inset)
            c.line_to(cx0 + k * w * 0.28, y + inset)
            c.curve_to(cx0 + k * w * 0.12, y + h * 0.5, cx0 + k * w * 0.2, y + h * 0.7, cx0 + k * w * 0.1, y + h - inset)
            c.line_to(cx0, y + h - inset)
            c.close_path()
            paint(c, curtain, lw=2)
    c.move_to(x + w / 2, y + inset)
    c.line_to(x + w / 2, y + h - inset)
    c.move_to(x + inset, y + h * 0.55)
    c.line_to(x + w - inset, y + h * 0.55)
    source(c, frame)
    c.set_line_width(max(3, w * 0.05))
    c.stroke()
    c.move_to(x + w * 0.2, y + h * 0.3)
    c.line_to(x + w * 0.35, y + h * 0.18)
    c.set_source_rgba(1, 1, 1, 0.7)
    c.set_line_width(3)
    c.stroke()


def house(c, x, y, w, h, wall="#ffe3a3", roof="#ef5f5a", door="#5aa8f0", trim="#ffffff",
          pattern=None, pattern_col=None, chimney=True, door_on=True, windows=2, roof_kind="gable",
          curtain="#ffb3c7"):
    """A cartoon house inside the box (x, y, w, h): roof on top, walls below."""
    roof_h = h * 0.42
    wall_y = y + roof_h * 0.8
    wall_h = h - roof_h * 0.8
    wx0, wx1 = x + w * 0.08, x + w * 0.92
    if chimney:
        rrect(c, x + w * 0.68, y + roof_h * 0.1, w * 0.1, roof_h * 0.6, 3)
        paint(c, "#c9705a", lw=3)
        rrect(c, x + w * 0.665, y + roof_h * 0.06, w * 0.13, roof_h * 0.1, 3)
        paint(c, "#b35a45", lw=3)
    # walls
    rrect(c, wx0, wall_y, wx1 - wx0, wall_h, 8)
    paint(c, wall, lw=4)
    if pattern:
        c.save()
        rrect(c, wx0, wall_y, wx1 - wx0, wall_h, 8)
        c.clip()
        core.pattern(c, pattern, wx0, wall_y, wx1 - wx0, wall_h, pattern_col or darker(wall, 0.12),
                     scale=max(18, w * 0.06))
        c.restore()
        rrect(c, wx0, wall_y, wx1 - wx0, wall_h, 8)
        paint(c, None, outline=darker(wall), lw=4)
    # roof
    if roof_kind == "gable":
        pts = [(x - w * 0.02, y + roof_h), (x + w * 0.5, y), (x + w * 1.02, y + roof_h)]
        polygon(c, pts)
        paint(c, roof, lw=4)
        c.save()
        polygon(c, pts)
        c.clip()
        core.pattern(c, "scales", x, y, w, roof_h, darker(roof, 0.18), scale=max(16, w * 0.07))
        c.restore()
        rrect(c, x - w * 0.04, y + roof_h - 6, w * 1.08, 14, 7)
        paint(c, darker(roof, 0.15), lw=3)
    else:
        # rounded roof
        c.move_to(x - w * 0.03, y + roof_h)
        c.curve_to(x + w * 0.1, y - roof_h * 0.1, x + w * 0.9, y - roof_h * 0.1, x + w * 1.03, y + roof_h)
        c.close_path()
        paint(c, roof, lw=4)
    # round attic window
    circle(c, x + w * 0.5, y + roof_h * 0.55, roof_h * 0.2)
    paint(c, "#ffffff", outline="#9c93ad", lw=3)
    circle(c, x + w * 0.5, y + roof_h * 0.55, roof_h * 0.14)
    paint(c, "#bfe8ff", outline=None)
    # windows and door
    ww, wh = w * 0.2, wall_h * 0.36
    wy = wall_y + wall_h * 0.16
    if windows >= 1:
        window(c, x + w * 0.16, wy, ww, wh, frame=trim, curtain=curtain)
    if windows >= 2:
        window(c, x + w * 0.64, wy, ww, wh, frame=trim, curtain=curtain)
    if door_on:
        dw, dh = w * 0.2, wall_h * 0.5
        dx, dy = x + w * 0.4, wall_y + wall_h - dh
        c.move_to(dx, dy + dh)
        c.line_to(dx, dy + dw / 2)
        c.arc(dx + dw / 2, dy + dw / 2, dw / 2, math.pi, 0)
        c.line_to(dx + dw, dy + dh)
        c.close_path()
        paint(c, door, lw=3.5)
        circle(c, dx + dw * 0.78, dy + dh * 0.6, dw * 0.07)
        paint(c, "#ffd45a", lw=2)
        circle(c, dx + dw / 2, dy + dw * 0.5, dw * 0.18)
        paint(c, "#bfe8ff", outline=darker(door), lw=2)
    # little flower boxes
    for bx in (x + w * 0.16, x + w * 0.64):
        if windows >= (1 if bx < x + w * 0.5 else 2):
            rrect(c, bx - 4, wy + wh + 2, ww + 8, wh * 0.18, 4)
            paint(c, "#c98b55", lw=3)
            for k in range(4):
                flower(c, bx + ww * (0.12 + k * 0.25), wy + wh, ww * 0.06, ("#ff7aa8", "#ffd45a", "#a88be0", "#ff7aa8")[k])


def bubbles(c, w, h, key, n=14, area=None):
    r = rng("bubbles", key)
    x0, y0, x1, y1 = area or (0, 0, w, h)
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        rad = r.uniform(8, 26)
        circle(c, x, y, rad)
        c.set_source_rgba(1, 1, 1, 0.25)
        c.fill_preserve()
        c.set_source_rgba(1, 1, 1, 0.8)
        c.set_line_width(2.2)
        c.stroke()
        shine(c, x - rad * 0.35, y - rad * 0.35, rad * 0.25, rad * 0.14, a=0.85)


def sparkle(c, x, y, s, col="#ffffff"):
    pts = []
    for i in range(8):
        a = i * math.pi / 4
        rr = s if i % 2 == 0 else s * 0.22
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    polygon(c, pts)
    source(c, col)
    c.fill()
