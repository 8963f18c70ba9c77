"""Level 5, the animal farm: the yard, its rubbish, droppings, cobwebs, dirt,
tools, the bucket, pipe and fruit box, the water animations, the fruits and
the horse."""
import math

from . import core, scenery
from .bathroom import mop
from .common import round_button
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, surface,
                   to_pil, darker, lighter, vgrad, hgrad, rng, silhouette, dirt, puddle, stain, cobweb)
from .registry import group, img, get

group("animal farm")
H = 768
BARN = "#d9674e"
PLANK = "#c98b55"
SHADOW = ("drop target: the outline of its own object (same size, from the object's shape) so the "
          "child sees where it goes")
RUB = ("rubbish dragged into the bin: 76-100 across, so that at the bottom of its 0.8 pulse it is still a "
       "small child's fingertip (60)")
DIRT = ("rubbed away with the tool's hidden tip: big enough to find, semi-transparent so that its "
        "fading shows")
TOOL = "picked from the side panel (top place y 380-620, bottom place y 130-370) and dragged"


def iy(y):
    return H - y


def farm_bg(w, h):
    s, c = surface(w, h)
    # sky strip, barn wall, ground
    scenery.sky(c, w, iy(600), "#8fd6f5", "#d4f1ff")
    c.rectangle(0, 0, w, iy(400))
    source(c, "#e9a66d")
    c.fill()
    core.pattern(c, "planks", 0, 0, w, iy(400), (0.7, 0.42, 0.22, 0.75), scale=48, lw=4)
    r = rng("barnknots")
    for _ in range(30):
        ellipse(c, r.uniform(0, w), r.uniform(0, iy(400)), 5, 8)
        source(c, (0.65, 0.38, 0.2, 0.5))
        c.fill()
    # beams
    for y in (iy(760), iy(620)):
        rrect(c, -10, y, w + 20, 22, 6)
        paint(c, "#a86b3c", lw=3)
    for x in (40, 980):
        rrect(c, x - 14, 0, 28, iy(400), 6)
        paint(c, "#a86b3c", lw=3)
    # ground: straw and grass
    c.rectangle(0, iy(400), w, h - iy(400))
    c.set_source(vgrad(iy(400), h, "#a6d86a", "#7cc95a"))
    c.fill()
    c.rectangle(0, iy(400), w, 16)
    source(c, (0.4, 0.3, 0.1, 0.2))
    c.fill()
    scenery.grass_tufts(c, w, iy(390), h, "farmtufts", n=90, col="#5fb346")
    for _ in range(60):
        x, y = r.uniform(0, w), r.uniform(iy(390), h)
        c.move_to(x, y)
        c.line_to(x + r.uniform(-14, 14), y + r.uniform(-4, 4))
    source(c, "#e8cf6a")
    c.set_line_width(3)
    c.stroke()
    return to_pil(s).convert("RGB")


img("Animal_bg.jpg", 1024, 768, "background",
    "farm yard: a wooden barn wall with beams, grass and straw on the ground",
    "background 1024x768; the wall reaches down to y 400 where the cobwebs hang, the lawn is below", farm_bg)


def window_row(w, h):
    s, c = surface(w, h)
    for k in range(3):
        x = 20 + k * (w - 40) / 3 + 10
        ww = (w - 40) / 3 - 20
        scenery.window(c, x, 12, ww, h - 24, frame="#ffffff", glass="#bfe8ff", arch=True)
    return to_pil(s)


img("Animal_Window1.png", 460, 120, "sprite", "three little arched barn windows high on the wall",
    "decoration along the top of the barn wall (512, 684)", window_row)


def big_window(w, h):
    s, c = surface(w, h)
    scenery.window(c, 60, 10, w - 120, h - 20, frame="#ffffff", glass="#9fdcff",
                   shutters="#3fb15a")
    c.save()
    rrect(c, 72, 22, w - 144, h - 44, 4)
    c.clip()
    scenery.hills(c, w, h, h * 0.6, ("#9fdc7c",), key="farmwindowhill")
    c.restore()
    return to_pil(s)


img("Animal_Window2.png", 300, 160, "sprite", "big barn window with green shutters looking out on hills",
    "decoration in the middle of the barn wall (512, 508)", big_window)


def upper_stand(w, h):
    s, c = surface(w, h)
    rrect(c, 10, h - 22, w - 20, 16, 5)
    paint(c, "#a86b3c", lw=3)
    rrect(c, 40, 6, w - 80, h - 26, 8)
    paint(c, "#c98b55", lw=3)
    for k in range(7):
        scenery.flower(c, 60 + k * (w - 120) / 6, 12, 8, ("#ff7aa8", "#ffd45a", "#ffffff")[k % 3])
    return to_pil(s)


img("Animal_upperstand.png", 420, 50, "sprite", "window box full of flowers under the big window",
    "sits at the window's lower edge (512, 466)", upper_stand)


def table(w, h):
    s, c = surface(w, h)
    for x in (20, w - 40):
        rrect(c, x, 40, 20, h - 44, 5)
        paint(c, "#a86b3c", lw=3)
    rrect(c, 4, 24, w - 8, 26, 6)
    paint(c, PLANK, lw=4)
    rrect(c, 30, h - 50, w - 60, 12, 4)
    paint(c, "#a86b3c", lw=2.5)
    # a sack of oats on it
    c.move_to(40, 26)
    c.curve_to(30, -6, 110, -6, 100, 26)
    c.close_path()
    paint(c, "#e9d6a8", outline="#b39a66", lw=3)
    return to_pil(s)


img("Animal_table1.png", 220, 150, "sprite", "wooden feed table with a sack of oats", "decoration at (230, 203)", table)


def trough(front):
    """Water trough: back part with the inside, and its front wall (drawn over
    the water); both the same size and place."""
    def make(w, h):
        s, c = surface(w, h)
        col = "#7ab8d9"
        if not front:
            # back wall and inside (opening between y 8 and 40 of the picture)
            rrect(c, 6, 4, w - 12, h - 8, 18)
            paint(c, darker(col, 0.15), outline=darker(col, 0.5), lw=4)
            ellipse(c, w / 2, 26, w / 2 - 14, 18)
            paint(c, "#3f6f8a", outline=darker(col, 0.5), lw=3)
        else:
            c.move_to(6, 30)
            c.curve_to(20, 50, w - 20, 50, w - 6, 30)
            c.line_to(w - 10, h - 16)
            c.curve_to(w - 10, h - 4, 10, h - 4, 10, h - 16)
            c.close_path()
            paint(c, vgrad(30, h, lighter(col, 0.2), col), outline=darker(col, 0.5), lw=4)
            for y in (70, 110):
                c.move_to(14, y)
                c.curve_to(w * 0.3, y + 8, w * 0.7, y + 8, w - 14, y)
            source(c, darker(col, 0.3))
            c.set_line_width(5)
            c.stroke()
            shine(c, 40, 70, 14, 6, a=0.5)
        return to_pil(s)
    return make


img("Animal_water_tub.png", 260, 150, "sprite", "blue water trough, back part with its empty inside",
    "x 643-903, y 95-245; its inside (y 205-245) is where the water rises", trough(False))
img("Animal_water_tub_upper.png", 260, 150, "sprite", "the trough's front wall, drawn over the water",
    "same size and place as the trough so they line up", trough(True))


def pipe_water(frame):
    """Water jet frame k of 31: water falls from the spout (about the picture's
    middle) down into the trough, with bright bands running down."""
    def make(w, h):
        s, c = surface(w, h)
        top = h * 0.46
        wob = math.sin(frame * 2 * math.pi / 31 * 3) * 2
        c.move_to(w / 2 - 9, top)
        c.curve_to(w / 2 - 10 + wob, h * 0.7, w / 2 - 8, h * 0.85, w / 2 - 14, h - 12)
        c.line_to(w / 2 + 14, h - 12)
        c.curve_to(w / 2 + 8, h * 0.85, w / 2 + 10 - wob, h * 0.7, w / 2 + 9, top)
        c.close_path()
        paint(c, (0.55, 0.82, 1.0, 0.8), outline=(0.3, 0.6, 0.9, 0.9), lw=2)
        # running bands (move 1/31 of the fall per frame, so the cycle loops)
        span = h - 12 - top
        for k in range(3):
            y = top + ((frame / 31.0 + k / 3.0) % 1.0) * span
            ellipse(c, w / 2, y, 6, 5)
            source(c, (1, 1, 1, 0.85))
            c.fill()
        # splash at the bottom
        for k in range(5):
            a = math.pi + (k + 0.5) * math.pi / 5
            ph = (frame * 0.35 + k * 0.7) % 1.0
            d = 10 + ph * 22
            circle(c, w / 2 + math.cos(a) * d, h - 14 + math.sin(a) * d * 0.5, 4 * (1 - ph) + 1.5)
            source(c, (0.6, 0.85, 1.0, 0.9 * (1 - ph) + 0.1))
            c.fill()
        return to_pil(s)
    return make


for k in range(1, 32):
    img("Animal_Pipe_Water_%d.png" % k, 90, 164, "animation-frame",
        "water jet from the pipe into the trough, frame %d of 31 (bright bands run down, the splash ripples)" % k,
        "shown at (693, 280) stretched 1.1x in height: the water starts at the spout (y 287) and ends in the "
        "trough (y 190)", pipe_water(k - 1))


def tub_water(frame):
    def make(w, h):
        s, c = surface(w, h)
        ellipse(c, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
        paint(c, (0.45, 0.78, 0.98, 0.85), outline=(0.3, 0.6, 0.9, 0.9), lw=3)
        # ripple rings that widen and fade, one cycle over the 24 frames
        for k in range(2):
            ph = ((frame / 24.0) + k * 0.5) % 1.0
            ellipse(c, w * 0.3 + k * w * 0.05, h / 2, 10 + ph * 60, 3 + ph * 14)
            source(c, (1, 1, 1, 0.8 * (1 - ph)))
            c.set_line_width(2.5)
            c.stroke()
        x = (frame / 24.0) * (w - 60) + 30
        shine(c, x, h * 0.35, 14, 3, a=0.7, angle=0)
        return to_pil(s)
    return make


for k in range(1, 25):
    img("Animal_tub_Water_%d.png" % k, 230, 50, "animation-frame",
        "water surface in the trough, frame %d of 24 (a ripple spreads where the jet lands, a glint slides)" % k,
        "fits inside the trough's opening; it rises from (775, 180) to (775, 220) behind the trough's front",
        tub_water(k - 1))


def hay_rack(w, h):
    s, c = surface(w, h)
    for x in (14, w - 30):
        rrect(c, x, 10, 16, h - 12, 4)
        paint(c, "#a86b3c", lw=3)
    # hay
    r = rng("hay")
    for _ in range(60):
        x, y = r.uniform(30, w - 30), r.uniform(12, h - 30)
        c.move_to(x, y)
        c.line_to(x + r.uniform(-20, 20), y + r.uniform(-8, 8))
    source(c, "#e8cf6a")
    c.set_line_width(4)
    c.stroke()
    for y in (h * 0.35, h - 26):
        rrect(c, 6, y, w - 12, 14, 5)
        paint(c, PLANK, lw=3)
    return to_pil(s)


img("Animal_stand.png", 200, 90, "sprite", "wooden hay rack full of hay behind the trough",
    "decoration at (812, 371)", hay_rack)


def farm_bin(front):
    def make(w, h):
        s, c = surface(w, h)
        col = "#8e99a6"
        top = 18
        if not front:
            ellipse(c, w / 2, top, w / 2 - 6, 14)
            paint(c, "#3f4558", outline=darker(col, 0.5), lw=4)
        else:
            c.move_to(6, top)
            c.curve_to(6, top + 18, w - 6, top + 18, w - 6, top)
            c.line_to(w - 16, h - 10)
            c.curve_to(w - 16, h - 2, 16, h - 2, 16, h - 10)
            c.close_path()
            paint(c, vgrad(top, h, "#c8d3dc", col), outline=darker(col, 0.5), lw=4)
            for k in range(4):
                x = w * (0.25 + k * 0.17)
                c.move_to(x, top + 24)
                c.line_to(x, h - 20)
            source(c, darker(col, 0.2))
            c.set_line_width(4)
            c.stroke()
            for dx in (-1, 1):
                rrect(c, w / 2 + dx * (w / 2 - 14) - 8, top + 14, 16, 10, 4)
                paint(c, "#6d7a86", lw=2)
        return to_pil(s)
    return make


img("Animal_dustbin.png", 140, 150, "sprite", "metal farm bin, back part with its dark open mouth",
    "at (140, 65): its mouth is round the hidden drop target at (130, 130)", farm_bin(False))
img("Animal_dustbin_Upper.png", 140, 150, "sprite", "the metal bin's front, drawn over what falls in",
    "same size and place as the bin", farm_bin(True))


def nest_stand(w, h):
    s, c = surface(w, h)
    rrect(c, w / 2 - 12, 20, 24, h - 24, 5)
    paint(c, "#a86b3c", lw=3)
    rrect(c, 6, 10, w - 12, 20, 6)
    paint(c, PLANK, lw=3)
    polygon(c, [(w / 2 - 40, h - 4), (w / 2, h - 30), (w / 2 + 40, h - 4)])
    paint(c, "#a86b3c", lw=3)
    return to_pil(s)


img("Animal_nest_stand.png", 120, 100, "sprite", "wooden post with a small shelf (the old nest lies on it)",
    "its shelf top (y 398) carries the nest", nest_stand)


def nest(w, h):
    s, c = surface(w, h)
    ellipse(c, w / 2, h * 0.55, w / 2 - 4, h * 0.36)
    paint(c, "#a67c4a", outline="#6e4a2a", lw=3)
    r = rng("nest")
    for _ in range(26):
        a = r.uniform(0, 2 * math.pi)
        x, y = w / 2 + math.cos(a) * w * 0.38, h * 0.55 + math.sin(a) * h * 0.26
        c.move_to(x, y)
        c.line_to(x + r.uniform(-16, 16), y + r.uniform(-6, 6))
    source(c, "#7a5430")
    c.set_line_width(2.5)
    c.stroke()
    ellipse(c, w / 2, h * 0.45, w * 0.3, h * 0.14)
    paint(c, "#6e4a2a", outline=None)
    # broken egg shell bits
    for dx in (-12, 10):
        polygon(c, [(w / 2 + dx - 8, h * 0.42), (w / 2 + dx, h * 0.2), (w / 2 + dx + 8, h * 0.42)])
        paint(c, "#f2f7ff", outline="#a9b5c9", lw=2)
    return to_pil(s)


img("Animal_nest.png", 100, 76, "draggable", "old empty bird's nest with bits of egg shell", RUB, nest)


def dust_patch(k):
    cols = {1: ("#7aa64a", "#4e7a2e", "green slime on the lawn"), 2: ("#9b8c7a", "#6e5f50", "grey dust on the lawn"),
            3: ("#a67c4a", "#6e4a2a", "brown mud on the lawn"), 4: ("#b39a66", "#7a6a44", "dusty straw mess on the ground")}

    def make(w, h):
        col, sp, _ = cols[k]
        if k == 1:
            return stain(w, h, "farmslime", col=col, alpha_=0.65, n=3, drips=False)
        return dirt(w, h, "farmdust%d" % k, col=col, speck=sp, density=1.2)
    return make, cols[k][2]


for k, (w_, h_) in {1: (80, 60), 2: (80, 60), 3: (80, 60), 4: (140, 80)}.items():
    fn, what = dust_patch(k)
    img("Animal_dust%d.png" % k, w_, h_, "dirt", what, DIRT, fn)


def weed(k):
    def make(w, h):
        s, c = surface(w, h)
        r = rng("weed", k)
        col = ("#6a9a3a", "#8aa63a", "#b5a03a")[k - 1]
        for i in range(11):
            x = w * (0.15 + 0.7 * i / 10)
            c.move_to(x, h - 10)
            c.curve_to(x + r.uniform(-14, 14), h * 0.5, x + r.uniform(-20, 20), h * 0.3, x + r.uniform(-22, 22),
                       r.uniform(6, h * 0.35))
        source(c, darker(col, 0.3))
        c.set_line_width(7)
        c.stroke()
        for i in range(11):
            x = w * (0.15 + 0.7 * i / 10)
            c.move_to(x, h - 10)
            c.curve_to(x + r.uniform(-14, 14), h * 0.5, x + r.uniform(-20, 20), h * 0.3, x + r.uniform(-22, 22),
                       r.uniform(6, h * 0.35))
        source(c, col)
        c.set_line_width(4)
        c.stroke()
        ellipse(c, w / 2, h - 9, w * 0.36, 8)
        paint(c, "#8a6a3a", lw=2.5)
        return to_pil(s)
    return make


for k in range(1, 4):
    img("Animal_grash%d.png" % k, 80, 76, "draggable", "pulled-up clump of weeds with its earth (%d of 3)" % k, RUB, weed(k))

for k, corner in ((1, None), (2, None), (3, None), (4, None)):
    img("Animal_jada_%d.png" % k, 130, 110, "dirt", "cobweb on the barn wall%s" % (" with a spider" if k % 2 else ""),
        DIRT, (lambda k: lambda w, h: cobweb(w, h, "farmweb%d" % k, spider=k % 2 == 1))(k))


def poo(k):
    def make(w, h):
        s, c = surface(w, h)
        col = "#8a5a3a"
        for i, (y, rw) in enumerate(((h - 14, 0.44), (h - 26, 0.34), (h - 36, 0.22))):
            ellipse(c, w / 2, y, w * rw, 10)
            paint(c, lighter(col, 0.06 * i), outline=darker(col, 0.35), lw=3)
        c.move_to(w / 2, h - 44)
        c.curve_to(w / 2 + 4, h - 52, w / 2 + 10, h - 50, w / 2 + 8, h - 46)
        source(c, darker(col, 0.2))
        c.set_line_width(5)
        c.stroke()
        # buzzing flies make it read at once
        for dx, dy in ((-22, 8), (20, 4)):
            c.save()
            c.translate(w / 2 + dx, dy + 6)
            ellipse(c, -3, -3, 4, 3)
            ellipse(c, 3, -3, 4, 3)
            source(c, (1, 1, 1, 0.8))
            c.fill()
            circle(c, 0, 0, 2.5)
            source(c, "#3f4558")
            c.fill()
            c.restore()
        return to_pil(s)
    return make


img("Animal_pooh1.png", 72, 64, "draggable", "animal dropping with two flies buzzing over it",
    "picked up with the scoop's tip and dropped into the bin: a small pile in a box a small child's fingertip wide (60) and more", poo(1))
img("Animal_pooh2.png", 72, 64, "draggable", "second animal dropping with flies",
    "picked up with the scoop's tip and dropped into the bin", poo(2))
img("Animal_Water1.png", 150, 66, "dirt", "water puddle (farm yard and garden)", DIRT, lambda w, h: puddle(w, h, "farmwater1"))
img("Animal_Water2.png", 150, 66, "dirt", "second water puddle (farm yard and garden)", DIRT,
    lambda w, h: puddle(w, h, "farmwater2"))


def farm_panel(w, h):
    s, c = surface(w, h)
    rrect(c, 10, 10, w - 14, h - 14, 34)
    source(c, (0.15, 0.1, 0.3, 0.25))
    c.fill()
    rrect(c, 4, 4, w - 14, h - 14, 34)
    paint(c, PLANK, outline="#8a5a3a", lw=5)
    rrect(c, 18, 18, w - 42, h - 42, 24)
    paint(c, "#f3d9a4", outline="#c9a77a", lw=3)
    core.clip_pattern(c, lambda: rrect(c, 18, 18, w - 42, h - 42, 24), "hplanks", (18, 18, w - 42, h - 42),
                      (0.8, 0.65, 0.45, 0.6), 40)
    return to_pil(s)


img("Animal_SidePanel.png", 170, 560, "panel", "wooden tool board at the left edge",
    "rests at (100, 384): x 15-185, y 104-664, holding one tool on top and one below", farm_panel)


def long_tool(w, h, head, head_at_top=False, stick="#a86b3c", grip="#3fb15a"):
    """A tool held at the middle of a long handle with its head at one end;
    head(c, x, y) draws the head centred at (x, y)."""
    s, c = surface(w, h)
    cx = w / 2
    hy = 50 if head_at_top else h - 50
    gy = h - 30 if head_at_top else 24
    rrect(c, cx - 6, min(hy, gy), 12, abs(gy - hy), 5)
    paint(c, stick, lw=3)
    rrect(c, cx - 10, gy - 14, 20, 28, 8)
    paint(c, grip, lw=3)
    head(c, cx, hy)
    return to_pil(s)


def _scoop(c, x, y):
    polygon(c, [(x - 40, y - 14), (x + 40, y - 14), (x + 34, y + 34), (x - 34, y + 34)])
    paint(c, "#c8d3dc", outline="#6d7a86", lw=3.5)
    c.move_to(x - 34, y + 20)
    c.line_to(x + 34, y + 20)
    source(c, "#9aa8b5")
    c.set_line_width(3)
    c.stroke()


def _cobweb_brush(c, x, y):
    for k in range(13):
        a = -math.pi / 2 + (k - 6) * 0.22
        c.move_to(x, y + 20)
        c.line_to(x + math.cos(a) * 46, y + 20 + math.sin(a) * 52)
    source(c, "#a88be0")
    c.set_line_width(6)
    c.stroke()
    rrect(c, x - 16, y + 14, 32, 16, 6)
    paint(c, "#f39a3c", lw=3)


def _green_head(c, x, y):
    rrect(c, x - 40, y - 18, 80, 28, 10)
    paint(c, "#3fb15a", lw=3.5)
    for k in range(9):
        xx = x - 34 + k * 8.5
        c.move_to(xx, y + 10)
        c.line_to(xx, y + 30)
    source(c, "#b8e887")
    c.set_line_width(5)
    c.stroke()


def _dust_brush(c, x, y):
    polygon(c, [(x - 42, y - 12), (x + 42, y - 12), (x + 50, y + 32), (x - 50, y + 32)])
    paint(c, "#ef5f5a", lw=3.5)
    for k in range(11):
        xx = x - 44 + k * 8.8
        c.move_to(xx, y + 30)
        c.line_to(xx + (k - 5) * 0.8, y + 44)
    source(c, "#4a4456")
    c.set_line_width(3)
    c.stroke()


img("Animal_Pooh_Clen_tool.png", 110, 220, "tool", "poo scoop: a metal scoop at the end of a long handle",
    TOOL + "; the scoop is drawn where its hidden tip goes (100 below the middle)",
    lambda w, h: long_tool(w, h, lambda c, x, y: _scoop(c, x, h / 2 + 78)))
img("Animal_jada_clean_tool.png", 110, 240, "tool", "cobweb brush: purple bristles at the top of a long handle",
    TOOL + "; the brush is at the top, where its hidden tip goes (100 above the middle), to reach the webs",
    lambda w, h: long_tool(w, h, lambda c, x, y: _cobweb_brush(c, x, 38), head_at_top=True))
img("Animal_water_clean_tool.png", 220, 480, "tool", "big blue mop (shown at half size)",
    TOOL + "; drawn at twice its shown size (it is scaled 0.5); the mop head is 100 below the middle once shown",
    lambda w, h: _big_mop(w, h))


def _big_mop(w, h):
    # drawn at its shown size and doubled, so the outlines keep their weight when the game halves it
    im = mop(w // 2, h // 2, head_col="#ffffff", stick="#5aa8f0", head_at=h / 4 + 75)
    return im.resize((w, h), core.Image.LANCZOS)


def _broom(w, h):
    s, c = surface(w // 2, h // 2)
    W, Hh = w // 2, h // 2
    cx = W / 2
    hy = Hh / 2 + 85
    rrect(c, cx - 6, 10, 12, hy - 10, 5)
    paint(c, "#a86b3c", lw=3)
    rrect(c, cx - 10, 8, 20, 26, 8)
    paint(c, "#ef5f5a", lw=3)
    polygon(c, [(cx - 16, hy - 18), (cx + 16, hy - 18), (cx + 44, Hh - 8), (cx - 44, Hh - 8)])
    paint(c, "#ffd45a", outline="#c99a1e", lw=3)
    for k in range(9):
        c.move_to(cx - 10 + k * 2.5, hy - 10)
        c.line_to(cx - 38 + k * 9.5, Hh - 10)
    source(c, "#e0a82e")
    c.set_line_width(2)
    c.stroke()
    rrect(c, cx - 18, hy - 24, 36, 12, 4)
    paint(c, "#3fb15a", lw=2)
    return to_pil(s).resize((w, h), core.Image.LANCZOS)


img("Animal_broom_clean_tool.png", 220, 480, "tool", "straw broom (shown at half size)",
    TOOL + "; drawn at twice its shown size (it is scaled 0.5); the bristles are 100 below the middle once shown",
    _broom)
img("Animal_green_dust_tool.png", 110, 160, "tool", "green grass brush with soft light-green bristles",
    TOOL + "; short: its bristles are where the hidden tip goes (50 below the middle)",
    lambda w, h: long_tool(w, h, lambda c, x, y: _green_head(c, x, h / 2 + 42), grip="#f39a3c"))
img("Animal_dust_tool.png", 110, 240, "tool", "red hand brush on a long handle for dust",
    TOOL + "; the brush is drawn where its hidden tip goes (100 below the middle)",
    lambda w, h: long_tool(w, h, lambda c, x, y: _dust_brush(c, x, h / 2 + 88), grip="#5aa8f0"))


def bucket(w, h):
    s, c = surface(w, h)
    col = "#f39a3c"
    c.new_sub_path()
    c.arc(w / 2, 40, w / 2 - 14, math.pi, 0)
    source(c, "#6d7a86")
    c.set_line_width(5)
    c.stroke()
    c.move_to(10, 40)
    c.line_to(w - 10, 40)
    c.line_to(w - 22, h - 8)
    c.line_to(22, h - 8)
    c.close_path()
    paint(c, vgrad(40, h, lighter(col, 0.2), col), lw=4)
    ellipse(c, w / 2, 40, w / 2 - 10, 10)
    paint(c, "#e9d6a8", outline=darker(col), lw=3)
    for y in (62, h - 30):
        c.move_to(14, y)
        c.line_to(w - 14, y)
    source(c, darker(col, 0.25))
    c.set_line_width(4)
    c.stroke()
    return to_pil(s)


img("Animal_Gadab.png", 110, 120, "draggable", "orange feed bucket full of oats",
    "dragged from the panel to its outline by the table: 110x120, easy to grab and to drop", bucket)
img("Animal_gadab_shadow.png", 110, 120, "target", "outline of the feed bucket by the table", SHADOW,
    lambda w, h: silhouette(get("Animal_Gadab.png")))


def water_pipe(w, h):
    """A tap piece: pipe from the right, a spout bending down at x -30 (its
    end at y -15 from the middle), a red handle on top."""
    s, c = surface(w, h)
    cx, cy = w / 2, h / 2
    sx = cx - 30
    for col, lw in (("#6d7a86", 30), ("#c8d3dc", 24), ((1, 1, 1, 0.5), 5)):
        c.move_to(w - 4, cy - 10)
        c.line_to(sx + 18, cy - 10)
        c.curve_to(sx, cy - 10, sx, cy - 10, sx, cy + 8)
        source(c, col)
        c.set_line_width(lw)
        c.stroke()
    rrect(c, sx - 16, cy + 6, 32, 12, 4)
    paint(c, "#9aa8b5", outline="#6d7a86", lw=2.5)
    rrect(c, cx + 20, cy - 44, 10, 26, 3)
    paint(c, "#c8d3dc", outline="#6d7a86", lw=2)
    ellipse(c, cx + 25, cy - 46, 26, 9)
    paint(c, "#ef5f5a", lw=3)
    rrect(c, w - 22, cy - 30, 16, 40, 4)
    paint(c, "#9aa8b5", outline="#6d7a86", lw=2.5)
    return to_pil(s)


img("Animal_Water_Pipe.png", 150, 110, "draggable", "water tap with a spout and a red handle",
    "dragged from the panel to its outline over the trough (723, 302); then tapped to run the water, "
    "150x110 is an easy target", water_pipe)
img("Animal_Water_Pipe_Shadow.png", 150, 110, "target", "outline of the water tap above the trough", SHADOW,
    lambda w, h: silhouette(get("Animal_Water_Pipe.png")))


def fruit_box(front):
    def make(w, h):
        s, c = surface(w, h)
        col = PLANK
        if not front:
            rrect(c, 8, 10, w - 16, h - 18, 10)
            paint(c, darker(col, 0.25), outline=darker(col, 0.5), lw=4)
            rrect(c, 18, 18, w - 36, h * 0.4, 6)
            paint(c, darker(col, 0.4), outline=None)
        else:
            rrect(c, 4, h * 0.4, w - 8, h * 0.6 - 6, 10)
            paint(c, col, outline=darker(col, 0.5), lw=4)
            for y in (h * 0.55, h * 0.75):
                c.move_to(10, y)
                c.line_to(w - 10, y)
            source(c, darker(col, 0.3))
            c.set_line_width(3)
            c.stroke()
            for x in (16, w - 28):
                rrect(c, x, h * 0.42, 12, h * 0.5, 4)
                paint(c, darker(col, 0.15), lw=2)
            core.heart(c, w / 2, h * 0.68, 12)
            paint(c, "#ef5f5a", lw=2)
        return to_pil(s)
    return make


img("Animal_Fruit_Box.png", 200, 130, "draggable", "wooden fruit crate, back and inside",
    "dragged (shown at 0.8 on the panel) to its outline at (794, 91), then holds the fruits", fruit_box(False))
img("Animal_Fruit_Box_Upper.png", 200, 130, "sprite", "the crate's front slats with a red heart, drawn over the fruits",
    "same size and place as the crate", fruit_box(True))


def box_shadow(w, h):
    a = get("Animal_Fruit_Box.png").copy()
    a.alpha_composite(get("Animal_Fruit_Box_Upper.png"))
    return silhouette(a)


img("Animal_Fruit_Box_Shadow.png", 200, 130, "target", "outline of the fruit crate beside the trough", SHADOW, box_shadow)


def fruit_panel(w, h):
    s, c = surface(w, h)
    rrect(c, 8, 14, w - 16, h - 20, 40)
    source(c, (0.2, 0.1, 0.3, 0.3))
    c.fill()
    rrect(c, 6, 6, w - 12, h - 20, 40)
    paint(c, "#7cc95a", outline="#3f8a2e", lw=6)
    rrect(c, 24, 24, w - 48, h - 56, 28)
    paint(c, "#f3fbe8", outline="#a6d86a", lw=4)
    core.clip_pattern(c, lambda: rrect(c, 24, 24, w - 48, h - 56, 28), "checks", (24, 24, w - 48, h - 56),
                      (0.9, 0.97, 0.85, 1), 38)
    return to_pil(s)


img("Animal_Frite_Panel.png", 460, 470, "panel", "green-framed picnic board behind the eight fruits",
    "x 282-742, y 149-619 round the fruit grid (x 377-656, y 250-548)", fruit_panel)


def fruit(k):
    def make(w, h):
        s, c = surface(w, h)
        cx, cy = w / 2, h / 2 + 4
        if k in (1, 8):      # apple (red, green)
            col = "#ef5f5a" if k == 1 else "#8ed35a"
            c.move_to(cx, cy - 24)
            c.curve_to(cx + 46, cy - 46, cx + 50, cy + 30, cx, cy + 36)
            c.curve_to(cx - 50, cy + 30, cx - 46, cy - 46, cx, cy - 24)
            c.close_path()
            paint(c, col, lw=3.5)
            c.move_to(cx, cy - 22)
            c.line_to(cx + 4, cy - 38)
            source(c, "#7a4a2a")
            c.set_line_width(5)
            c.stroke()
            ellipse(c, cx + 16, cy - 36, 12, 6)
            paint(c, "#4faa3c", lw=2)
            shine(c, cx - 16, cy - 8, 6, 10, a=0.6, angle=0.3)
        elif k == 2:         # carrot
            c.move_to(cx - 18, cy - 20)
            c.curve_to(cx - 6, cy + 10, cx - 2, cy + 30, cx + 2, cy + 38)
            c.curve_to(cx + 8, cy + 20, cx + 20, cy - 6, cx + 18, cy - 20)
            c.close_path()
            paint(c, "#f8903a", lw=3.5)
            for y in (-4, 10, 22):
                c.move_to(cx - 8, cy + y)
                c.line_to(cx + 2, cy + y + 2)
            source(c, darker("#f8903a", 0.3))
            c.set_line_width(2.5)
            c.stroke()
            for a in (-0.5, 0, 0.5):
                c.save()
                c.translate(cx, cy - 22)
                c.rotate(a)
                ellipse(c, 0, -14, 6, 16)
                c.restore()
                paint(c, "#4faa3c", lw=2)
        elif k == 3:         # pear
            c.move_to(cx, cy - 34)
            c.curve_to(cx + 18, cy - 34, cx + 12, cy - 8, cx + 30, cy + 12)
            c.curve_to(cx + 40, cy + 40, cx - 40, cy + 40, cx - 30, cy + 12)
            c.curve_to(cx - 12, cy - 8, cx - 18, cy - 34, cx, cy - 34)
            c.close_path()
            paint(c, "#d9e066", lw=3.5)
            c.move_to(cx, cy - 32)
            c.line_to(cx + 3, cy - 42)
            source(c, "#7a4a2a")
            c.set_line_width(4)
            c.stroke()
            shine(c, cx - 12, cy + 10, 5, 10, a=0.5, angle=0.3)
        elif k == 4:         # banana
            c.move_to(cx - 34, cy - 24)
            c.curve_to(cx - 30, cy + 30, cx + 20, cy + 36, cx + 38, cy + 10)
            c.curve_to(cx + 14, cy + 18, cx - 16, cy + 8, cx - 24, cy - 26)
            c.close_path()
            paint(c, "#ffd84a", outline="#c99a1e", lw=3.5)
            rrect(c, cx - 34, cy - 32, 10, 10, 3)
            paint(c, "#8a6a3a", lw=2)
        elif k == 5:         # grapes
            for i, (dx, dy) in enumerate(((-16, -14), (0, -16), (16, -14), (-8, 0), (8, 0), (-16, 12), (16, 12),
                                          (0, 14), (-6, 28), (8, 28))):
                circle(c, cx + dx, cy + dy, 11)
                paint(c, "#9a6ad8", outline="#5b3a9a", lw=2.5)
            ellipse(c, cx + 8, cy - 32, 12, 6)
            paint(c, "#4faa3c", lw=2)
        elif k == 6:         # strawberry
            c.move_to(cx, cy + 36)
            c.curve_to(cx - 44, cy + 6, cx - 34, cy - 28, cx, cy - 22)
            c.curve_to(cx + 34, cy - 28, cx + 44, cy + 6, cx, cy + 36)
            c.close_path()
            paint(c, "#ef4f5a", lw=3.5)
            for dx, dy in ((-14, -6), (0, -8), (14, -6), (-8, 8), (8, 8), (0, 22)):
                ellipse(c, cx + dx, cy + dy, 2, 3)
                source(c, "#ffe27a")
                c.fill()
            for a in (-1.0, -0.35, 0.35, 1.0):
                c.save()
                c.translate(cx, cy - 24)
                c.rotate(a)
                ellipse(c, 0, -6, 5, 10)
                c.restore()
                paint(c, "#4faa3c", lw=2)
        elif k == 7:         # orange
            circle(c, cx, cy, 36)
            paint(c, "#f8a33a", lw=3.5)
            for i in range(8):
                circle(c, cx - 14 + (i % 4) * 9, cy - 8 + (i // 4) * 16, 1.5)
                source(c, darker("#f8a33a", 0.2))
                c.fill()
            ellipse(c, cx + 8, cy - 36, 10, 5)
            paint(c, "#4faa3c", lw=2)
            shine(c, cx - 14, cy - 14, 8, 5, a=0.6)
        return to_pil(s)
    return make


FRUITS = {1: "red apple", 2: "carrot", 3: "pear", 4: "banana", 5: "bunch of grapes", 6: "strawberry",
          7: "orange", 8: "green apple"}
for k, what in FRUITS.items():
    img("Animal_Fruite_%d.png" % k, 90, 90, "draggable", "fruit for the horse: " + what,
        "fruits on the board are about 100 apart, so 90x90 each: big to grab, with a gap; five are carried to "
        "the crate's hidden drop target", fruit(k))

# ------------------------------------------------------------------ the horse
HORSE = "#d99b5c"
HORSE_D = darker(HORSE, 0.4)
MANE = "#7a4a2a"
HX0, HY1 = 282, 410     # design of the body picture's top-left corner


def _hL(x, y):
    return (x - HX0, HY1 - y)


def horse_body(w, h):
    s, c = surface(w, h)
    L = _hL
    lw = 4
    # far legs (behind the body)
    for x in (360, 640):
        rrect(c, *L(x - 18, 150), 36, 115, 14)
        paint(c, darker(HORSE, 0.12), outline=HORSE_D, lw=lw)
        rrect(c, *L(x - 22, 52), 44, 18, 8)
        paint(c, "#6e4a2a", lw=3)
    # neck
    c.move_to(*L(540, 270))
    c.curve_to(*L(560, 330), *L(580, 370), *L(608, 392))
    c.line_to(*L(660, 352))
    c.curve_to(*L(640, 300), *L(650, 260), *L(640, 215))
    c.close_path()
    paint(c, HORSE, outline=HORSE_D, lw=lw)
    # body
    ellipse(c, *L(470, 200), 160, 82)
    paint(c, HORSE, outline=HORSE_D, lw=lw)
    ellipse(c, *L(470, 205), 150, 70)
    source(c, HORSE)
    c.fill()
    # a patch on the body
    core.blob(c, *L(430, 215), 40, 26, rng("horsepatch"))
    paint(c, "#fff1dc", outline=None)
    # head and muzzle
    ellipse(c, *L(640, 350), 50, 42)
    paint(c, HORSE, outline=HORSE_D, lw=lw)
    c.save()
    c.translate(*L(690, 312))
    c.rotate(0.45)
    ellipse(c, 0, 0, 44, 30)
    c.restore()
    paint(c, "#f3d4b0", outline=HORSE_D, lw=lw)
    ellipse(c, *L(640, 350), 46, 38)
    source(c, HORSE)
    c.fill()
    circle(c, *L(712, 312), 5)
    source(c, darker(HORSE, 0.5))
    c.fill()
    c.new_sub_path()
    c.arc(*L(690, 300), 16, 0.3, 1.7)
    source(c, darker(HORSE, 0.5))
    c.set_line_width(3)
    c.stroke()
    # ears
    for x, a in ((612, -0.35), (640, 0.1)):
        c.save()
        c.translate(*L(x, 392))
        c.rotate(a)
        ellipse(c, 0, -14, 11, 20)
        c.restore()
        paint(c, HORSE, outline=HORSE_D, lw=3)
    # cheek blush
    ellipse(c, *L(652, 330), 12, 7)
    source(c, (1, 0.55, 0.5, 0.45))
    c.fill()
    return to_pil(s)


img("Animal_horse.png", 460, 380, "sprite", "friendly light-brown horse's body, neck and head, with two far legs",
    "x 282-742, y 30-410: the horse stands in the yard; its eye, mane, bow, near legs and tail are separate "
    "sprites placed on it", horse_body)


def horse_leg(w, h, near=True):
    s, c = surface(w, h)
    rrect(c, 8, 0, w - 16, h - 24, 14)
    paint(c, HORSE if near else darker(HORSE, 0.12), outline=HORSE_D, lw=4)
    rrect(c, 4, h - 26, w - 8, 22, 8)
    paint(c, "#6e4a2a", lw=3)
    return to_pil(s)


img("Animal_horse_leg_left.png", 60, 150, "sprite", "horse's back leg with a dark hoof",
    "stands behind the body at (423, 109), down to the ground", lambda w, h: horse_leg(w, h, False))
img("Animal_horse_leg_right.png", 60, 170, "sprite", "horse's near front leg with a dark hoof",
    "hangs from its top-left pivot (514, 186) to the ground and swings 5 degrees", horse_leg)


def horse_eye_white(w, h):
    s, c = surface(w, h)
    ellipse(c, w / 2, h / 2, w / 2 - 3, h / 2 - 3)
    paint(c, "#ffffff", outline=HORSE_D, lw=3)
    return to_pil(s)


def horse_eye(w, h):
    s, c = surface(w, h)
    ellipse(c, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    source(c, "#3a2a2a")
    c.fill()
    circle(c, w * 0.65, h * 0.32, 4)
    source(c, "#ffffff")
    c.fill()
    return to_pil(s)


img("Animal_horse_eyes_white.png", 40, 36, "sprite", "white of the horse's eye", "on the head at (612, 355)", horse_eye_white)
img("Animal_horse_eyes.png", 22, 26, "sprite", "the horse's dark, shiny pupil", "inside the eye's white at (612, 351)", horse_eye)


def horse_bow(w, h):
    s, c = surface(w, h)
    cx, cy = w / 2, h / 2
    for k in (-1, 1):
        polygon(c, [(cx, cy), (cx + k * 20, cy - 14), (cx + k * 20, cy + 14)])
        paint(c, "#ef5f5a", lw=2.5)
    circle(c, cx, cy, 6)
    paint(c, "#ffd45a", lw=2)
    c.move_to(cx - 2, cy + 4)
    c.line_to(cx - 8, h - 2)
    c.move_to(cx + 2, cy + 4)
    c.line_to(cx + 8, h - 2)
    source(c, "#ef5f5a")
    c.set_line_width(4)
    c.stroke()
    return to_pil(s)


img("Animal_horse_nad.png", 46, 46, "sprite", "red ribbon bow tied in the horse's mane",
    "hangs from its top-left pivot at (542, 360) on the neck, clear of the eye", horse_bow)


def horse_mane(w, h):
    s, c = surface(w, h)
    ox, oy = 552 - w / 2, 313 + h / 2

    def L(x, y):
        return (x - ox, oy - y)
    r = rng("mane")
    skip = (5,)          # the bow (Animal_horse_nad.png) is tied here, under the mane
    for k in range(9):
        if k in skip:
            continue
        t = k / 8
        x = 596 - t * 80
        y = 388 - t * 130
        c.move_to(*L(x + 6, y + 4))
        c.curve_to(*L(x - 20, y - 4), *L(x - 30, y - 14), *L(x - 34 + r.uniform(-4, 4), y - 26))
    source(c, darker(MANE, 0.3))
    c.set_line_width(16)
    c.stroke()
    for k in range(9):
        if k in skip:
            continue
        t = k / 8
        x = 596 - t * 80
        y = 388 - t * 130
        c.move_to(*L(x + 6, y + 4))
        c.curve_to(*L(x - 20, y - 4), *L(x - 30, y - 14), *L(x - 34, y - 26))
    source(c, MANE)
    c.set_line_width(11)
    c.stroke()
    return to_pil(s)


img("Animal_horse_kesvadi.png", 90, 130, "sprite", "the horse's dark brown mane along its neck",
    "lies along the top of the neck at (552, 313)", horse_mane)


def horse_tail(w, h):
    s, c = surface(w, h)
    for col, lw in ((darker(MANE, 0.3), 22), (MANE, 16)):
        for k in range(4):
            c.move_to(w - 8, 14)
            c.curve_to(w - 30 - k * 6, 40, w - 50 - k * 8, 90, w - 40 - k * 10 + 10, h - 10 - k * 6)
        source(c, col)
        c.set_line_width(lw)
        c.stroke()
    return to_pil(s)


img("Animal_horse_tail.png", 90, 150, "sprite", "the horse's swishing dark brown tail",
    "hangs from its top-right pivot (363, 242) at the rump and swings 5 degrees", horse_tail)
