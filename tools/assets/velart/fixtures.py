"""Bathroom fixtures drawn in a box, shared by the bathroom room and the five
looks of the decoration phase: toilet, washbasin, bathtub, mirror, shower,
bath mat."""
import math

from . import core
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, darker, lighter,
                   vgrad, hgrad)

PORCELAIN = "#ffffff"
P_OUT = "#9aa8c4"


def _pat(c, path, pattern, col, box, scale):
    if not pattern:
        return
    c.save()
    path()
    c.clip()
    core.pattern(c, pattern, *box, col, scale=scale)
    c.restore()


def toilet(c, x, y, w, h, body=PORCELAIN, seat="#9fd3ff", tank_col=None, pattern=None, pat_col=None,
           lid_up=False, handle="#c8d3dc"):
    """Front view: tank on top, seat and bowl below, a round base."""
    out = P_OUT if body == PORCELAIN else darker(body)
    tank_col = tank_col or body
    # tank
    tp = lambda: rrect(c, x + w * 0.14, y + 2, w * 0.72, h * 0.36, 14)
    tp()
    paint(c, tank_col, outline=out, lw=4)
    _pat(c, tp, pattern, pat_col, (x, y, w, h * 0.4), 18)
    tp()
    paint(c, None, outline=out, lw=4)
    rrect(c, x + w * 0.1, y, w * 0.8, h * 0.07, 8)
    paint(c, tank_col, outline=out, lw=3)
    rrect(c, x + w * 0.66, y + h * 0.12, w * 0.14, h * 0.04, 4)
    paint(c, handle, lw=2.5)
    # base
    polygon(c, [(x + w * 0.3, y + h * 0.7), (x + w * 0.7, y + h * 0.7), (x + w * 0.76, y + h - 4),
                (x + w * 0.24, y + h - 4)])
    paint(c, body, outline=out, lw=4)
    # bowl
    bp = lambda: (c.move_to(x + w * 0.06, y + h * 0.42),
                  c.curve_to(x + w * 0.06, y + h * 0.82, x + w * 0.94, y + h * 0.82, x + w * 0.94, y + h * 0.42),
                  c.close_path())
    bp()
    paint(c, body, outline=out, lw=4)
    _pat(c, bp, pattern, pat_col, (x, y + h * 0.4, w, h * 0.5), 18)
    bp()
    paint(c, None, outline=out, lw=4)
    # seat
    ellipse(c, x + w / 2, y + h * 0.43, w * 0.47, h * 0.075)
    paint(c, seat, lw=3.5)
    ellipse(c, x + w / 2, y + h * 0.43, w * 0.3, h * 0.04)
    paint(c, "#d7f0ff", outline=darker(seat, 0.3), lw=2)
    shine(c, x + w * 0.3, y + h * 0.55, w * 0.06, h * 0.05, a=0.6)
    shine(c, x + w * 0.28, y + h * 0.12, w * 0.05, h * 0.05, a=0.6)


def basin(c, x, y, w, h, body=PORCELAIN, pattern=None, pat_col=None, tap="#c8d3dc", shape="round",
          pedestal=False):
    out = P_OUT if body == PORCELAIN else darker(body)
    # tap
    tw = max(6, min(16, h * 0.12))
    rrect(c, x + w / 2 - tw / 2, y + 4, tw, h * 0.26, tw * 0.4)
    paint(c, tap, outline=darker(tap, 0.4), lw=2.5)
    c.move_to(x + w / 2, y + 4 + tw * 0.4)
    c.curve_to(x + w / 2, y, x + w / 2 + tw * 2, y, x + w / 2 + tw * 2, y + tw * 1.1)
    source(c, tap)
    c.set_line_width(tw * 0.65)
    c.stroke()
    for dx in (-w * 0.17, w * 0.17):
        circle(c, x + w / 2 + dx, y + h * 0.2, max(4, tw * 0.5))
        paint(c, "#ef8a8a" if dx < 0 else "#8ac6ef", lw=2)
    if pedestal:
        polygon(c, [(x + w * 0.38, y + h * 0.6), (x + w * 0.62, y + h * 0.6), (x + w * 0.58, y + h - 4),
                    (x + w * 0.42, y + h - 4)])
        paint(c, body, outline=out, lw=3.5)
        bh = h * 0.62
    else:
        bh = h * 0.92
    # basin body
    if shape == "round":
        bp = lambda: (c.move_to(x + 4, y + h * 0.28),
                      c.curve_to(x + 4, y + bh, x + w - 4, y + bh, x + w - 4, y + h * 0.28), c.close_path())
    else:
        bp = lambda: rrect(c, x + 4, y + h * 0.26, w - 8, bh - h * 0.26, 16)
    bp()
    paint(c, body, outline=out, lw=4)
    _pat(c, bp, pattern, pat_col, (x, y + h * 0.25, w, bh), 18)
    bp()
    paint(c, None, outline=out, lw=4)
    ellipse(c, x + w / 2, y + h * 0.3, w * 0.46, h * 0.08)
    paint(c, "#eef7ff", outline=out, lw=3)
    ellipse(c, x + w / 2, y + h * 0.32, w * 0.36, h * 0.05)
    paint(c, "#d2e8f8", outline=None)
    shine(c, x + w * 0.25, y + h * 0.5, w * 0.06, h * 0.06, a=0.6)


def bathtub(c, x, y, w, h, body=PORCELAIN, pattern=None, pat_col=None, feet="#f6c94a", shape="classic"):
    out = P_OUT if body == PORCELAIN else darker(body)
    if shape == "classic":
        for fx in (x + w * 0.2, x + w * 0.8):
            rrect(c, fx - w * 0.035, y + h * 0.72, w * 0.07, h * 0.16, w * 0.03)
            paint(c, feet, lw=3)
            ellipse(c, fx, y + h * 0.9, w * 0.06, h * 0.07)
            paint(c, feet, lw=3)
        bp = lambda: (c.move_to(x + 4, y + h * 0.26),
                      c.curve_to(x + 10, y + h * 0.95, x + w - 10, y + h * 0.95, x + w - 4, y + h * 0.26),
                      c.close_path())
    else:
        bp = lambda: rrect(c, x + 4, y + h * 0.24, w - 8, h * 0.72, 26)
    bp()
    paint(c, body, outline=out, lw=4.5)
    _pat(c, bp, pattern, pat_col, (x, y + h * 0.2, w, h * 0.8), 22)
    bp()
    paint(c, None, outline=out, lw=4.5)
    rrect(c, x, y + h * 0.18, w, h * 0.14, h * 0.07)
    paint(c, body if body != PORCELAIN else "#f4f9ff", outline=out, lw=4)
    shine(c, x + w * 0.18, y + h * 0.5, w * 0.05, h * 0.08, a=0.55)


def mirror(c, x, y, w, h, frame="#f6c94a", shape="oval", pattern=None, pat_col=None):
    fo = darker(frame)

    def outer():
        if shape == "oval":
            ellipse(c, x + w / 2, y + h / 2, w / 2 - 3, h / 2 - 3)
        elif shape == "round":
            r = min(w, h) / 2 - 3
            circle(c, x + w / 2, y + h / 2, r)
        elif shape == "arch":
            c.move_to(x + 3, y + h - 3)
            c.line_to(x + 3, y + w / 2)
            c.arc(x + w / 2, y + w / 2, w / 2 - 3, math.pi, 0)
            c.line_to(x + w - 3, y + h - 3)
            c.close_path()
        else:
            rrect(c, x + 3, y + 3, w - 6, h - 6, 14)

    def inner(k=16):
        if shape == "oval":
            ellipse(c, x + w / 2, y + h / 2, w / 2 - k, h / 2 - k)
        elif shape == "round":
            r = min(w, h) / 2 - k
            circle(c, x + w / 2, y + h / 2, r)
        elif shape == "arch":
            c.move_to(x + k, y + h - k)
            c.line_to(x + k, y + w / 2)
            c.arc(x + w / 2, y + w / 2, w / 2 - k, math.pi, 0)
            c.line_to(x + w - k, y + h - k)
            c.close_path()
        else:
            rrect(c, x + k, y + k, w - 2 * k, h - 2 * k, 8)
    outer()
    paint(c, frame, outline=fo, lw=4)
    _pat(c, outer, pattern, pat_col, (x, y, w, h), 12)
    inner()
    paint(c, vgrad(y, y + h, "#eef9ff", "#b9e2f7"), outline=fo, lw=3)
    c.save()
    inner()
    c.clip()
    for k, off in enumerate((0.25, 0.42)):
        c.move_to(x + w * off, y + h * 0.62)
        c.line_to(x + w * (off + 0.28), y + h * 0.2)
    source(c, (1, 1, 1, 0.75))
    c.set_line_width(max(5, w * 0.05))
    c.stroke()
    c.restore()


def shower(c, x, y, w, h, tile="#bfe6ff", curtain="#ff9cc6", pattern="dots", pat_col="#ffffff",
           head="#c8d3dc", tray="#ffffff"):
    """A shower corner: tiled back, a shower head on a rail, a curtain drawn
    to one side and a tray at the bottom."""
    rrect(c, x + 10, y + 30, w - 20, h - 60, 10)
    paint(c, tile, outline=darker(tile, 0.3), lw=3)
    core.clip_pattern(c, lambda: rrect(c, x + 10, y + 30, w - 20, h - 60, 10), "grid",
                      (x + 10, y + 30, w - 20, h - 60), lighter(tile, 0.5), scale=30, lw=2.5)
    # shower pipe and head
    c.move_to(x + w * 0.6, y + h * 0.55)
    c.line_to(x + w * 0.6, y + h * 0.14)
    c.line_to(x + w * 0.48, y + h * 0.14)
    source(c, head)
    c.set_line_width(10)
    c.stroke()
    ellipse(c, x + w * 0.45, y + h * 0.17, w * 0.13, h * 0.035)
    paint(c, head, outline=darker(head, 0.4), lw=3)
    for k in range(5):
        c.move_to(x + w * (0.37 + k * 0.04), y + h * 0.21)
        c.line_to(x + w * (0.35 + k * 0.045), y + h * 0.27)
    source(c, (0.5, 0.75, 1.0, 0.6))
    c.set_line_width(3)
    c.stroke()
    rrect(c, x + w * 0.55, y + h * 0.5, w * 0.1, h * 0.06, 6)
    paint(c, head, outline=darker(head, 0.4), lw=2.5)
    # tray
    rrect(c, x, y + h - 44, w, 40, 12)
    paint(c, tray, outline=P_OUT if tray == "#ffffff" else darker(tray), lw=4)
    # rail and curtain gathered on the left
    rrect(c, x, y + 14, w, 10, 5)
    paint(c, "#c8d3dc", outline="#8e99a6", lw=2)

    def cur():
        c.move_to(x + 6, y + 22)
        c.line_to(x + w * 0.34, y + 22)
        c.curve_to(x + w * 0.24, y + h * 0.4, x + w * 0.32, y + h * 0.7, x + w * 0.28, y + h - 48)
        c.line_to(x + 6, y + h - 48)
        c.close_path()
    cur()
    paint(c, curtain, lw=3.5)
    _pat(c, cur, pattern, pat_col, (x, y, w * 0.4, h), 22)
    cur()
    paint(c, None, outline=darker(curtain), lw=3.5)
    for k in range(4):
        c.move_to(x + w * (0.08 + k * 0.07), y + 30)
        c.curve_to(x + w * (0.06 + k * 0.07), y + h * 0.4, x + w * (0.1 + k * 0.06), y + h * 0.7,
                   x + w * (0.08 + k * 0.06), y + h - 52)
    source(c, darker(curtain, 0.2))
    c.set_line_width(2)
    c.stroke()
    for k in range(5):
        circle(c, x + 14 + k * (w * 0.3 - 10) / 4, y + 19, 6)
        paint(c, "#ffffff", outline="#8e99a6", lw=2)


def mat(c, x, y, w, h, col="#a6ead7", pattern="waves", pat_col="#ffffff", shape="round"):
    def p():
        if shape == "round":
            ellipse(c, x + w / 2, y + h / 2, w / 2 - 4, h / 2 - 4)
        else:
            rrect(c, x + 4, y + 4, w - 8, h - 8, min(h / 2 - 4, 24))
    p()
    paint(c, col, lw=4)
    _pat(c, p, pattern, pat_col, (x, y, w, h), 24)
    p()
    paint(c, None, outline=darker(col), lw=4)
    # fringe
    for k in range(12):
        fx = x + 14 + k * (w - 28) / 11
        for fy, d in ((y + 2, -6), (y + h - 2, 6)):
            if shape == "round" and abs(fx - (x + w / 2)) > w * 0.3:
                continue
            c.move_to(fx, fy)
            c.line_to(fx, fy + d)
    source(c, darker(col, 0.2))
    c.set_line_width(2.5)
    c.stroke()
