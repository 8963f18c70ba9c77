#!/usr/bin/python3
"""Draws the web page's icons (the installed game's picture on a phone or
tablet home screen) into platform/web/page/icons/:

    python3 tools/assets/web_icons.py

The game's house from the main screen on a sky-blue rounded square, with
the sun; the "maskable" one keeps the house inside the middle 80 % so that a
launcher may cut any shape around it. Deterministic, like build.py.
"""
import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from velart import core  # noqa: E402
from velart.core import circle, paint, rrect, surface, to_pil, vgrad  # noqa: E402
from velart import menus  # noqa: E402

OUT = os.path.join(ROOT, "platform", "web", "page", "icons")


def icon(size, maskable):
    s, c = surface(size, size)
    if maskable:
        c.rectangle(0, 0, size, size)
    else:
        rrect(c, 0, 0, size, size, size * 0.22)
    c.set_source(vgrad(0, size, (0.0, "#8fd3ff"), (0.7, "#d9f3ff"), (0.7, "#7cc45a"), (1.0, "#5aa83c")))
    c.fill()
    circle(c, size * 0.78, size * 0.2, size * 0.09)
    paint(c, "#ffd45a", outline=None)
    inner = 0.62 if maskable else 0.8
    hw = int(size * inner)
    house = menus.main_house(500, 480).resize((hw, int(hw * 480 / 500)))
    im = to_pil(s)
    im.alpha_composite(house, ((size - hw) // 2, int(size * 0.94 - house.height) if not maskable
                               else int(size * 0.86 - house.height)))
    return im


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        b = io.BytesIO()
        icon(size, maskable).save(b, "PNG", optimize=True)
        open(os.path.join(OUT, name), "wb").write(b.getvalue())
        print(os.path.join(OUT, name), len(b.getvalue()), "bytes")


if __name__ == "__main__":
    main()
