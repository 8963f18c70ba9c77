"""Level 1, the house front: background, the seven decoration items in five
looks each, the button frame and the seven buttons."""
import math

from . import core, scenery
from .common import round_button
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, surface,
                   to_pil, darker, lighter, vgrad, hgrad, rng)
from .registry import group, img

group("house front")
H = 768


def iy(y):
    """design y (up) -> image row (down) on a full-screen picture"""
    return H - y


def home_bg(w, h):
    s, c = surface(w, h)
    scenery.sky(c, w, h, "#74caf3", "#dcf4ff")
    scenery.sun(c, 80, 70, 42)
    scenery.cloud(c, 330, 60, 40)
    scenery.cloud(c, 700, 40, 30)
    scenery.hills(c, w, h, 380, ("#b2e596", "#98da78"), key="homehills")
    scenery.ground(c, w, h, 430, "#86d066", "#6fbf52")
    scenery.tree(c, 40, 470, 300, key="homebgtree1", crown="#6cc456")
    # the porch wing that holds the front door (door sprite at design (298, 504))
    x0, x1 = 168, 428
    top = iy(700)
    c.rectangle(x0 + 12, top + 60, x1 - x0 - 24, iy(300) - top - 60)
    paint(c, "#fff6e4", outline="#d9c8a6", lw=4)
    core.clip_pattern(c, lambda: c.rectangle(x0 + 12, top + 60, x1 - x0 - 24, iy(300) - top - 60),
                      "hplanks", (x0, top, x1 - x0, iy(300) - top), (0.85, 0.78, 0.66, 0.6), scale=22)
    polygon(c, [(x0 - 14, top + 70), ((x0 + x1) / 2, top - 10), (x1 + 14, top + 70)])
    paint(c, "#9a7bd6", lw=4)
    core.clip_pattern(c, lambda: polygon(c, [(x0 - 14, top + 70), ((x0 + x1) / 2, top - 10), (x1 + 14, top + 70)]),
                      "scales", (x0 - 14, top - 10, x1 - x0 + 28, 80), darker("#9a7bd6", 0.15), scale=22)
    # door frame and step
    rrect(c, 298 - 100, iy(650), 200, iy(360) - iy(650), 14)
    paint(c, "#ffffff", outline="#c9b9a0", lw=4)
    rrect(c, 298 - 118, iy(372), 236, 26, 8)
    paint(c, "#d8c9b0", lw=3)
    # pillars
    for px in (x0 + 4, x1 - 30):
        rrect(c, px, top + 70, 26, iy(300) - top - 70, 8)
        paint(c, "#ffffff", outline="#c9b9a0", lw=3)
    scenery.grass_tufts(c, w, 450, 760, "hometufts", n=50)
    return to_pil(s).convert("RGB")


img("Home_BG.jpg", 1024, 768, "background",
    "front garden: sky, hills, and on the left the house's white porch with the door frame the door sits in",
    "background 1024x768; the porch frame is drawn round the door's place (298, 504)", home_bg)

# ------------------------------------------------------------------ floor
FLOOR_REASON = ("full width, 262 high, shown stretched 1.2x in height so it covers the ground from the "
                "bottom edge up to y 314, under the fence; not touched")


def floor(k):
    def make(w, h):
        s, c = surface(w, h)
        r = rng("floor", k)
        if k == 1:    # lawn with a stone path
            c.rectangle(0, 0, w, h)
            c.set_source(vgrad(0, h, "#8fd86e", "#5fb346"))
            c.fill()
            scenery.grass_tufts(c, w, 10, h, "floor1", n=90, col="#4c9e38")
            for i in range(8):
                t = i / 7
                x = 300 + t * 120 + math.sin(t * 3) * 20
                y = 20 + t * (h - 40)
                ellipse(c, x, y, 40 + t * 30, 14 + t * 10)
                paint(c, "#d9d2c5", outline="#a9a091", lw=3)
            for i in range(10):
                scenery.flower(c, r.uniform(20, w - 20), r.uniform(20, h - 20), 6, ("#ff7aa8", "#ffffff", "#ffd45a")[i % 3])
        elif k == 2:  # red brick paving
            c.rectangle(0, 0, w, h)
            c.set_source(vgrad(0, h, "#e88a6a", "#c9644a"))
            c.fill()
            core.pattern(c, "bricks", 0, 0, w, h, "#f7c3a8", scale=64, lw=4)
        elif k == 3:  # wooden deck
            c.rectangle(0, 0, w, h)
            c.set_source(vgrad(0, h, "#e4b07a", "#b97e4c"))
            c.fill()
            core.pattern(c, "hplanks", 0, 0, w, h, "#9a6236", scale=32, lw=3)
            for i in range(30):
                x, y = r.uniform(0, w), r.randrange(0, h // 32) * 32 + 16
                ellipse(c, x, y, 10, 3)
                source(c, (0.6, 0.38, 0.2, 0.5))
                c.fill()
        elif k == 4:  # blue and white tiles
            c.rectangle(0, 0, w, h)
            source(c, "#f4fbff")
            c.fill()
            core.pattern(c, "checks", 0, 0, w, h, "#7ab8f0", scale=52)
            core.pattern(c, "grid", 0, 0, w, h, "#ffffff", scale=52, lw=3)
        else:         # flower meadow with stepping stones
            c.rectangle(0, 0, w, h)
            c.set_source(vgrad(0, h, "#b8e887", "#7cc95a"))
            c.fill()
            for i in range(70):
                scenery.flower(c, r.uniform(0, w), r.uniform(8, h), r.uniform(4, 8),
                               ("#ff7aa8", "#ffffff", "#ffd45a", "#a88be0", "#ff9a5a")[i % 5])
            for i in range(5):
                ellipse(c, 250 + i * 130, 60 + (i % 2) * 110, 52, 22)
                paint(c, "#fff1d0", outline="#cdb387", lw=3)
        c.rectangle(0, 0, w, 6)
        source(c, (0.2, 0.3, 0.1, 0.25))
        c.fill()
        return to_pil(s)
    return make


FLOOR_LOOKS = ["green lawn with a stone path", "red brick paving", "wooden deck", "blue and white tiles",
               "flower meadow with stepping stones"]
for k in range(1, 6):
    img("HomeView_Floor_%d.png" % k, 1024, 262, "decoration", "front-yard ground, look %d: %s" % (k, FLOOR_LOOKS[k - 1]),
        FLOOR_REASON, floor(k))

# ------------------------------------------------------------------ door
DOORS = [  # body colour, shape, pattern, what
    ("#5aa8f0", "arch", "panels", "blue arched door with a round window"),
    ("#ef5f5a", "square", "planks", "red plank door"),
    ("#3fb15a", "arch", "stars", "green arched door with stars"),
    ("#ffc23a", "round", "hearts", "yellow round-top door with hearts"),
    ("#8d7be0", "square", "glass", "purple door with a tall glass pane"),
]


def door(k):
    col, shape, pat, _ = DOORS[k - 1]

    def make(w, h):
        s, c = surface(w, h)
        x, y, dw, dh = 12, 8, w - 24, h - 16

        def path():
            if shape == "square":
                rrect(c, x, y, dw, dh, 10)
            else:
                c.move_to(x, y + dh)
                rad = dw / 2 if shape == "arch" else dw / 2
                c.line_to(x, y + rad)
                c.arc(x + dw / 2, y + rad, rad, math.pi, 0)
                c.line_to(x + dw, y + dh)
                c.close_path()
        path()
        paint(c, vgrad(y, y + dh, lighter(col, 0.15), col, darker(col, 0.1)), outline=darker(col), lw=5)
        c.save()
        path()
        c.clip()
        if pat == "panels":
            for py in (0.45, 0.7):
                rrect(c, x + dw * 0.16, y + dh * py, dw * 0.3, dh * 0.2, 6)
                rrect(c, x + dw * 0.54, y + dh * py, dw * 0.3, dh * 0.2, 6)
            paint(c, None, outline=darker(col, 0.25), lw=3)
            circle(c, x + dw / 2, y + dh * 0.22, dw * 0.2)
            paint(c, "#c9efff", outline="#ffffff", lw=5)
        elif pat == "planks":
            core.pattern(c, "planks", x, y, dw, dh, darker(col, 0.3), scale=dw / 4, lw=3)
            for py in (0.2, 0.78):
                rrect(c, x - 2, y + dh * py, dw + 4, 14, 4)
                paint(c, darker(col, 0.2), lw=2)
        elif pat == "stars":
            core.pattern(c, "stars", x, y, dw, dh, (1, 1, 1, 0.55), scale=40)
        elif pat == "hearts":
            core.pattern(c, "hearts", x, y, dw, dh, (1, 1, 1, 0.6), scale=40)
        elif pat == "glass":
            rrect(c, x + dw * 0.28, y + dh * 0.12, dw * 0.44, dh * 0.5, 8)
            paint(c, "#c9efff", outline="#ffffff", lw=5)
            c.move_to(x + dw * 0.36, y + dh * 0.2)
            c.line_to(x + dw * 0.45, y + dh * 0.14)
            source(c, "#ffffff")
            c.set_line_width(4)
            c.stroke()
        c.restore()
        circle(c, x + dw * 0.82, y + dh * 0.6, 8)
        paint(c, "#ffd45a", lw=2.5)
        return to_pil(s)
    return make


for k in range(1, 6):
    img("HomeView_Door_%d.png" % k, 170, 270, "decoration", "front door, look %d: %s" % (k, DOORS[k - 1][3]),
        "fills the porch door frame at (298, 504); only the button changes it", door(k))

# ------------------------------------------------------------------ house
HOUSES = [
    ("#ffe3a3", "#ef5f5a", "bricks", "#f2cf86", "gable", "cream brick house with a red roof"),
    ("#bfe3ff", "#3a6fc4", "hplanks", "#9fcdf2", "gable", "light blue wooden house with a navy roof"),
    ("#ffd0e0", "#8d5bd6", "hearts", "#ffb3cc", "round", "pink house with hearts and a purple round roof"),
    ("#d8f5c8", "#e88b3a", "dots", "#bce6a6", "gable", "mint green dotted house with an orange roof"),
    ("#fff7ee", "#3fae8f", "stripes", "#ffe1b8", "round", "white striped house with a green round roof"),
]


def house_item(k):
    wall, roof, pat, pcol, rk, _ = HOUSES[k - 1]

    def make(w, h):
        s, c = surface(w, h)
        scenery.house(c, 14, 8, w - 28, h - 14, wall=wall, roof=roof, pattern=pat, pattern_col=pcol,
                      roof_kind=rk, door_on=False, windows=2,
                      curtain=("#ffb3c7", "#ffffff", "#ffe066", "#ffb3c7", "#a6ead7")[k - 1])
        # a big bay window in the middle instead of a door
        scenery.window(c, w * 0.39, h * 0.62, w * 0.22, h * 0.22, frame="#ffffff", arch=True)
        return to_pil(s)
    return make


for k in range(1, 6):
    img("HomeView_Home_%d.png" % k, 520, 480, "decoration", "the house, look %d: %s" % (k, HOUSES[k - 1][5]),
        "the main building on the right (x 475-995, y 257-737), beside the porch", house_item(k))

# ------------------------------------------------------------------ tree
TREES = [
    ("#5cbf4a", "round", None, "round green tree"),
    ("#3f9e4a", "pine", None, "dark green pine tree"),
    ("#5cbf4a", "round", "#ef5f5a", "apple tree with red apples"),
    ("#ff9cc6", "round", "#ffffff", "pink blossom tree"),
    ("#f5a33a", "round", "#e8642e", "orange autumn tree"),
]


def tree_item(k):
    crown, shape, fruit, _ = TREES[k - 1]

    def make(w, h):
        s, c = surface(w, h)
        ellipse(c, w / 2, h - 10, w * 0.3, 8)
        c.set_source_rgba(0.2, 0.3, 0.1, 0.25)
        c.fill()
        scenery.tree(c, w / 2, h - 10, h * 0.98, crown=crown, key="hometree%d" % k, fruit=fruit, shape=shape)
        return to_pil(s)
    return make


for k in range(1, 6):
    img("HomeView_Tree_%d.png" % k, 260, 400, "decoration", "garden tree, look %d: %s" % (k, TREES[k - 1][3]),
        "stands between the porch and the house at (540, 418); the fence hides its foot", tree_item(k))

# ------------------------------------------------------------------ fence ("net")
FENCES = ["white picket fence", "brown wooden rail fence", "blue picket fence with hearts",
          "green hedge with flowers", "stone wall with an iron railing"]


def fence(k):
    def make(w, h):
        s, c = surface(w, h)
        base = h - 8
        if k == 1:
            scenery.picket_fence(c, 0, w, base, h - 20, "#ffffff", step=34)
        elif k == 2:
            for x in range(10, w, 110):
                rrect(c, x, 18, 22, base - 18, 6)
                paint(c, "#b97e4c", lw=3)
            for y in (34, 74):
                rrect(c, 0, y, w, 18, 6)
                paint(c, "#d59a62", lw=3)
        elif k == 3:
            scenery.picket_fence(c, 0, w, base, h - 20, "#7ab8f0", step=34)
            for x in range(60, w, 136):
                core.heart(c, x, base - (h - 20) * 0.52, 9)
                paint(c, "#ffffff", lw=2)
        elif k == 4:
            for i in range(14):
                scenery.bush(c, 40 + i * 76, base - 40, 110, 70, col="#4faa3c", key="hedge%d" % i,
                             flowers=["#ff7aa8", "#ffffff"] if i % 2 else ["#ffd45a"])
        else:
            rrect(c, 0, h * 0.55, w, base - h * 0.55, 6)
            paint(c, "#cfc7bb", outline="#8e8577", lw=3)
            core.clip_pattern(c, lambda: rrect(c, 0, h * 0.55, w, base - h * 0.55, 6), "bricks",
                              (0, h * 0.55, w, base - h * 0.55), "#a79e91", scale=48, lw=3)
            c.move_to(0, 20)
            c.line_to(w, 20)
            for x in range(12, w, 28):
                c.move_to(x, h * 0.55)
                c.line_to(x, 18)
            source(c, "#3f4558")
            c.set_line_width(4)
            c.stroke()
            for x in range(12, w, 28):
                polygon(c, [(x - 6, 20), (x, 6), (x + 6, 20)])
                source(c, "#3f4558")
                c.fill()
        return to_pil(s)
    return make


for k in range(1, 6):
    img("HomeView_Net_%d.png" % k, 1024, 130, "decoration", "garden fence across the yard, look %d: %s" % (k, FENCES[k - 1]),
        "full width at (511, 275), in front of the house and the tree's foot, behind bench and lamp", fence(k))

# ------------------------------------------------------------------ bench
BENCHES = ["brown wooden park bench", "blue metal bench", "red cushioned garden sofa", "white lattice bench",
           "log bench with a mushroom"]


def bench(k):
    def make(w, h):
        s, c = surface(w, h)
        ellipse(c, w / 2, h - 8, w * 0.45, 7)
        c.set_source_rgba(0.2, 0.3, 0.1, 0.25)
        c.fill()
        if k == 5:
            rrect(c, 20, h * 0.45, w - 40, h * 0.35, 22)
            paint(c, "#a86b3c", lw=4)
            ellipse(c, 30, h * 0.62, 16, h * 0.17)
            paint(c, "#e4b07a", lw=3)
            for i in range(3):
                c.move_to(50 + i * 50, h * 0.55)
                c.line_to(90 + i * 50, h * 0.55)
            source(c, "#7a4a2a")
            c.set_line_width(3)
            c.stroke()
            ellipse(c, w - 40, h * 0.34, 24, 14)
            paint(c, "#ef5f5a", lw=3)
            rrect(c, w - 46, h * 0.36, 12, 22, 4)
            paint(c, "#fff3d6", lw=2)
            for dx in (-10, 6):
                circle(c, w - 40 + dx, h * 0.3, 4)
                source(c, "#ffffff")
                c.fill()
            return to_pil(s)
        cols = {1: ("#c98b55", "#8a5a3a"), 2: ("#5aa8f0", "#3a5ca8"), 3: ("#ef5f5a", "#c98b55"),
                4: ("#ffffff", "#b9b0c6")}[k]
        seat, legs = cols
        for x in (30, w - 44):
            rrect(c, x, h * 0.5, 14, h * 0.45, 4)
            paint(c, legs, lw=3)
        if k == 3:
            rrect(c, 14, 12, w - 28, h * 0.45, 18)
            paint(c, seat, lw=4)
            core.clip_pattern(c, lambda: rrect(c, 14, 12, w - 28, h * 0.45, 18), "dots",
                              (14, 12, w - 28, h * 0.45), (1, 1, 1, 0.5), scale=20)
            rrect(c, 10, h * 0.45, w - 20, h * 0.22, 12)
            paint(c, lighter(seat, 0.15), lw=4)
        elif k == 4:
            rrect(c, 16, 12, w - 32, h * 0.4, 8)
            paint(c, seat, outline="#9c93ad", lw=4)
            core.clip_pattern(c, lambda: rrect(c, 16, 12, w - 32, h * 0.4, 8), "grid",
                              (16, 12, w - 32, h * 0.4), "#b9b0c6", scale=14, lw=2)
            rrect(c, 10, h * 0.48, w - 20, h * 0.14, 6)
            paint(c, seat, outline="#9c93ad", lw=4)
        else:
            for i, y in enumerate((14, 34)):
                rrect(c, 16, y, w - 32, 16, 6)
                paint(c, seat, lw=3)
            rrect(c, 10, h * 0.48, w - 20, 18, 6)
            paint(c, seat, lw=3)
            if k == 2:
                for x in range(30, w - 20, 24):
                    circle(c, x, h * 0.48 + 9, 3)
                    source(c, "#ffffff")
                    c.fill()
        return to_pil(s)
    return make


for k in range(1, 6):
    img("HomeView_Banch_%d.png" % k, 220, 120, "decoration", "garden bench, look %d: %s" % (k, BENCHES[k - 1]),
        "in front of the fence at (436, 217), clear of the button corners", bench(k))

# ------------------------------------------------------------------ lamp
LAMPS = ["black lantern street lamp", "green lamp with a round glow", "white globe lamp",
         "red double lantern", "golden star lamp"]


def lamp(k):
    def make(w, h):
        s, c = surface(w, h)
        cx = w / 2
        pole = ("#3f4558", "#3fae5a", "#f4f4f8", "#d9534f", "#e0a82e")[k - 1]
        out = darker(pole, 0.5) if k != 3 else "#9c93ad"
        rrect(c, cx - 26, h - 26, 52, 20, 6)
        paint(c, pole, outline=out, lw=3)
        rrect(c, cx - 7, 90, 14, h - 110, 5)
        paint(c, pole, outline=out, lw=3)
        glow = core.rgrad(cx, 60, 60, (1, 0.95, 0.6, 0.55), (1, 0.95, 0.6, 0))
        circle(c, cx, 60, 60)
        c.set_source(glow)
        c.fill()
        if k in (1, 4):
            offsets = (0,) if k == 1 else (-28, 28)
            if k == 4:
                c.move_to(cx - 30, 92)
                c.line_to(cx + 30, 92)
                source(c, pole)
                c.set_line_width(8)
                c.stroke()
            for dx in offsets:
                x = cx + dx
                polygon(c, [(x - 18, 40), (x + 18, 40), (x + 13, 88), (x - 13, 88)])
                paint(c, "#fff2a0", outline=out, lw=3)
                polygon(c, [(x - 24, 42), (x, 20), (x + 24, 42)])
                paint(c, pole, outline=out, lw=3)
                rrect(c, x - 14, 86, 28, 8, 3)
                paint(c, pole, outline=out, lw=2)
        elif k == 2:
            circle(c, cx, 62, 30)
            paint(c, "#fff6b8", outline="#3fae5a", lw=5)
            c.new_sub_path()
            c.arc(cx, 62, 34, math.pi, 0)
            paint(c, pole, outline=out, lw=3)
        elif k == 3:
            circle(c, cx, 58, 34)
            paint(c, core.rgrad(cx - 8, 48, 36, "#ffffff", "#fff2b0"), outline="#c9c2d6", lw=3)
        else:
            core.round_star(c, cx, 60, 38, 17)
            paint(c, "#fff06a", outline="#d39a1e", lw=4)
        shine(c, cx - 10, 50, 6, 10, a=0.6, angle=0.2)
        return to_pil(s)
    return make


for k in range(1, 6):
    img("HomeView_Leamp_%d.png" % k, 110, 330, "decoration", "garden lamp, look %d: %s" % (k, LAMPS[k - 1]),
        "stands in front of the house's right side at (850, 350), above the right button corner", lamp(k))

# ------------------------------------------------------------------ frame and buttons
LEFT_BUTTONS = [(1, 48, 48), (2, 139, 42), (3, 123, 121), (4, 44, 137)]
RIGHT_BUTTONS = [(6, 887, 42), (7, 907, 121), (8, 986, 137)]


def button_frame(w, h):
    s, c = surface(w, h)
    for pts in ([(0, iy(192)), (120, iy(192)), (196, iy(150)), (196, iy(0)), (0, iy(0))],
                [(w, iy(192)), (w - 120, iy(192)), (w - 200, iy(150)), (w - 200, iy(0)), (w, iy(0))]):
        smooth(c, pts, tension=0.1)
        paint(c, (1.0, 0.96, 0.86, 0.88), outline="#c98b55", lw=6)
    # a little rope of dots along the frames
    for (bx, by) in LEFT_BUTTONS[:0]:
        pass
    return to_pil(s)


img("Home_ButtonFrem.png", 1024, 768, "overlay",
    "light wooden-edged corner panels in both bottom corners, behind the seven buttons; the rest is clear",
    "full screen overlay at (512, 384) so its corners line up with the button positions", button_frame)


def icon_floor(c, cx, cy, r):
    c.save()
    rrect(c, cx - r * 0.55, cy - r * 0.4, r * 1.1, r * 0.8, 4)
    c.clip()
    core.pattern(c, "checks", cx - r * 0.55, cy - r * 0.4, r * 1.1, r * 0.8, "#ffffff", scale=r * 0.27)
    c.restore()
    rrect(c, cx - r * 0.55, cy - r * 0.4, r * 1.1, r * 0.8, 4)
    paint(c, None, outline="#ffffff", lw=3)


def icon_fence(c, cx, cy, r):
    for i in range(4):
        x = cx - r * 0.5 + i * r * 0.33
        polygon(c, [(x - r * 0.1, cy + r * 0.45), (x - r * 0.1, cy - r * 0.3), (x, cy - r * 0.45),
                    (x + r * 0.1, cy - r * 0.3), (x + r * 0.1, cy + r * 0.45)])
        paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    rrect(c, cx - r * 0.62, cy - r * 0.1, r * 1.24, r * 0.14, 2)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)


def icon_home(c, cx, cy, r):
    from .common import icon_house
    icon_house(c, cx, cy, r)


def icon_door(c, cx, cy, r):
    c.move_to(cx - r * 0.32, cy + r * 0.55)
    c.line_to(cx - r * 0.32, cy - r * 0.2)
    c.arc(cx, cy - r * 0.2, r * 0.32, math.pi, 0)
    c.line_to(cx + r * 0.32, cy + r * 0.55)
    c.close_path()
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    circle(c, cx + r * 0.18, cy + r * 0.15, r * 0.07)
    source(c, "#f39a3c")
    c.fill()


def icon_lamp(c, cx, cy, r):
    # a street lamp: a glowing round lantern on a post with a foot
    rrect(c, cx - r * 0.07, cy - r * 0.1, r * 0.14, r * 0.6, 2)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    rrect(c, cx - r * 0.28, cy + r * 0.46, r * 0.56, r * 0.14, 3)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    circle(c, cx, cy - r * 0.34, r * 0.42)
    c.set_source(core.rgrad(cx, cy - r * 0.34, r * 0.42, (1, 1, 0.7, 0.9), (1, 1, 0.7, 0)))
    c.fill()
    circle(c, cx, cy - r * 0.34, r * 0.24)
    paint(c, "#fff3a0", outline="#ffffff", lw=3)


def icon_bench(c, cx, cy, r):
    rrect(c, cx - r * 0.55, cy - r * 0.35, r * 1.1, r * 0.2, 3)
    rrect(c, cx - r * 0.6, cy, r * 1.2, r * 0.18, 3)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    for dx in (-0.45, 0.35):
        rrect(c, cx + dx * r, cy + r * 0.15, r * 0.12, r * 0.35, 2)
        paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)


def icon_tree(c, cx, cy, r):
    rrect(c, cx - r * 0.09, cy + r * 0.05, r * 0.18, r * 0.5, 3)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
    for dx, dy, rr in ((-0.22, -0.1, 0.28), (0.22, -0.1, 0.28), (0, -0.35, 0.32)):
        circle(c, cx + dx * r, cy + dy * r, rr * r)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)


BUTTONS = {1: ("#f39a3c", icon_floor, "floor"), 2: ("#46c2b4", icon_fence, "fence"),
           3: ("#ef5f5a", icon_home, "house"), 4: ("#5aa8f0", icon_door, "door"),
           6: ("#f7b733", icon_lamp, "lamp"), 7: ("#8d7be0", icon_bench, "bench"),
           8: ("#3fb15a", icon_tree, "tree")}
for k, (col, icon, what) in BUTTONS.items():
    img("Touch_btn_%d.png" % k, 74, 74, "button",
        "round %s button with a white %s icon: changes the %s" % ("colour", what, what),
        "neighbouring buttons are 79-91 units apart, so 74 keeps a gap (a tap never hits two) while "
        "staying larger than a fingertip",
        (lambda col, icon: lambda w, h: round_button(w, col, icon, pad=3))(col, icon))
