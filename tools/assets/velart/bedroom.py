"""Level 2, the bedroom: room, cupboards, books, clothes, the four loose items
and their outlines, dirt, the tool panel and tools, repairs and bed linen."""
import math

from . import core, scenery
from .common import round_button, hand
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, surface,
                   to_pil, darker, lighter, vgrad, hgrad, rng, silhouette)
from .registry import group, img, get

group("bedroom")
H = 768
WOOD = "#d49a63"
WOOD_D = "#b07643"

DRAG = "dragged by the child: at least a fingertip wide, sized to fit its outline"
DIRT = ("rubbed away: big enough to find and hit with the tool's tip, semi-transparent so that its "
        "fading shows")


def iy(y):
    return H - y


def bedroom_bg(w, h):
    s, c = surface(w, h)
    # wallpaper
    c.rectangle(0, 0, w, iy(190))
    c.set_source(vgrad(0, iy(190), "#efe4ff", "#e2d4fb"))
    c.fill()
    core.pattern(c, "vstripes", 0, 0, w, iy(190), (1, 1, 1, 0.35), scale=46)
    core.pattern(c, "stars", 0, 0, w, iy(190), (0.82, 0.72, 0.98, 0.45), scale=92)
    # window frame around the glass (glass sprite at design (773, 684))
    rrect(c, 773 - 96, iy(684) - 80, 192, 170, 10)
    paint(c, "#ffffff", outline="#b9a9d3", lw=5)
    rrect(c, 773 - 84, iy(684) - 68, 168, 146, 6)
    c.set_source(vgrad(iy(684) - 68, iy(684) + 78, "#9fdcff", "#dff5ff"))
    c.fill()
    rrect(c, 773 - 110, iy(684) + 86, 220, 16, 6)
    paint(c, "#ffffff", outline="#b9a9d3", lw=4)
    for side in (-1, 1):
        x = 773 + side * 118
        c.move_to(x - 20 * side, iy(684) - 86)
        c.line_to(x + 8 * side, iy(684) - 86)
        c.curve_to(x, iy(684) - 20, x + 14 * side, iy(684) + 40, x + 2 * side, iy(684) + 96)
        c.line_to(x - 24 * side, iy(684) + 96)
        c.close_path()
        paint(c, "#ff9cc6", lw=3)
    rrect(c, 773 - 150, iy(684) - 94, 300, 12, 6)
    paint(c, "#c98b55", lw=3)
    # skirting and floor
    rrect(c, -10, iy(200), w + 20, 18, 4)
    paint(c, "#ffffff", outline="#b9a9d3", lw=3)
    c.rectangle(0, iy(190), w, h - iy(190))
    c.set_source(vgrad(iy(190), h, "#e8b57f", "#c98b55"))
    c.fill()
    core.pattern(c, "hplanks", 0, iy(190), w, h - iy(190), (0.62, 0.4, 0.22, 0.6), scale=38, lw=3)
    r = rng("bedfloor")
    for k in range(5):
        yy = iy(190) + 19 + k * 38
        for _ in range(3):
            x = r.uniform(0, w)
            c.move_to(x, yy)
            c.line_to(x, yy + 38)
        source(c, (0.62, 0.4, 0.22, 0.5))
        c.set_line_width(2)
        c.stroke()
    return to_pil(s).convert("RGB")


img("Bedroom_Bg.jpg", 1024, 768, "background",
    "bedroom: lilac striped wallpaper with stars, a window frame with pink curtains at the top right, wooden floor",
    "background 1024x768; the window frame is drawn round the glass's place (773, 684)", bedroom_bg)

# ------------------------------------------------------------------ big cupboard
# body 340x420 at (484, 469): x 314..654, y 259..679. The door compartment is
# x 417..617, y 295..625 (local x 103..303, local y 54..384).
BIG = dict(x0=314, y1=679)


def big_cupboard(w, h):
    s, c = surface(w, h)
    rrect(c, 4, 26, w - 8, h - 30, 10)
    paint(c, WOOD, outline=darker(WOOD), lw=5)
    # cornice
    rrect(c, 0, 4, w, 34, 8)
    paint(c, lighter(WOOD, 0.15), outline=darker(WOOD), lw=4)
    # left column of open shelves
    rrect(c, 16, 54, 80, 330, 6)
    paint(c, "#8a5a3a", outline=darker(WOOD), lw=3)
    for k, y in enumerate((140, 230, 320)):
        rrect(c, 14, y, 84, 10, 3)
        paint(c, lighter(WOOD, 0.1), lw=2)
    # little things on the shelves: a plant, a ball, folded jumpers
    rrect(c, 34, 112, 40, 28, 8)
    paint(c, "#ef8a5a", lw=2.5)
    ellipse(c, 54, 104, 16, 14)
    paint(c, "#5cbf4a", lw=2.5)
    circle(c, 56, 212, 17)
    paint(c, "#5aa8f0", lw=2.5)
    core.clip_pattern(c, lambda: circle(c, 56, 212, 17), "hstripes", (36, 194, 40, 40), (1, 1, 1, 0.7), 12)
    for k, col in enumerate(("#ffd45a", "#f58fb6", "#a6ead7")):
        rrect(c, 26, 302 - k * 16, 60, 16, 5)
        paint(c, col, lw=2)
    # compartment interior (visible when the door is open)
    rrect(c, 103, 54, 200, 330, 6)
    paint(c, vgrad(54, 384, "#7a4d2f", "#94603a"), outline=darker(WOOD), lw=3)
    rrect(c, 103, 54, 200, 14, 3)
    source(c, (0, 0, 0, 0.2))
    c.fill()
    # plinth and feet
    rrect(c, 8, h - 36, w - 16, 26, 6)
    paint(c, darker(WOOD, 0.12), outline=darker(WOOD), lw=3)
    for x in (24, w - 48):
        rrect(c, x, h - 14, 24, 12, 3)
        paint(c, "#8a5a3a", lw=2)
    return to_pil(s)


img("Bedroom_Big_cabort.png", 340, 420, "sprite",
    "tall wooden wardrobe: open shelves on the left, a dark compartment on the right behind its door",
    "x 314-654, y 259-679: the door compartment (x 417-617, y 295-625) matches the door sprite, "
    "the cornice carries the top dust and the shelves the side dust", big_cupboard)


def hanger(w, h):
    s, c = surface(w, h)
    c.move_to(w / 2, 14)
    c.curve_to(w / 2, 2, w / 2 + 14, 2, w / 2 + 12, 12)
    source(c, "#c8d3dc")
    c.set_line_width(4)
    c.stroke()
    polygon(c, [(6, h - 10), (w / 2, 16), (w - 6, h - 10)])
    paint(c, None, outline="#e0a85a", lw=6)
    c.move_to(6, h - 10)
    c.line_to(w - 6, h - 10)
    source(c, "#e0a85a")
    c.set_line_width(6)
    c.stroke()
    return to_pil(s)


img("Bedroom_cloth_hanger.png", 110, 60, "sprite", "wooden clothes hanger with a metal hook",
    "hangs from the rail inside the wardrobe at (548, 583), shirt-wide", hanger)


def rod(w, h):
    s, c = surface(w, h)
    rrect(c, 2, 3, w - 4, h - 6, (h - 6) / 2)
    paint(c, hgrad(0, w, "#9aa8b5", "#e6edf2", "#9aa8b5"), outline="#6d7a86", lw=2.5)
    return to_pil(s)


img("Bedroom_cloth_hanger_pipe.png", 180, 16, "sprite", "metal clothes rail",
    "spans the wardrobe compartment near its top (x 422-602)", rod)


def big_door(closed):
    def make(w, h):
        s, c = surface(w, h)
        if closed:
            rrect(c, 3, 3, w - 6, h - 6, 8)
            paint(c, vgrad(0, h, lighter(WOOD, 0.12), WOOD), outline=darker(WOOD), lw=5)
            for y0 in (24, h / 2 + 8):
                rrect(c, 22, y0, w - 44, h / 2 - 36, 8)
                paint(c, None, outline=darker(WOOD, 0.22), lw=3)
            rrect(c, w * 0.5 - 48, h * 0.2, 96, 60, 8)
            paint(c, "#e9f6ff", outline="#9cc0d6", lw=3)
            shine(c, w * 0.5 - 20, h * 0.2 + 20, 10, 16, a=0.7)
            rrect(c, 20, h * 0.5 - 22, 12, 44, 5)
            paint(c, "#ffd45a", lw=2.5)
        else:
            # the door swung open on its right hinge: a narrow panel in perspective
            hx = 209
            pts = [(hx, 32), (hx + 96, 4), (hx + 96, h - 2), (hx, h - 30)]
            polygon(c, pts)
            paint(c, vgrad(0, h, lighter(WOOD, 0.2), WOOD), outline=darker(WOOD), lw=5)
            polygon(c, [(hx + 14, 52), (hx + 82, 32), (hx + 82, h - 30), (hx + 14, h - 48)])
            paint(c, None, outline=darker(WOOD, 0.22), lw=3)
            rrect(c, hx + 66, h * 0.5 - 22, 10, 44, 4)
            paint(c, "#ffd45a", lw=2.5)
        return to_pil(s)
    return make


img("Bedroom_Big_cabort_closedoor.png", 200, 330, "target",
    "the wardrobe's closed wooden door with a small mirror pane and a golden handle",
    "tapped to open: covers exactly the compartment (x 417-617, y 295-625), a big target", big_door(True))
img("Bedroom_Big_cabort_opendoor.png", 320, 360, "target",
    "the wardrobe door swung open to the right (only the door panel is drawn; the rest is clear)",
    "tapped to close: its box (x 408-728, y 264-624) covers the open compartment and the door, so any tap "
    "on the wardrobe closes it", big_door(False))

# ------------------------------------------------------------------ small cupboard
# body 220x200 at (147, 344): x 37..257, y 244..444; compartment x 102..252,
# y 250..440 (the closed door), shelves at y 262 and 347.


def small_cupboard(w, h):
    s, c = surface(w, h)
    rrect(c, 3, 3, w - 6, h - 6, 10)
    paint(c, "#f7c36b", outline=darker("#f7c36b"), lw=5)
    rrect(c, 0, 0, w, 14, 6)
    paint(c, lighter("#f7c36b", 0.2), outline=darker("#f7c36b"), lw=3)
    # two drawers on the left part
    for k in range(2):
        rrect(c, 12, 26 + k * 84, 46, 74, 8)
        paint(c, lighter("#f7c36b", 0.15), outline=darker("#f7c36b"), lw=3)
        circle(c, 35, 63 + k * 84, 6)
        paint(c, "#ef5f5a", lw=2)
    # compartment with two shelves (interior seen when the door is open)
    x0 = 102 - 37
    rrect(c, x0, 8, 150 - 8, 184, 6)
    paint(c, vgrad(8, 192, "#b77a3a", "#d39553"), outline=darker("#f7c36b"), lw=3)
    for y in (444 - 347, 444 - 262):
        rrect(c, x0, y, 150 - 8, 8, 2)
        paint(c, "#f2b25a", lw=2)
    return to_pil(s)


img("Bedroom_small_cabort.png", 220, 200, "sprite",
    "small yellow cupboard: two red-knobbed drawers and a compartment with two shelves for the books",
    "x 37-257, y 244-444: its shelves are at the books' outlines (y 292 and 376) and its top at the "
    "four item outlines", small_cupboard)


def small_door(closed):
    def make(w, h):
        s, c = surface(w, h)
        col = "#ffd27f"
        if closed:
            rrect(c, 3, 3, w - 6, h - 6, 8)
            paint(c, vgrad(0, h, lighter(col, 0.15), col), outline=darker("#f7c36b"), lw=5)
            core.heart(c, w / 2, h * 0.42, 22)
            paint(c, "#ef8aa8", lw=3)
            circle(c, 20, h / 2 + 30, 7)
            paint(c, "#ef5f5a", lw=2)
        else:
            hx = 252 - 124  # hinge at design x 252, image starts at x 124
            polygon(c, [(hx, 28), (hx + 46, 6), (hx + 46, h - 4), (hx, h - 26)])
            paint(c, vgrad(0, h, lighter(col, 0.2), col), outline=darker("#f7c36b"), lw=4)
            circle(c, hx + 36, h / 2 + 24, 6)
            paint(c, "#ef5f5a", lw=2)
        return to_pil(s)
    return make


img("Bedroom_small_cabort_closedoor.png", 150, 190, "target", "the small cupboard's closed door with a pink heart",
    "tapped to open: covers the whole compartment (x 102-252, y 250-440)", small_door(True))
img("Bedroom_small_cabort_opendoor.png", 176, 190, "target",
    "the small cupboard's door swung open to the right (door panel only; the rest is clear)",
    "tapped to close: its box (x 124-300, y 237-427) covers the open compartment and the door", small_door(False))

# ------------------------------------------------------------------ books


def book(col, col2, title):
    def make(w, h):
        s, c = surface(w, h)
        # a closed book standing on its side, cover facing us
        rrect(c, 6, 6, w - 12, h - 12, 6)
        paint(c, col, outline=darker(col), lw=4)
        rrect(c, 6, 6, 14, h - 12, 4)
        paint(c, darker(col, 0.15), outline=darker(col), lw=3)
        rrect(c, w - 16, 10, 8, h - 20, 2)
        paint(c, "#fffaf0", outline="#d8cfbf", lw=2)
        if title == "star":
            core.round_star(c, w * 0.55, h / 2, 14, 6)
            paint(c, col2, lw=2)
        else:
            core.heart(c, w * 0.55, h / 2, 11)
            paint(c, col2, lw=2)
        return to_pil(s)
    return make


img("Bedroom_book1.png", 92, 64, "draggable", "blue picture book with a yellow star",
    DRAG + "; fits the lower shelf (86 wide, 58 high)", book("#5aa8f0", "#ffd45a", "star"))
img("Bedroom_book2.png", 92, 64, "draggable", "red picture book with a pink heart",
    DRAG + "; fits the upper shelf", book("#ef5f5a", "#ffc2d6", "heart"))

SHADOW = ("drop target: the outline of its own object (same size, derived from the object's shape) "
          "so the child sees exactly where it goes")
img("Bedroom_book1_shadow.png", 92, 64, "target", "outline of the blue book on the lower shelf", SHADOW,
    lambda w, h: silhouette(get("Bedroom_book1.png")))
img("Bedroom_book2_shadow.png", 92, 64, "target", "outline of the red book on the upper shelf", SHADOW,
    lambda w, h: silhouette(get("Bedroom_book2.png")))

# ------------------------------------------------------------------ bed


def bed(w, h):
    s, c = surface(w, h)
    col = "#8d7be0"
    # legs
    for x in (26, w - 58):
        rrect(c, x, h - 40, 22, 38, 6)
        paint(c, darker(col, 0.2), lw=3)
    # headboard (right) and footboard (left)
    c.move_to(w - 52, h - 30)
    c.line_to(w - 52, 40)
    c.curve_to(w - 52, 0, w - 4, 0, w - 4, 40)
    c.line_to(w - 4, h - 30)
    c.close_path()
    paint(c, col, lw=4)
    core.heart(c, w - 28, 70, 13)
    paint(c, "#ffc2d6", lw=2)
    rrect(c, 4, 90, 40, h - 120, 14)
    paint(c, col, lw=4)
    # frame rail and mattress
    rrect(c, 20, h - 92, w - 60, 50, 10)
    paint(c, lighter(col, 0.1), lw=4)
    rrect(c, 30, h - 150, w - 80, 64, 22)
    paint(c, "#ffffff", outline="#b9b0c6", lw=3)
    return to_pil(s)


img("Bedroom_bed.png", 420, 260, "sprite", "purple bed with a heart on the headboard and a white mattress",
    "x 438-858, y 180-440: the sheet, pillow and blanket sprites lie on its mattress", bed)

SHEETS = [("#7ab8f0", "stripes", "#ffffff", "blue and white striped sheet"),
          ("#ffb3cc", "hearts", "#ffffff", "pink sheet with white hearts"),
          ("#ffe27a", "stars", "#f39a3c", "yellow sheet with orange stars")]


def bedsheet(k):
    col, pat, pc, _ = SHEETS[k - 1]

    def make(w, h):
        s, c = surface(w, h)

        def path():
            # the sheet over the mattress top and hanging down the front
            c.move_to(6, 24)
            c.curve_to(6, 8, 20, 4, 40, 4)
            c.line_to(w - 30, 4)
            c.curve_to(w - 10, 4, w - 6, 14, w - 6, 30)
            c.line_to(w - 10, h - 14)
            for i in range(8, -1, -1):
                x = 10 + (w - 20) * i / 8
                c.line_to(x + (w - 20) / 16, h - 4 if i % 2 else h - 12)
                c.line_to(x, h - 14)
            c.close_path()
        path()
        paint(c, col, lw=3.5)
        c.save()
        path()
        c.clip()
        core.pattern(c, pat, 0, 0, w, h, pc, scale=30)
        c.restore()
        path()
        paint(c, None, outline=darker(col), lw=3.5)
        # fold line at the mattress edge
        c.move_to(10, 52)
        c.curve_to(w * 0.3, 58, w * 0.7, 56, w - 10, 50)
        source(c, (0, 0, 0, 0.12))
        c.set_line_width(5)
        c.stroke()
        return to_pil(s)
    return make


for k in range(1, 4):
    img("Bedroom_bedsheet%d.png" % k, 380, 120, "decoration", "bed sheet, look %d: %s" % (k, SHEETS[k - 1][3]),
        "covers the mattress (x 451-831) and hangs over its front; the bed-sheet button swaps it", bedsheet(k))

PILLOWS = [("#ffffff", "dots", "#7ab8f0", "white pillow with blue dots"),
           ("#ff9cc6", "hearts", "#ffffff", "pink pillow with hearts"),
           ("#9fd3ff", "stars", "#ffffff", "light blue pillow with stars"),
           ("#b8e887", "checks", "#ffffff", "green checked pillow")]


def pillow(k):
    col, pat, pc, _ = PILLOWS[k - 1]

    def make(w, h):
        s, c = surface(w, h)

        def path():
            c.move_to(10, 12)
            c.curve_to(w / 2, 2, w / 2, 2, w - 10, 12)
            c.curve_to(w - 2, h / 2, w - 2, h / 2, w - 10, h - 10)
            c.curve_to(w / 2, h - 2, w / 2, h - 2, 10, h - 10)
            c.curve_to(2, h / 2, 2, h / 2, 10, 12)
            c.close_path()
        path()
        paint(c, col, outline=darker(col, 0.35) if col != "#ffffff" else "#b9b0c6", lw=3.5)
        c.save()
        path()
        c.clip()
        core.pattern(c, pat, 0, 0, w, h, pc, scale=20 if pat != "checks" else 12)
        c.restore()
        shine(c, w * 0.3, h * 0.3, 14, 6, a=0.5, angle=-0.1)
        return to_pil(s)
    return make


for k in range(1, 5):
    img("Bedroom_osiku%d.png" % k, 130, 70, "decoration", "pillow, look %d: %s" % (k, PILLOWS[k - 1][3]),
        "lies at the head of the bed (764, 348); the pillow button swaps it", pillow(k))


def blanket(w, h):
    s, c = surface(w, h)
    col = "#46c2b4"

    def path():
        c.move_to(8, 20)
        c.curve_to(w * 0.3, 6, w * 0.7, 10, w - 8, 18)
        c.line_to(w - 12, h - 12)
        c.curve_to(w * 0.7, h - 4, w * 0.3, h - 2, 12, h - 10)
        c.close_path()
    path()
    paint(c, col, lw=4)
    c.save()
    path()
    c.clip()
    core.pattern(c, "checks", 0, 0, w, h, lighter(col, 0.25), scale=22)
    c.restore()
    rrect(c, 4, 8, w - 8, 22, 10)
    paint(c, "#ffffff", outline="#a7c9c4", lw=3)
    return to_pil(s)


img("Bedroom_bedchadar.png", 200, 130, "sprite", "folded teal checked blanket lying across the middle of the bed",
    "covers the middle of the sheet (x 507-707), leaving the sheet's pattern in sight on both sides", blanket)

img("Bedroom_bed_dust.png", 150, 80, "dirt", "grey dust and crumbs lying on the bed", DIRT,
    lambda w, h: core.dirt(w, h, "beddust", col="#8d8478", speck="#5d554c"))


def drawer(w, h):
    s, c = surface(w, h)
    col = "#ffb3cc"
    for x in (12, w - 28):
        rrect(c, x, h - 14, 16, 12, 3)
        paint(c, darker(col, 0.3), lw=2)
    rrect(c, 4, 4, w - 8, h - 14, 10)
    paint(c, col, lw=4)
    for k in range(2):
        rrect(c, 16, 18 + k * 52, w - 32, 42, 8)
        paint(c, lighter(col, 0.25), lw=3)
        circle(c, w / 2, 39 + k * 52, 6)
        paint(c, "#ffd45a", lw=2)
    return to_pil(s)


img("Bedroom_beddrower.png", 120, 130, "sprite", "pink bedside chest of drawers",
    "beside the bed at (946, 245), its top at y 310 carries the lamp", drawer)


def bed_lamp(w, h):
    s, c = surface(w, h)
    rrect(c, w / 2 - 20, h - 14, 40, 12, 5)
    paint(c, "#8d7be0", lw=2.5)
    rrect(c, w / 2 - 4, 40, 8, h - 52, 3)
    paint(c, "#8d7be0", lw=2.5)
    polygon(c, [(14, 46), (w - 14, 46), (w - 24, 6), (24, 6)])
    paint(c, "#ffe27a", lw=3)
    core.pattern(c, "dots", 20, 8, w - 40, 36, (1, 1, 1, 0.0), scale=12)
    return to_pil(s)


img("Bedroom_beddrower_lemp.png", 70, 90, "sprite", "small bedside lamp with a yellow shade",
    "stands on the bedside drawers (bottom at y 308)", bed_lamp)


def photo(w, h):
    s, c = surface(w, h)
    rrect(c, 4, 4, w - 8, h - 8, 10)
    paint(c, "#f39a3c", lw=4)
    rrect(c, 16, 16, w - 32, h - 32, 4)
    c.set_source(vgrad(16, h - 16, "#9fdcff", "#dff5ff"))
    c.fill()
    scenery.hills(c, w, h - 16, h - 42, ("#86d066",), key="photohill")
    c.rectangle(0, h - 16, w, 16)
    c.rectangle(0, 0, 16, h)
    c.rectangle(w - 16, 0, 16, h)
    source(c, "#f39a3c")
    c.fill()
    rrect(c, 4, 4, w - 8, h - 8, 10)
    paint(c, None, outline=darker("#f39a3c"), lw=4)
    rrect(c, 16, 16, w - 32, h - 32, 4)
    paint(c, None, outline=darker("#f39a3c"), lw=3)
    scenery.sun(c, w - 36, 34, 10, face=False)
    return to_pil(s)


img("Bedroom_photofrem.png", 120, 100, "sprite", "orange picture frame with a sunny landscape",
    "wall decoration at (930, 521)", photo)


def mirror(w, h):
    s, c = surface(w, h)
    ellipse(c, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
    paint(c, "#f6c94a", outline=darker("#f6c94a"), lw=5)
    ellipse(c, w / 2, h / 2, w / 2 - 18, h / 2 - 18)
    paint(c, vgrad(0, h, "#e9f7ff", "#b9e2f7"), outline="#c9a53a", lw=3)
    c.move_to(w * 0.32, h * 0.3)
    c.line_to(w * 0.46, h * 0.2)
    c.move_to(w * 0.32, h * 0.42)
    c.line_to(w * 0.56, h * 0.26)
    source(c, (1, 1, 1, 0.85))
    c.set_line_width(6)
    c.stroke()
    return to_pil(s)


img("Bedroom_ariso.png", 150, 170, "sprite", "oval wall mirror in a golden frame",
    "wall mirror above the small cupboard at (107, 567)", mirror)


def crack(w, h):
    s, c = surface(w, h)
    r = rng("mirrorcrack")
    cx, cy = w * 0.55, h * 0.5
    for k in range(7):
        a = k * 2 * math.pi / 7 + r.uniform(-0.2, 0.2)
        pts = [(cx, cy)]
        d = 0
        for j in range(3):
            d += r.uniform(16, 26)
            pts.append((cx + math.cos(a) * d + r.uniform(-6, 6), cy + math.sin(a) * d * 1.1 + r.uniform(-6, 6)))
        for col, lw in (((0.35, 0.4, 0.5, 0.8), 4.5), ((1, 1, 1, 0.95), 2)):
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)
            source(c, col)
            c.set_line_width(lw)
            c.stroke()
    circle(c, cx, cy, 6)
    source(c, (0.35, 0.4, 0.5, 0.8))
    c.fill()
    return to_pil(s)


img("Bedroom_ariso_crake.png", 150, 170, "target", "cracks spreading over the mirror glass",
    "same size and place as the mirror, so a tap anywhere on the mirror repairs it", crack)


def old_carpet(w, h):
    s, c = surface(w, h)
    ellipse(c, w / 2, h / 2, w / 2 - 6, h / 2 - 6)
    paint(c, "#b9a38a", outline="#8a7660", lw=4)
    ellipse(c, w / 2, h / 2, w / 2 - 30, h / 2 - 24)
    paint(c, None, outline="#9c8770", lw=4)
    r = rng("oldcarpet")
    for _ in range(4):
        x, y = r.uniform(60, w - 60), r.uniform(30, h - 30)
        blob(c, x, y, 18, 10, r)
        source(c, (0.45, 0.38, 0.3, 0.5))
        c.fill()
    # holes and frayed edge
    for x, y in ((w * 0.3, h * 0.4), (w * 0.68, h * 0.62)):
        blob(c, x, y, 12, 8, r)
        source(c, "#7d6a55")
        c.fill()
    return to_pil(s)


def blob(c, cx, cy, rx, ry, r):
    core.blob(c, cx, cy, rx, ry, r)


img("Bedroom_floor_galicho.png", 300, 110, "target", "old, faded brown oval rug with stains and two holes",
    "tapped to replace it: a large oval target on the floor", old_carpet)


def new_carpet(w, h):
    s, c = surface(w, h)
    for k, col in enumerate(("#ef5f5a", "#ffd45a", "#46c2b4", "#ffffff")):
        ellipse(c, w / 2, h / 2, w / 2 - 6 - k * 26, h / 2 - 6 - k * 12)
        paint(c, col, outline=darker(col, 0.3) if col != "#ffffff" else "#d8cfbf", lw=3)
    core.round_star(c, w / 2, h / 2, 14, 6)
    paint(c, "#f58fb6", lw=2)
    return to_pil(s)


img("Bedroom_use_galicho.png", 300, 110, "sprite", "new bright oval rug in red, yellow and teal rings",
    "takes the old rug's place (311, 110) at the same size", new_carpet)

img("Bedroom_floor_dust.png", 170, 90, "dirt", "grey fluffy dust balls on the floor", DIRT,
    lambda w, h: core.dirt(w, h, "bedfloordust", col="#8e877e", speck="#5b554e", density=1.2))
img("Bedroom_water_dust1.png", 130, 56, "dirt", "spilled water puddle by the rug", DIRT,
    lambda w, h: core.puddle(w, h, "bedwater1"))
img("Bedroom_water_dust2.png", 100, 56, "dirt", "small water puddle near the right wall", DIRT,
    lambda w, h: core.puddle(w, h, "bedwater2"))
img("Bedroom_wall_dust.png", 150, 90, "dirt", "grimy grey smudge on the wallpaper", DIRT,
    lambda w, h: core.dirt(w, h, "bedwall", col="#8a8078", speck="#6a6058", density=0.8))
img("Bedroom_big_cabort_side_dust.png", 80, 120, "dirt", "dust on the wardrobe's open shelves", DIRT,
    lambda w, h: core.dirt(w, h, "bedside", col="#9b8c7a", speck="#5d554c"))
img("Bedroom_big_cabort_up_dust.png", 300, 50, "dirt", "thick dust along the top of the wardrobe", DIRT,
    lambda w, h: core.dirt(w, h, "bedtop", col="#9b8c7a", speck="#5d554c", density=1.3))

# ------------------------------------------------------------------ clothes


def shirt(w, h, col="#ff8a5a"):
    """A T-shirt on a hanger as it hangs in the wardrobe."""
    s, c = surface(w, h)
    # hanger hook at the top
    c.move_to(w / 2, 18)
    c.curve_to(w / 2, 4, w / 2 + 14, 4, w / 2 + 12, 14)
    source(c, "#c8d3dc")
    c.set_line_width(4)
    c.stroke()
    pts = [(w * 0.36, 22), (w * 0.64, 22), (w - 6, 42), (w - 10, 72), (w * 0.8, 70), (w * 0.8, h - 6),
           (w * 0.2, h - 6), (w * 0.2, 70), (10, 72), (6, 42)]
    smooth(c, pts, tension=0.1)
    paint(c, col, lw=4)
    c.new_sub_path()
    c.arc(w / 2, 22, w * 0.12, 0, math.pi)
    paint(c, lighter(col, 0.3), lw=3)
    core.round_star(c, w / 2, h * 0.55, 18, 8)
    paint(c, "#ffffff", outline=darker(col, 0.3), lw=2)
    return to_pil(s)


def crumpled(w, h, col="#ff8a5a"):
    s, c = surface(w, h)
    r = rng("crumpled")
    pts = core.blob_pts(w / 2, h / 2 + 4, w * 0.45, h * 0.36, r, n=12, jitter=0.14)
    smooth(c, pts)
    paint(c, col, lw=4)
    # a sleeve sticking out and a few folds
    ellipse(c, w * 0.82, h * 0.3, 18, 11)
    paint(c, col, lw=3)
    for k in range(4):
        x = w * (0.25 + k * 0.15)
        c.move_to(x, h * 0.3)
        c.curve_to(x + 8, h * 0.5, x - 6, h * 0.6, x + 4, h * 0.75)
    source(c, darker(col, 0.25))
    c.set_line_width(2.5)
    c.stroke()
    core.round_star(c, w * 0.45, h * 0.52, 11, 5)
    paint(c, "#ffffff", outline=darker(col, 0.3), lw=2)
    return to_pil(s)


img("Bedroom_cabort_cloth.png", 130, 160, "draggable", "orange T-shirt with a white star on a hanger (carried and hung)",
    DRAG + "; hangs inside the wardrobe compartment below the rail (y 409-569)", shirt)
img("Bedroom_bed_cloth.png", 120, 80, "draggable", "the same orange T-shirt lying crumpled on the bed",
    DRAG + "; 120x80 lying by the pillow, easy to grab", crumpled)
img("Bedroom_cabort_cloth_shadow.png", 130, 160, "target", "outline of the hung T-shirt inside the wardrobe", SHADOW,
    lambda w, h: silhouette(get("Bedroom_cabort_cloth.png")))

# ------------------------------------------------------------------ the four loose items


def clock(w, h):
    s, c = surface(w, h)
    for dx in (-1, 1):
        circle(c, w / 2 + dx * 17, 12, 9)
        paint(c, "#ffd45a", lw=2.5)
    for dx in (-1, 1):
        c.move_to(w / 2 + dx * 14, h - 10)
        c.line_to(w / 2 + dx * 20, h - 2)
    source(c, "#c9423d")
    c.set_line_width(4)
    c.stroke()
    circle(c, w / 2, h / 2 + 3, 24)
    paint(c, "#ef5f5a", lw=3.5)
    circle(c, w / 2, h / 2 + 3, 17)
    paint(c, "#ffffff", outline="#d8cfbf", lw=2)
    c.move_to(w / 2, h / 2 + 3)
    c.line_to(w / 2, h / 2 - 9)
    c.move_to(w / 2, h / 2 + 3)
    c.line_to(w / 2 + 8, h / 2 + 7)
    source(c, "#4a4456")
    c.set_line_width(2.5)
    c.stroke()
    return to_pil(s)


def ball(w, h):
    s, c = surface(w, h)
    circle(c, w / 2, h / 2, w / 2 - 3)
    paint(c, "#ffffff", outline="#8e99a6", lw=3)
    c.save()
    circle(c, w / 2, h / 2, w / 2 - 3)
    c.clip()
    for k, col in enumerate(("#ef5f5a", "#5aa8f0", "#ffd45a")):
        c.save()
        c.translate(w / 2, h / 2)
        c.rotate(k * 2 * math.pi / 3)
        polygon(c, [(0, 0), (-w * 0.3, -w), (w * 0.3, -w)])
        source(c, col)
        c.fill()
        c.restore()
    c.restore()
    circle(c, w / 2, h / 2, w / 2 - 3)
    paint(c, None, outline="#8e99a6", lw=3)
    shine(c, w * 0.35, h * 0.3, 6, 4, a=0.8)
    return to_pil(s)


def teddy(w, h):
    s, c = surface(w, h)
    col = "#c98b55"
    for dx in (-1, 1):
        circle(c, w / 2 + dx * 15, 12, 8)
        paint(c, col, lw=2.5)
    ellipse(c, w / 2, h * 0.7, 20, 19)
    paint(c, col, lw=3)
    for dx in (-1, 1):
        ellipse(c, w / 2 + dx * 14, h - 8, 9, 7)
        paint(c, col, lw=2.5)
    circle(c, w / 2, 26, 18)
    paint(c, col, lw=3)
    ellipse(c, w / 2, 31, 8, 6)
    paint(c, "#f3d4b0", lw=2)
    for dx in (-1, 1):
        circle(c, w / 2 + dx * 7, 21, 2.6)
        source(c, "#3a2a2a")
        c.fill()
    circle(c, w / 2, 29, 2.5)
    source(c, "#3a2a2a")
    c.fill()
    core.heart(c, w / 2, h * 0.68, 7)
    paint(c, "#ef5f5a", lw=1.5)
    return to_pil(s)


def duck(w, h):
    s, c = surface(w, h)
    ellipse(c, w * 0.48, h * 0.68, w * 0.42, h * 0.26)
    paint(c, "#ffd45a", outline="#d89a1e", lw=3)
    circle(c, w * 0.62, h * 0.32, w * 0.22)
    paint(c, "#ffd45a", outline="#d89a1e", lw=3)
    polygon(c, [(w * 0.8, h * 0.3), (w * 0.98, h * 0.36), (w * 0.8, h * 0.42)])
    paint(c, "#f39a3c", lw=2)
    circle(c, w * 0.66, h * 0.27, 2.5)
    source(c, "#3a2a2a")
    c.fill()
    ellipse(c, w * 0.38, h * 0.62, w * 0.16, h * 0.09)
    paint(c, "#ffe27a", outline="#d89a1e", lw=2)
    return to_pil(s)


# None is under 72 across: the items pulse down to 0.85 while they wait, and
# 72 x 0.85 still leaves a small child's fingertip (60) to grab.
ITEMS = {1: ("red alarm clock", 74, 78, clock), 2: ("colourful beach ball", 72, 72, ball),
         3: ("yellow rubber duck", 74, 72, duck), 4: ("brown teddy bear", 72, 90, teddy)}
for k, (what, w_, h_, fn) in ITEMS.items():
    img("Bedroom_set_item%d.png" % k, w_, h_, "draggable", "loose toy to tidy away: " + what,
        "dragged to its outline on top of the small cupboard; the four outlines are only 43-73 apart there, "
        "so neighbouring outlines touch a little (%dx%d); none under 72 across, so that at the bottom "
        "of its 0.85 pulse it is still a small child's fingertip (60)" % (w_, h_), fn)
    img("Bedroom_set_item%d_shadow.png" % k, w_, h_, "target", "outline of the %s on top of the small cupboard" % what,
        SHADOW, (lambda k: lambda w, h: silhouette(get("Bedroom_set_item%d.png" % k)))(k))

# ------------------------------------------------------------------ tool panel and tools


def tool_panel(w, h):
    s, c = surface(w, h)
    rrect(c, 6, 14, w - 12, h - 18, 30)
    source(c, (0.2, 0.1, 0.3, 0.25))
    c.fill()
    rrect(c, 4, 6, w - 8, h - 16, 30)
    paint(c, "#8d7be0", outline="#5b4aa8", lw=5)
    rrect(c, 18, 18, w - 36, h - 40, 22)
    paint(c, "#b7a9f0", outline=None)
    for x in (250, 385, 548, 696, 821):
        lx = x - (512 - w / 2)
        ellipse(c, lx, h - 34, 50, 12)
        source(c, (0.35, 0.25, 0.6, 0.35))
        c.fill()
    return to_pil(s)


img("Bedroom_toolpanel.png", 780, 140, "panel", "purple tool tray at the bottom with a place for each of the five tools",
    "slides up to (512, 75): x 122-902, wide enough for the five tools at x 250-821", tool_panel)


def vacuum_icon(w, h):
    s, c = surface(w, h)
    # canister vacuum: round body, hose and a nozzle
    c.move_to(w * 0.3, h * 0.55)
    c.curve_to(w * 0.1, h * 0.3, w * 0.4, h * 0.05, w * 0.7, h * 0.12)
    source(c, "#4a4456")
    c.set_line_width(8)
    c.stroke()
    rrect(c, w * 0.66, h * 0.06, 12, h * 0.5, 5)
    paint(c, "#c8d3dc", lw=2.5)
    rrect(c, w * 0.56, h * 0.52, w * 0.38, 16, 6)
    paint(c, "#4a4456", lw=2.5)
    ellipse(c, w * 0.38, h * 0.72, w * 0.32, h * 0.2)
    paint(c, "#ef5f5a", lw=3.5)
    for dx in (-0.2, 0.2):
        circle(c, w * (0.38 + dx), h * 0.9, 8)
        paint(c, "#4a4456", lw=2)
    shine(c, w * 0.3, h * 0.66, 10, 5, a=0.6)
    return to_pil(s)


img("Bedroom_vacumcleaner.png", 100, 120, "tool", "red vacuum cleaner (its place on the tool tray)",
    "picked from the tray: 100x120, a big target; the vacuum in hand is Bedroom_vacumcleaner_use.png", vacuum_icon)


def vacuum_hand(w, h):
    """Upright vacuum as held: the finger holds the middle of the handle, the
    nozzle is 80 right of and 230 below the middle (where the hidden tip goes)."""
    s, c = surface(w, h)
    cx, cy = w / 2, h / 2
    # one nozzle serves both uses: its wide head covers the bedroom tip (80 right,
    # 230 below the middle) and, at scale 0.4, the bathroom tip (straight below)
    nx, ny = cx + 45, cy + 236
    # handle
    c.move_to(cx - 40, 30)
    c.line_to(cx + 10, cy + 40)
    source(c, "#c8d3dc")
    c.set_line_width(14)
    c.stroke()
    c.move_to(cx - 40, 30)
    c.line_to(cx + 10, cy + 40)
    source(c, "#8e99a6")
    c.set_line_width(3)
    c.stroke()
    rrect(c, cx - 70, 10, 60, 30, 14)
    paint(c, "#4a4456", lw=3)
    # body
    rrect(c, cx - 28, cy + 10, 76, 120, 30)
    paint(c, "#ef5f5a", lw=4)
    rrect(c, cx - 14, cy + 30, 48, 50, 14)
    paint(c, "#ffc2c0", outline="#c9423d", lw=2.5)
    # wand down to the nozzle
    c.move_to(cx + 20, cy + 125)
    c.curve_to(cx + 40, cy + 170, nx - 10, ny - 60, nx - 10, ny - 18)
    source(c, "#4a4456")
    c.set_line_width(12)
    c.stroke()
    # nozzle head
    rrect(c, nx - 58, ny - 18, 116, 34, 12)
    paint(c, "#4a4456", lw=3)
    for k in range(8):
        c.move_to(nx - 50 + k * 14, ny + 16)
        c.line_to(nx - 50 + k * 14, ny + 20)
    source(c, "#8e99a6")
    c.set_line_width(3)
    c.stroke()
    shine(c, cx - 10, cy + 30, 8, 18, a=0.5, angle=0)
    return to_pil(s)


img("Bedroom_vacumcleaner_use.png", 220, 500, "tool",
    "red upright vacuum cleaner as held in the hand: handle top left, nozzle at the bottom right",
    "the finger holds the middle of its handle; the nozzle is drawn exactly where the hidden tip sits (80 right, "
    "230 below the middle), so the child sees what sucks the dust. Also shown at 0.4 in the bathroom, where "
    "the tip is 100 below the middle", vacuum_hand)


def wipe_cloth(w, h, col="#5aa8f0"):
    s, c = surface(w, h)
    # a cloth pinched at the top, hanging down (the tip is at its bottom edge)
    pts = [(w * 0.5, 8), (w * 0.62, 12), (w * 0.86, h * 0.4), (w - 6, h - 20), (w * 0.7, h - 8),
           (w * 0.5, h - 14), (w * 0.3, h - 6), (6, h - 18), (w * 0.14, h * 0.4), (w * 0.38, 12)]
    smooth(c, pts, tension=0.3)
    paint(c, col, lw=4)
    c.save()
    smooth(c, pts, tension=0.3)
    c.clip()
    core.pattern(c, "checks", 0, 0, w, h, lighter(col, 0.3), scale=14)
    c.restore()
    for x in (0.38, 0.5, 0.62):
        c.move_to(w * 0.5, 12)
        c.curve_to(w * x, h * 0.4, w * x, h * 0.6, w * (x + (x - 0.5) * 0.8), h - 14)
    source(c, darker(col, 0.25))
    c.set_line_width(2.5)
    c.stroke()
    return to_pil(s)


img("Bedroom_potu.png", 100, 110, "tool", "blue checked wiping cloth, pinched at the top",
    "held at its middle; its lower edge is where the hidden tip sits (55 below), so it wipes with its bottom",
    wipe_cloth)


def lint_roller(w, h):
    s, c = surface(w, h)
    rrect(c, w / 2 - 10, 6, 20, h * 0.5, 8)
    paint(c, "#f58fb6", lw=3)
    c.move_to(w / 2, h * 0.5)
    c.line_to(w / 2, h * 0.62)
    c.move_to(12, h * 0.62)
    c.line_to(w - 12, h * 0.62)
    source(c, "#8e99a6")
    c.set_line_width(5)
    c.stroke()
    rrect(c, 8, h * 0.64, w - 16, h * 0.3, 12)
    paint(c, "#ffffff", outline="#9aa8b5", lw=3)
    core.clip_pattern(c, lambda: rrect(c, 8, h * 0.64, w - 16, h * 0.3, 12), "planks",
                      (8, h * 0.64, w - 16, h * 0.3), (0.8, 0.85, 0.9, 1), scale=10)
    return to_pil(s)


img("Bedroom_clener.png", 90, 110, "tool", "pink-handled sticky lint roller for the bed",
    "held at its handle; the white roller is at the bottom where the hidden tip sits (40 below the middle)",
    lint_roller)


def scrub_brush(w, h, col="#46c2b4", bristle="#ffd45a"):
    s, c = surface(w, h)
    c.move_to(w / 2, 10)
    c.line_to(w / 2, h * 0.5)
    source(c, darker(col, 0.2))
    c.set_line_width(12)
    c.stroke()
    circle(c, w / 2, 12, 9)
    paint(c, col, lw=2.5)
    rrect(c, 8, h * 0.45, w - 16, h * 0.22, 10)
    paint(c, col, lw=3.5)
    for k in range(9):
        x = 16 + k * (w - 32) / 8
        c.move_to(x, h * 0.67)
        c.line_to(x, h - 8)
    source(c, bristle)
    c.set_line_width(6)
    c.stroke()
    return to_pil(s)


img("Bedroom_brush.png", 110, 100, "tool", "teal scrubbing brush with yellow bristles",
    "held at its handle; the bristles are at the bottom where the hidden tip sits (40 below the middle)",
    scrub_brush)


def duster(w, h):
    s, c = surface(w, h)
    c.move_to(w / 2, 6)
    c.line_to(w / 2, h * 0.52)
    source(c, "#a86b3c")
    c.set_line_width(9)
    c.stroke()
    r = rng("duster")
    for k in range(11):
        a = math.pi * (0.15 + 0.7 * k / 10)
        L = r.uniform(30, 44)
        x0, y0 = w / 2, h * 0.5
        ex, ey = x0 + math.cos(a) * L * 1.1, y0 + math.sin(a) * L
        ellipse(c, (x0 + ex) / 2, (y0 + ey) / 2, 10, L / 2)
        col = ("#f58fb6", "#a88be0", "#5aa8f0", "#ffd45a")[k % 4]
        c.save()
        c.translate((x0 + ex) / 2, (y0 + ey) / 2)
        c.rotate(a - math.pi / 2)
        ellipse(c, 0, 0, 9, L / 2)
        c.restore()
        paint(c, col, lw=2)
    rrect(c, w / 2 - 10, h * 0.44, 20, 14, 5)
    paint(c, "#ffd45a", lw=2)
    return to_pil(s)


img("Bedroom_brush2.png", 100, 120, "tool", "colourful feather duster for the top of the wardrobe",
    "held at its handle; the feathers are at the bottom where the hidden tip sits (50 below the middle)",
    duster)


def glass(cracked):
    def make(w, h):
        s, c = surface(w, h)
        rrect(c, 4, 4, w - 8, h - 8, 6)
        paint(c, (0.75, 0.92, 1.0, 0.55), outline="#ffffff", lw=6)
        c.move_to(w / 2, 6)
        c.line_to(w / 2, h - 6)
        c.move_to(6, h / 2)
        c.line_to(w - 6, h / 2)
        source(c, "#ffffff")
        c.set_line_width(7)
        c.stroke()
        for (x0, y0, x1, y1) in ((16, 22, 36, 10), (18, 40, 50, 18), (w / 2 + 14, h / 2 + 20, w / 2 + 40, h / 2 + 8)):
            c.move_to(x0, y0)
            c.line_to(x1, y1)
        source(c, (1, 1, 1, 0.8))
        c.set_line_width(4)
        c.stroke()
        if cracked:
            r = rng("glasscrack")
            cx, cy = w * 0.7, h * 0.3
            for k in range(8):
                a = k * 2 * math.pi / 8 + r.uniform(-0.2, 0.2)
                pts = [(cx, cy)]
                d = 0
                for j in range(3):
                    d += r.uniform(10, 20)
                    pts.append((cx + math.cos(a) * d + r.uniform(-4, 4), cy + math.sin(a) * d + r.uniform(-4, 4)))
                for col, lw in (((0.35, 0.4, 0.5, 0.85), 4), ((1, 1, 1, 1), 1.6)):
                    c.move_to(*pts[0])
                    for p in pts[1:]:
                        c.line_to(*p)
                    source(c, col)
                    c.set_line_width(lw)
                    c.stroke()
            # a missing shard
            polygon(c, [(cx - 6, cy - 4), (cx + 14, cy - 10), (cx + 8, cy + 12)])
            source(c, (0.3, 0.35, 0.45, 0.6))
            c.fill()
        return to_pil(s)
    return make


img("Bedroom_use_glass_crack.png", 160, 130, "target", "the window glass with a star-shaped crack and a missing shard",
    "tapped to repair: the whole window pane (x 693-853, y 619-749) is the target", glass(True))
img("Bedroom_use_glass.png", 160, 130, "sprite", "the same window glass, whole and shiny",
    "same size as the cracked glass it replaces", glass(False))


def icon_sheet(c, cx, cy, r):
    rrect(c, cx - r * 0.6, cy - r * 0.25, r * 1.2, r * 0.55, 6)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    core.clip_pattern(c, lambda: rrect(c, cx - r * 0.6, cy - r * 0.25, r * 1.2, r * 0.55, 6), "stripes",
                      (cx - r, cy - r, 2 * r, 2 * r), "#7ab8f0", scale=r * 0.3)
    rrect(c, cx + r * 0.15, cy - r * 0.45, r * 0.45, r * 0.25, 5)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)


def icon_pillow(c, cx, cy, r):
    ellipse(c, cx, cy, r * 0.6, r * 0.36)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    core.clip_pattern(c, lambda: ellipse(c, cx, cy, r * 0.6, r * 0.36), "hearts",
                      (cx - r, cy - r, 2 * r, 2 * r), "#ff9cc6", scale=r * 0.4)


img("Bedroom_bedsheet_btn.png", 90, 90, "button", "round blue button with a striped bed sheet: changes the sheet",
    "90x90 at the left edge (60, 560): a clear target away from the bed", lambda w, h: round_button(w, "#5aa8f0", icon_sheet))
img("Bedroom_osiku_btn.png", 90, 90, "button", "round pink button with a pillow: changes the pillow",
    "90x90 at the left edge (60, 360), 200 below the sheet button", lambda w, h: round_button(w, "#f06c8c", icon_pillow))
