"""Level 6, the garden: lawn and play tower, rubbish, leaf pile, dust heap,
puddles (shared with the farm), the flag, the fallen tree, the bench, the bin
and the tools."""
import math

from . import core, scenery
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, surface,
                   to_pil, darker, lighter, vgrad, hgrad, rng, silhouette, dirt)
from .registry import group, img, get

group("garden")
H = 768
RUB = ("rubbish dragged into the bin: 84-100 across and 76-96 high, so it is still a small child's fingertip "
       "(60) wide when its pulse shrinks it to 0.8; it drops as soon as its box touches the bin's mouth")
TOOL = "picked from the side panel and dragged; its head is drawn where its hidden tip goes (100 below the middle)"


def iy(y):
    return H - y


def garden_bg(w, h):
    s, c = surface(w, h)
    scenery.sky(c, w, h, "#6fc6f2", "#d8f3ff")
    scenery.sun(c, 790, 90, 46)
    scenery.cloud(c, 160, 90, 50)
    scenery.cloud(c, 680, 60, 36)
    scenery.hills(c, w, h, 300, ("#b2e596", "#98da78"), key="gardenhills")
    scenery.bush(c, 80, 330, 200, 90, key="gb1", flowers=["#ff7aa8", "#ffffff"])
    scenery.bush(c, 930, 335, 220, 95, key="gb2", flowers=["#ffd45a", "#a88be0"])
    scenery.ground(c, w, h, iy(430), "#86d066", "#62b548")
    scenery.picket_fence(c, 560, 1024, iy(430), 80)
    scenery.picket_fence(c, 0, 360, iy(430), 80)
    # the play tower: the flag is planted on its top at (454, 545)
    tx0, tx1 = 394, 514
    rrect(c, tx0, iy(545), tx1 - tx0, iy(330) - iy(545), 8)
    paint(c, "#e4b07a", outline="#a86b3c", lw=4)
    core.clip_pattern(c, lambda: rrect(c, tx0, iy(545), tx1 - tx0, iy(330) - iy(545), 8), "hplanks",
                      (tx0, iy(545), tx1 - tx0, iy(330) - iy(545)), (0.65, 0.42, 0.24, 0.6), 22)
    for k in range(4):
        rrect(c, tx0 - 6 + k * 34, iy(545) - 22, 22, 26, 4)
        paint(c, "#e4b07a", outline="#a86b3c", lw=3)
    rrect(c, tx0 - 8, iy(545) - 2, tx1 - tx0 + 16, 14, 4)
    paint(c, "#c98b55", outline="#a86b3c", lw=3)
    c.move_to(tx0 + 40, iy(330))
    c.line_to(tx0 + 40, iy(420))
    c.arc(tx0 + 60, iy(420), 20, math.pi, 0)
    c.line_to(tx0 + 80, iy(330))
    c.close_path()
    paint(c, "#7a4a2a", outline="#5a3418", lw=3)
    # a slide on its right
    c.move_to(tx1, iy(500))
    c.curve_to(tx1 + 60, iy(470), tx1 + 80, iy(360), tx1 + 130, iy(335))
    c.line_to(tx1 + 130, iy(315))
    c.curve_to(tx1 + 70, iy(340), tx1 + 50, iy(450), tx1, iy(475))
    c.close_path()
    paint(c, "#ef5f5a", lw=3.5)
    scenery.grass_tufts(c, w, iy(420), h, "gardentufts", n=90)
    r = rng("gardenflowers")
    for i in range(14):
        scenery.flower_stem(c, r.uniform(20, 1000), r.uniform(iy(420) + 20, h - 10), r.uniform(26, 40),
                            ("#ff7aa8", "#ffd45a", "#a88be0", "#ffffff")[i % 4], "gf%d" % i)
    return to_pil(s).convert("RGB")


img("Garden_bg.jpg", 1024, 768, "background",
    "garden: sky with sun, hedges, white fences, a wooden play tower with a red slide, a flowery lawn",
    "background 1024x768; the tower's top is where the flag goes (454, 545)", garden_bg)


def toys(w, h):
    s, c = surface(w, h)
    ox, oy = 188, 358        # design of the picture's top-left

    def L(x, y):
        return (x - ox, oy - y)
    # a striped ball
    x, y = L(250, 302)
    circle(c, x, y, 24)
    paint(c, "#ffffff", outline="#8e99a6", lw=3)
    core.clip_pattern(c, lambda: circle(c, x, y, 24), "stripes", (x - 30, y - 30, 60, 60), "#5aa8f0", 16)
    circle(c, x, y, 24)
    paint(c, None, outline="#8e99a6", lw=3)
    shine(c, x - 8, y - 9, 6, 4, a=0.8)
    # a sand pail and spade
    x, y = L(585, 330)
    polygon(c, [(x - 18, y - 16), (x + 18, y - 16), (x + 14, y + 18), (x - 14, y + 18)])
    paint(c, "#ffd45a", lw=3)
    c.new_sub_path()
    c.arc(x, y - 16, 16, math.pi, 0)
    source(c, "#ef5f5a")
    c.set_line_width(3)
    c.stroke()
    c.move_to(x + 24, y + 16)
    c.line_to(x + 44, y - 14)
    source(c, "#3fb15a")
    c.set_line_width(5)
    c.stroke()
    ellipse(c, x + 24, y + 18, 8, 5)
    paint(c, "#3fb15a", lw=2)
    # a toy sailboat
    x, y = L(588, 138)
    c.move_to(x - 26, y)
    c.line_to(x + 26, y)
    c.line_to(x + 16, y + 14)
    c.line_to(x - 16, y + 14)
    c.close_path()
    paint(c, "#ef5f5a", lw=3)
    polygon(c, [(x, y - 36), (x, y - 4), (x + 22, y - 4)])
    paint(c, "#ffffff", outline="#8e99a6", lw=2.5)
    return to_pil(s)


img("Garden_bg_toy.png", 600, 240, "sprite", "toys left on the lawn: a striped ball, a yellow sand pail with a spade, "
    "a little sailboat", "decoration spread at (488, 238); its toys sit clear of the dirt and the rubbish", toys)


def bench(broken):
    def make(w, h):
        s, c = surface(w, h)
        col = "#5aa8f0"
        wood = "#e4b07a"
        ellipse(c, w / 2, h - 8, w * 0.45, 7)
        c.set_source_rgba(0.2, 0.3, 0.1, 0.25)
        c.fill()
        legs = [(30, h * 0.55), (w - 46, h * 0.55)]
        for i, (x, y) in enumerate(legs):
            if broken and i == 1:
                c.save()
                c.translate(x + 8, h - 10)
                c.rotate(1.2)
                rrect(c, -8, -h * 0.4, 16, h * 0.4, 4)
                c.restore()
            else:
                rrect(c, x, y, 16, h * 0.42, 4)
            paint(c, col, lw=3)
        if broken:
            c.save()
            c.translate(20, h * 0.5)
            c.rotate(0.16)
            for y in (-50, -26):
                rrect(c, 0, y, w * 0.52, 16, 5)
                paint(c, wood, outline="#a86b3c", lw=3)
            rrect(c, -6, 0, w * 0.55, 18, 5)
            paint(c, wood, outline="#a86b3c", lw=3)
            c.restore()
            c.save()
            c.translate(w * 0.52, h * 0.6)
            c.rotate(0.55)
            rrect(c, 0, -14, w * 0.42, 16, 5)
            paint(c, wood, outline="#a86b3c", lw=3)
            rrect(c, 10, -40, w * 0.36, 14, 5)
            paint(c, wood, outline="#a86b3c", lw=3)
            c.restore()
            # splinters
            for (x, y) in ((w * 0.53, h * 0.45), (w * 0.5, h * 0.58)):
                polygon(c, [(x, y), (x + 8, y - 8), (x + 4, y + 4)])
                paint(c, wood, outline="#a86b3c", lw=2)
        else:
            for y in (12, 36):
                rrect(c, 14, y, w - 28, 18, 6)
                paint(c, wood, outline="#a86b3c", lw=3)
            rrect(c, 8, h * 0.5, w - 16, 20, 6)
            paint(c, wood, outline="#a86b3c", lw=3)
            for x in (30, w - 46):
                rrect(c, x, 10, 16, h * 0.5, 4)
                paint(c, col, lw=3)
            core.heart(c, w / 2, 30, 8)
            paint(c, "#ef5f5a", lw=2)
        return to_pil(s)
    return make


img("Garden_tuteli_banch.png", 220, 130, "target", "garden bench broken in two, one leg knocked over",
    "tapped to mend it at the end: the whole bench (x 785-1005, y 33-163) is the target", bench(True))
img("Garden_full_banch.png", 220, 130, "sprite", "the same bench mended, with a little red heart",
    "same size and place as the broken bench", bench(False))


def wheelie_bin(front, shift=0):
    """Green wheelie bin: the back part with its dark opening (lid flipped
    up behind), and the front body drawn over the rubbish. The front picture
    sits 22 units further right in the game, so it is drawn 22 to the left."""
    def make(w, h):
        s, c = surface(w, h)
        col = "#3fb15a"
        c.translate(shift, 0)
        top = 22
        if not front:
            rrect(c, 12, 0, w - 24, 24, 8)
            paint(c, darker(col, 0.15), outline=darker(col, 0.5), lw=3)
            ellipse(c, w / 2, top + 12, w / 2 - 10, 14)
            paint(c, "#244a30", outline=darker(col, 0.5), lw=4)
        else:
            c.move_to(8, top + 12)
            c.curve_to(8, top + 28, w - 8, top + 28, w - 8, top + 12)
            c.line_to(w - 18, h - 40)
            c.line_to(18, h - 40)
            c.close_path()
            paint(c, vgrad(top, h, lighter(col, 0.15), col), outline=darker(col, 0.5), lw=4)
            for k in range(3):
                x = w * (0.3 + k * 0.2)
                c.move_to(x, top + 46)
                c.line_to(x, h - 70)
            source(c, darker(col, 0.15))
            c.set_line_width(5)
            c.stroke()
            core.round_star(c, w / 2, top + 90, 20, 9, n=3)
            paint(c, "#ffffff", outline=darker(col, 0.3), lw=2)
            for x in (34, w - 34):
                circle(c, x, h - 36, 18)
                paint(c, "#3f4558", lw=3)
                circle(c, x, h - 36, 6)
                paint(c, "#8e99a6", outline=None)
        return to_pil(s)
    return make


img("Garden_Dustbin.png", 160, 330, "sprite", "tall green wheelie bin, back part with its dark open mouth at the top",
    "at (118, 128), its top at y 293 so the opening is round the hidden mouth at (135, 290)", wheelie_bin(False))
img("Garden_Dustbin_Up.png", 160, 330, "sprite", "the wheelie bin's front with wheels, drawn over the rubbish falling in",
    "same size as the bin; placed 22 further right (140, 128), so its drawing is shifted 22 left to line up",
    wheelie_bin(True, shift=-22))


def leaf_pile(w, h):
    s, c = surface(w, h)
    r = rng("leafpile")
    ellipse(c, w / 2, h * 0.72, w * 0.46, h * 0.22)
    source(c, (0.45, 0.3, 0.1, 0.3))
    c.fill()
    for i in range(46):
        x = w / 2 + r.gauss(0, w * 0.18)
        y = h * 0.66 + r.gauss(0, h * 0.13) - (1 - abs(x - w / 2) / (w / 2)) * h * 0.22
        col = r.choice(["#f5a33a", "#e8642e", "#ffd45a", "#c9743a", "#9ac44a"])
        c.save()
        c.translate(x, y)
        c.rotate(r.uniform(0, math.pi))
        c.move_to(-13, 0)
        c.curve_to(-6, -9, 6, -9, 13, 0)
        c.curve_to(6, 9, -6, 9, -13, 0)
        c.close_path()
        paint(c, core.alpha(col, 0.92), outline=darker(col, 0.35), lw=1.8)
        c.move_to(-11, 0)
        c.line_to(11, 0)
        source(c, darker(col, 0.35))
        c.set_line_width(1.2)
        c.stroke()
        c.restore()
    return to_pil(s)


img("Garden_leaf_dust.png", 180, 110, "dirt", "pile of orange, red and yellow autumn leaves",
    "swept with the leaf broom's hidden tip: big enough to find; it fades leaf by leaf as its opacity drops",
    leaf_pile)


def dust_heap(w, h):
    s, c = surface(w, h)
    c.move_to(8, h - 12)
    c.curve_to(w * 0.25, h * 0.2, w * 0.75, h * 0.15, w - 8, h - 12)
    c.close_path()
    paint(c, core.alpha("#b39a7a", 0.85), outline=core.alpha("#8a7050", 0.9), lw=3)
    im = to_pil(s)
    im.alpha_composite(dirt(w, h, "dustheap", col="#9b8466", speck="#5d4a36", density=1.4, soft=1.5))
    return im


img("Garden_Dhul_dust.png", 170, 100, "dirt", "heap of grey-brown dust and dirt on the lawn",
    "swept with the dust broom's hidden tip; semi-transparent edges so that its fading shows", dust_heap)


# How far each base drawing is moved down so that its straw or stem stays inside.
RUB_DROP = {1: 2, 2: 0, 3: 4, 4: 5, 5: 7}


def garden_rubbish(k, f):
    """Piece k drawn f times its base size, centred (the base drawing is about
    60 across; the sprite's box is larger than the drawing so a grab lands)."""
    def make(w, h):
        s, c = surface(w, h)
        cx, cy = w / 2, h / 2
        c.translate(cx, cy + RUB_DROP[k] * f)
        c.scale(f, f)
        c.translate(-cx, -cy)
        if k == 1:      # squashed soda can
            c.save()
            c.translate(cx, cy)
            c.rotate(-0.5)
            rrect(c, -16, -26, 32, 52, 8)
            paint(c, "#ef5f5a", outline="#a8322e", lw=3)
            c.move_to(-16, -4)
            c.line_to(16, 4)
            source(c, "#ffffff")
            c.set_line_width(6)
            c.stroke()
            rrect(c, -14, -30, 28, 8, 3)
            paint(c, "#c8d3dc", outline="#8e99a6", lw=2)
            c.restore()
        elif k == 2:    # candy wrapper
            rrect(c, cx - 18, cy - 12, 36, 24, 8)
            paint(c, "#a88be0", lw=3)
            for dx in (-1, 1):
                polygon(c, [(cx + dx * 18, cy), (cx + dx * 32, cy - 14), (cx + dx * 32, cy + 14)])
                paint(c, "#a88be0", lw=3)
            core.pattern(c, "dots", cx - 16, cy - 10, 32, 20, (1, 1, 1, 0.0), 10)
            circle(c, cx, cy, 6)
            paint(c, "#ffd45a", lw=2)
        elif k == 3:    # apple core
            c.move_to(cx - 14, cy - 22)
            c.curve_to(cx - 4, cy - 10, cx - 4, cy + 10, cx - 14, cy + 22)
            c.line_to(cx + 14, cy + 22)
            c.curve_to(cx + 4, cy + 10, cx + 4, cy - 10, cx + 14, cy - 22)
            c.close_path()
            paint(c, "#fff1c2", outline="#c99a5a", lw=3)
            for dy in (-22, 22):
                ellipse(c, cx, cy + dy, 18, 7)
                paint(c, "#ef5f5a", lw=2.5)
            rrect(c, cx - 2, cy - 36, 4, 12, 2)
            paint(c, "#7a4a2a", lw=1.5)
        elif k == 4:    # paper cup
            polygon(c, [(cx - 22, cy - 16), (cx + 22, cy - 16), (cx + 14, cy + 24), (cx - 14, cy + 24)])
            paint(c, "#ffffff", outline="#9aa8c4", lw=3)
            core.clip_pattern(c, lambda: polygon(c, [(cx - 22, cy - 16), (cx + 22, cy - 16), (cx + 14, cy + 24),
                                                     (cx - 14, cy + 24)]), "hstripes", (cx - 24, cy - 16, 48, 40),
                              "#5aa8f0", 12)
            c.move_to(cx + 8, cy - 16)
            c.line_to(cx + 18, cy - 34)
            source(c, "#ef5f5a")
            c.set_line_width(4)
            c.stroke()
        else:           # juice box
            rrect(c, cx - 18, cy - 24, 36, 48, 6)
            paint(c, "#ffb23a", outline="#b8641d", lw=3)
            circle(c, cx, cy + 4, 10)
            paint(c, "#f8903a", outline="#ffffff", lw=2)
            c.move_to(cx + 8, cy - 24)
            c.line_to(cx + 14, cy - 38)
            source(c, "#ffffff")
            c.set_line_width(4)
            c.stroke()
        return to_pil(s)
    return make


# name, sprite size, drawing scale. Every piece is at least 84 x 76 so that at the
# low point of its pulse (0.8) it is still about 67 x 61, a small child's fingertip.
GRUB = {1: ("squashed red soda can", 88, 92, 1.28), 2: ("purple candy wrapper", 100, 76, 1.42),
        3: ("apple core", 84, 96, 1.35), 4: ("crumpled paper cup", 84, 92, 1.42),
        5: ("empty orange juice box", 84, 96, 1.4)}
for k, (what, w_, h_, f_) in GRUB.items():
    img("Garden_into_Dustbin_dust_%d.png" % k, w_, h_, "draggable", "rubbish on the lawn: " + what, RUB,
        garden_rubbish(k, f_))


def garden_tree(w, h):
    # A young tree, slimmer than the scenery's: its whole crown stays inside
    # the picture (it lies on its side over the bench, where a cut edge shows).
    s, c = surface(w, h)
    c.translate(w / 2, 0)
    c.scale(0.6, 1)
    c.translate(-w / 2, 0)
    scenery.tree(c, w / 2, h - 8, h * 0.9, crown="#5cbf4a", key="gardentree", fruit="#ffb3cc")
    return to_pil(s)


img("Garden_tree.png", 160, 300, "target", "young tree with a round green crown and pink blossoms (starts fallen over)",
    "tapped to stand it up: lying at -90 degrees it spans x 685-985 over the bench; standing at (960, 300) it "
    "stays almost on screen", garden_tree)


def flag(standing):
    def make(w, h):
        s, c = surface(w, h)
        if standing:
            rrect(c, 14, 8, 10, h - 12, 4)
            paint(c, "#c8d3dc", outline="#6d7a86", lw=2.5)
            circle(c, 19, 8, 7)
            paint(c, "#ffd45a", lw=2)
            c.move_to(24, 18)
            c.curve_to(50, 10, 70, 30, w - 6, 22)
            c.line_to(w - 12, 66)
            c.curve_to(70, 74, 50, 56, 24, 70)
            c.close_path()
            paint(c, "#ef5f5a", lw=3)
            core.round_star(c, 56, 44, 13, 6)
            paint(c, "#ffffff", outline=None)
        else:
            c.translate(0, h)
            c.rotate(-math.pi / 2)
            # drawn as the standing flag turned on its side (pole along the ground)
            hh, ww = w, h
            rrect(c, 14, 8, 10, hh - 12, 4)
            paint(c, "#c8d3dc", outline="#6d7a86", lw=2.5)
            circle(c, 19, 8, 7)
            paint(c, "#ffd45a", lw=2)
            c.move_to(24, 18)
            c.curve_to(40, 12, 60, 26, ww - 4, 22)
            c.line_to(ww - 8, 62)
            c.curve_to(60, 70, 40, 52, 24, 66)
            c.close_path()
            paint(c, "#ef5f5a", lw=3)
        return to_pil(s)
    return make


img("Garden_flag.png", 100, 180, "draggable", "red flag with a white star on a silver pole (standing, and as carried)",
    "carried to the top of the play tower: 100x180, easy to hold", flag(True))
img("Garden_flag_floor.png", 180, 90, "target", "the same flag fallen over, lying on the lawn",
    "touched to pick it up: lying flat it is 180 wide, an easy target", flag(False))
img("Garden_flag_shadow.png", 100, 180, "target", "outline of the standing flag on top of the play tower",
    "drop target: the outline of the flag itself (same size, from the flag's shape)",
    lambda w, h: silhouette(get("Garden_flag.png")))


def garden_panel(w, h):
    s, c = surface(w, h)
    rrect(c, 10, 10, w - 14, h - 14, 34)
    source(c, (0.15, 0.1, 0.3, 0.25))
    c.fill()
    rrect(c, 4, 4, w - 14, h - 14, 34)
    paint(c, "#3fb15a", outline="#237a38", lw=5)
    rrect(c, 18, 18, w - 42, h - 42, 24)
    paint(c, vgrad(18, h - 24, "#d8f5c8", "#b8e887"), outline=None)
    for k in range(5):
        scenery.flower(c, 34 + (k % 2) * 70, 40 + k * 110, 7, ("#ff7aa8", "#ffd45a", "#ffffff")[k % 3])
    return to_pil(s)


img("Garden_toy_Sidepanel.png", 170, 560, "panel", "green tool board with little flowers at the left edge",
    "slides to (100, 384): x 15-185, y 104-664, the tools rest on it at (100, 400)", garden_panel)


def rake(w, h):
    s, c = surface(w, h)
    cx = w / 2
    hy = h / 2 + 70
    rrect(c, cx - 6, 10, 12, hy - 6, 5)
    paint(c, "#a86b3c", lw=3)
    rrect(c, cx - 10, 8, 20, 26, 8)
    paint(c, "#f39a3c", lw=3)
    for k in range(11):
        a = math.pi / 2 + (k - 5) * 0.13
        c.move_to(cx, hy)
        c.line_to(cx + math.cos(a) * 64, hy + math.sin(a) * 62)
    source(c, "#46c2b4")
    c.set_line_width(5)
    c.stroke()
    c.new_sub_path()
    c.arc(cx, hy, 62, math.pi / 2 - 0.72, math.pi / 2 + 0.72)
    source(c, "#2f9a8c")
    c.set_line_width(6)
    c.stroke()
    rrect(c, cx - 12, hy - 8, 24, 16, 5)
    paint(c, "#46c2b4", lw=2.5)
    return to_pil(s)


img("Garden_Broom_leaf.png", 130, 300, "tool", "teal leaf rake with a fan of tines", TOOL, rake)


def push_broom(w, h):
    s, c = surface(w, h)
    cx = w / 2
    hy = h / 2 + 80
    rrect(c, cx - 6, 10, 12, hy - 8, 5)
    paint(c, "#a86b3c", lw=3)
    rrect(c, cx - 10, 8, 20, 26, 8)
    paint(c, "#8d7be0", lw=3)
    rrect(c, cx - 56, hy - 12, 112, 26, 8)
    paint(c, "#8d7be0", lw=3.5)
    for k in range(13):
        x = cx - 50 + k * 8.3
        c.move_to(x, hy + 14)
        c.line_to(x, hy + 40)
    source(c, "#4a4456")
    c.set_line_width(4)
    c.stroke()
    return to_pil(s)


img("Garden_Broom_dust.png", 130, 300, "tool", "purple push broom with dark bristles for the dust", TOOL, push_broom)
