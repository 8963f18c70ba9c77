"""The six level buttons of the level screen: each is a picture of its level,
composed from that level's own sprites at their places, in a frame with the
level's number."""
from PIL import Image

from . import core, screens
from .compose import render
from .core import circle, paint, rrect, shine, surface, to_pil, darker, lighter, vgrad, paste_pil, text_image, font
from .registry import group, img

group("level screen")

CARDS = {
    1: ("#f39a3c", lambda: screens.house_front(1), "the house front with its garden"),
    2: ("#8d7be0", lambda: screens.bedroom("start"), "the untidy bedroom"),
    3: ("#5aa8f0", lambda: screens.bathroom("start"), "the dirty bathroom"),
    4: ("#ef5f5a", lambda: screens.kitchen("start"), "the messy kitchen"),
    5: ("#3fb15a", lambda: screens.farm("horse"), "the farm yard with the horse"),
    6: ("#46c2b4", lambda: screens.garden("start"), "the littered garden"),
}


def card(k):
    col, scene, _ = CARDS[k]

    def make(w, h):
        places = [dict(p, box=None) for p in scene()
                  if not p["name"].startswith(("Setting_", "Touch_btn_", "Home_ButtonFrem"))]
        pic = render(places)
        iw, ih = w - 56, h - 66
        pic = pic.resize((iw, ih), Image.LANCZOS).convert("RGBA")
        s, c = surface(w, h)
        rrect(c, 8, 16, w - 16, h - 20, 40)
        c.set_source_rgba(0.15, 0.1, 0.3, 0.3)
        c.fill()
        rrect(c, 6, 6, w - 12, h - 20, 40)
        paint(c, "#ffffff", outline=darker(col, 0.4), lw=6)
        rrect(c, 18, 18, w - 36, h - 44, 30)
        paint(c, col, outline=None)
        # the picture with rounded corners
        mask = Image.new("L", (iw, ih), 0)
        ms, mc = surface(iw, ih)
        rrect(mc, 0, 0, iw, ih, 22)
        mc.set_source_rgba(1, 1, 1, 1)
        mc.fill()
        mask = to_pil(ms).getchannel("A")
        pic.putalpha(mask)
        paste_pil(c, pic, 28, 28)
        rrect(c, 28, 28, iw, ih, 22)
        paint(c, None, outline=(1, 1, 1, 0.9), lw=4)
        # number badge
        bx, by, R = w - 62, h - 74, 44
        circle(c, bx, by + 4, R)
        c.set_source_rgba(0.15, 0.1, 0.3, 0.3)
        c.fill()
        circle(c, bx, by, R)
        paint(c, "#ffd45a", outline="#ffffff", lw=6)
        t = text_image(str(k), font("round", 64), (255, 255, 255, 255), core.rgb255(darker(col, 0.35)), 6)
        paste_pil(c, t, int(bx - t.width / 2), int(by - t.height / 2))
        shine(c, bx - 16, by - 20, 12, 6, a=0.5)
        return to_pil(s)
    return make


for k, (_, _, what) in CARDS.items():
    img("Level_%d.png" % k, 540, 420, "button", "level %d button: a picture of %s in a frame, with a big %d" % (k, what, k),
        "the one button of its page at (495, 362): a large card (x 225-765, y 152-572) that clears the page "
        "buttons below it", card(k))
