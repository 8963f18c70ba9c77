"""Level 3, the bathroom: the room with its rubbish, dirt and tools, the four
close-up views and the decoration phase."""
import math

from PIL import Image

from . import core, fixtures, scenery
from .common import hand, round_button
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, surface,
                   to_pil, darker, lighter, vgrad, hgrad, rng, silhouette, dirt, puddle, foam, liquid,
                   stain, cobweb)
from .registry import group, img, get

H = 768
DIRT = ("rubbed away: big enough to find and to reach with the tool's tip, semi-transparent so "
        "that its fading shows")
FIXTURE = "tapped to open its close-up: the whole fixture is the target"


def iy(y):
    return H - y


def tiles(c, w, h, y0, y1, col="#e3f3fb", line="#c4e1f0", size=56):
    c.rectangle(0, y0, w, y1 - y0)
    c.set_source(vgrad(y0, y1, lighter(col, 0.3), col))
    c.fill()
    core.pattern(c, "grid", 0, y0, w, y1 - y0, line, scale=size, lw=3)


# =================================================================== room
group("bathroom room")


def bathroom_bg(w, h):
    s, c = surface(w, h)
    tiles(c, w, h, 0, iy(200), "#dff1fb", "#bfdff0", 64)
    # a band of coloured tiles
    for k in range(0, w, 64):
        rrect(c, k + 4, iy(300) + 4, 56, 24, 4)
        paint(c, ("#a6ead7", "#ffc2d6", "#ffe27a", "#c9b8f5")[(k // 64) % 4], outline=None)
    rrect(c, -10, iy(210), w + 20, 16, 4)
    paint(c, "#ffffff", outline="#9aa8c4", lw=3)
    c.rectangle(0, iy(200), w, h - iy(200))
    source(c, "#f7f7fb")
    c.fill()
    core.pattern(c, "checks", 0, iy(200), w, h - iy(200), "#c9d6ee", scale=50)
    return to_pil(s).convert("RGB")


img("Bathroom_Bg.jpg", 1024, 768, "background", "bathroom: light blue tiled walls with a coloured tile band, "
    "blue and white chequered floor", "background 1024x768", bathroom_bg)


def bath_area_kit(w, h):
    s, c = surface(w, h)
    # shower pipe with a big round head and two taps
    c.move_to(w * 0.62, h - 20)
    c.line_to(w * 0.62, 30)
    c.line_to(w * 0.36, 30)
    source(c, "#b9c6d2")
    c.set_line_width(12)
    c.stroke()
    ellipse(c, w * 0.32, 40, 40, 14)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    for k in range(6):
        c.move_to(w * 0.14 + k * 13, 58)
        c.line_to(w * 0.1 + k * 15, 90)
    source(c, (0.45, 0.7, 1.0, 0.55))
    c.set_line_width(3)
    c.stroke()
    rrect(c, w * 0.42, h - 70, w * 0.4, 30, 10)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    for dx, col in ((0.42, "#ef8a8a"), (0.82, "#8ac6ef")):
        circle(c, w * dx, h - 55, 12)
        paint(c, col, lw=2.5)
    return to_pil(s)


img("Bathroom_bath_area_kit.png", 150, 200, "sprite", "shower pipe with a round shower head and two taps on the wall",
    "on the wall above the shower tray at (286, 439)", bath_area_kit)


def bath_area(w, h):
    s, c = surface(w, h)
    # glass screen on the right (clear, so the shower behind stays visible)
    rrect(c, w - 60, 10, 50, h - 50, 8)
    paint(c, (0.75, 0.9, 1.0, 0.35), outline="#9aa8c4", lw=3)
    c.move_to(w - 46, 30)
    c.line_to(w - 30, 10 + (h - 50) * 0.4)
    source(c, (1, 1, 1, 0.7))
    c.set_line_width(4)
    c.stroke()
    # curtain gathered on the left
    c.move_to(8, 12)
    c.line_to(70, 12)
    c.curve_to(50, h * 0.4, 64, h * 0.7, 54, h - 50)
    c.line_to(8, h - 50)
    c.close_path()
    paint(c, "#ffb3cc", lw=3.5)
    core.clip_pattern(c, lambda: (c.move_to(8, 12), c.line_to(70, 12), c.line_to(54, h - 50),
                                  c.line_to(8, h - 50), c.close_path()), "dots", (0, 0, 80, h), "#ffffff", 20)
    rrect(c, 0, 4, w - 4, 10, 5)
    paint(c, "#c8d3dc", outline="#8e99a6", lw=2)
    # shower tray
    rrect(c, 0, h - 56, w, 50, 14)
    paint(c, "#ffffff", outline="#9aa8c4", lw=4)
    ellipse(c, w / 2, h - 38, w * 0.3, 9)
    paint(c, "#e3f0fa", outline="#b7c5db", lw=2)
    circle(c, w / 2, h - 38, 6)
    paint(c, "#9aa8c4", outline=None)
    return to_pil(s)


img("Bathroom_bath_area.png", 240, 300, "sprite", "shower corner: white tray, a pink dotted curtain pulled to the left, "
    "a glass screen on the right", "x 190-430, y 206-506; open in the middle so the shower head behind it shows",
    bath_area)

img("Bathroom_bath_area_dust.png", 180, 160, "dirt", "grey-green grime on the shower tiles and tray", DIRT,
    lambda w, h: dirt(w, h, "bathareadust", col="#8c9a7a", speck="#5d6650"))


def room_mirror(w, h):
    s, c = surface(w, h)
    fixtures.mirror(c, 0, 0, w, h, frame="#f6c94a", shape="arch")
    return to_pil(s)


img("Bathroom_ariso.png", 150, 136, "target", "arched mirror with a golden frame above the washbasin",
    FIXTURE + "; 136 high so that its box (y 380-516) does not overlap the washbasin's (y 296-380): one tap "
    "opens one close-up", room_mirror)
img("Bathroom_ariso_dust2.png", 110, 80, "dirt", "toothpaste splashes and smears on the mirror",
    "shown on the mirror until its close-up is cleaned; not rubbed here",
    lambda w, h: stain(w, h, "mirrordust2", col="#a9c8d2", alpha_=0.8, n=4))
img("Bathroom_ariso_dust1.png", 90, 70, "dirt", "grey smudges on the mirror",
    "shown on the mirror until its close-up is cleaned; not rubbed here",
    lambda w, h: dirt(w, h, "mirrordust1", col="#8e99a6", speck="#6d7784", density=0.7))


def room_basin(w, h):
    s, c = surface(w, h)
    fixtures.basin(c, 4, 8, w - 8, h - 12, shape="round")
    return to_pil(s)


img("Bathroom_washbasian.png", 180, 84, "target", "white washbasin with a chrome tap and red and blue knobs",
    FIXTURE + "; 84 high so its box (y 296-380) stays clear of the mirror's", room_basin)
img("Bathroom_washbasian_water_dust.png", 100, 36, "dirt", "dirty water and soap scum in the basin",
    "shown in the basin until its close-up is cleaned",
    lambda w, h: stain(w, h, "basinwater", col="#9cb6a0", alpha_=0.6))


def napkin_stand(w, h):
    s, c = surface(w, h)
    rrect(c, w / 2 - 5, 6, 10, h - 12, 4)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=2)
    rrect(c, 6, 12, w - 12, 10, 4)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=2)
    c.move_to(10, 18)
    c.line_to(w - 10, 18)
    c.curve_to(w - 6, h * 0.5, w - 2, h * 0.7, w - 8, h - 10)
    c.line_to(8, h - 14)
    c.curve_to(2, h * 0.7, 4, h * 0.5, 10, 18)
    c.close_path()
    paint(c, "#46c2b4", lw=3)
    core.clip_pattern(c, lambda: rrect(c, 0, 18, w, h, 4), "hstripes", (0, h * 0.7, w, 20), "#ffffff", 14)
    return to_pil(s)


img("Bathroom_washbasian_nepkin_stand.png", 70, 110, "sprite", "towel rail with a teal striped hand towel",
    "beside the basin at (652, 355)", napkin_stand)


def cabinet(w, h):
    s, c = surface(w, h)
    col = "#a6ead7"
    rrect(c, 4, 4, w - 8, h - 8, 12)
    paint(c, col, lw=4)
    for k in range(2):
        rrect(c, 16, 16 + k * (h - 24) / 2, w - 32, (h - 24) / 2 - 10, 8)
        paint(c, lighter(col, 0.3), lw=3)
        circle(c, w / 2, 16 + k * (h - 24) / 2 + (h - 24) / 4, 6)
        paint(c, "#f6c94a", lw=2)
    # a plant and a bottle on top
    return to_pil(s)


img("Bathroom_kabort.png", 150, 230, "sprite", "mint green bathroom cabinet with two doors",
    "on the wall at (772, 431), between the basin and the bathtub", cabinet)


def room_tub(w, h):
    s, c = surface(w, h)
    fixtures.bathtub(c, 4, 4, w - 8, h - 8, shape="classic")
    return to_pil(s)


img("Bathroom_bath_tub.png", 290, 180, "target", "white claw-foot bathtub with golden feet", FIXTURE, room_tub)


def tub_kit(w, h):
    s, c = surface(w, h)
    rrect(c, w / 2 - 8, 20, 16, h - 30, 6)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=2.5)
    c.move_to(w / 2, 26)
    c.curve_to(w / 2, 4, w / 2 - 40, 4, w / 2 - 40, 30)
    source(c, "#c8d3dc")
    c.set_line_width(12)
    c.stroke()
    for dx, col in ((-30, "#ef8a8a"), (30, "#8ac6ef")):
        circle(c, w / 2 + dx, h - 28, 12)
        paint(c, col, lw=2.5)
    # a rubber duck on the rim
    ellipse(c, w - 22, h - 18, 16, 10)
    paint(c, "#ffd45a", outline="#d89a1e", lw=2)
    circle(c, w - 16, h - 32, 8)
    paint(c, "#ffd45a", outline="#d89a1e", lw=2)
    return to_pil(s)


img("Bathroom_bath_tub_kit.png", 110, 90, "sprite", "bathtub tap with red and blue knobs and a rubber duck",
    "on the tub's right rim at (938, 258)", tub_kit)
img("Bathroom_bath_tub_dust.png", 230, 90, "dirt", "brown grime along the bathtub",
    "shown on the tub until its close-up is cleaned",
    lambda w, h: dirt(w, h, "tubdust", col="#9b8c7a", speck="#6e5f50"))


def room_toilet(w, h):
    s, c = surface(w, h)
    fixtures.toilet(c, 6, 4, w - 12, h - 8)
    return to_pil(s)


img("Bathroom_cammot.png", 170, 240, "target", "white toilet with a light blue seat", FIXTURE, room_toilet)
img("Bathroom_cammot_dust.png", 110, 90, "dirt", "brown stains on the toilet",
    "shown on the toilet until its close-up is cleaned",
    lambda w, h: dirt(w, h, "toiletdust", col="#9b8060", speck="#6e5540"))
img("Bathroom_cammot_water_dust.png", 80, 50, "dirt", "little yellowish puddle at the toilet's foot",
    "shown until the toilet's close-up is cleaned",
    lambda w, h: puddle(w, h, "toiletwater", col="#d8d27a", alpha_=0.6))


def carpet_room(w, h):
    s, c = surface(w, h)
    fixtures.mat(c, 0, 0, w, h, col="#9fd3ff", pattern="waves", pat_col="#ffffff", shape="rect")
    return to_pil(s)


img("Bathroom_galicho.png", 260, 100, "sprite", "light blue bath mat with white waves",
    "lies in the middle of the floor at (547, 115); shrinks away when vacuumed", carpet_room)
img("Bathroom_galicho_dust.png", 220, 80, "dirt", "sand and hair on the bath mat", DIRT,
    lambda w, h: dirt(w, h, "matdust", col="#a89070", speck="#6e5a40", density=1.3))
img("Bathroom_water_dust1.png", 140, 60, "dirt", "water puddle on the floor", DIRT,
    lambda w, h: puddle(w, h, "bathpuddle1"))
img("Bathroom_water_dust2.png", 130, 60, "dirt", "water puddle near the bathtub", DIRT,
    lambda w, h: puddle(w, h, "bathpuddle2"))


def dustbin(front):
    """Pedal bin. The back image has the dark opening; the front image (same
    size and place) is drawn over the falling rubbish."""
    def make(w, h):
        s, c = surface(w, h)
        col = "#3fb15a"
        top = 40
        if not front:
            # lid tilted open behind
            c.save()
            c.translate(w * 0.2, top)
            c.rotate(-0.45)
            ellipse(c, w * 0.3, -2, w * 0.42, 12)
            paint(c, darker(col, 0.1), lw=3)
            c.restore()
            ellipse(c, w / 2, top, w / 2 - 6, 16)
            paint(c, "#2d4a3a", outline=darker(col), lw=4)
            ellipse(c, w / 2, top + 3, w / 2 - 16, 10)
            paint(c, "#1d3026", outline=None)
        else:
            c.move_to(6, top)
            c.curve_to(6, top + 22, w - 6, top + 22, w - 6, top)
            c.line_to(w - 16, h - 14)
            c.curve_to(w - 16, h - 4, 16, h - 4, 16, h - 14)
            c.close_path()
            paint(c, vgrad(top, h, lighter(col, 0.15), col), outline=darker(col), lw=4)
            for k in range(3):
                x = w * (0.32 + k * 0.18)
                c.move_to(x, top + 30)
                c.line_to(x - (k - 1) * 4, h - 26)
            source(c, darker(col, 0.15))
            c.set_line_width(4)
            c.stroke()
            # recycling arrows as a friendly symbol
            core.round_star(c, w / 2, top + 55, 14, 7, n=3)
            paint(c, "#ffffff", outline=darker(col, 0.3), lw=2)
            rrect(c, w * 0.6, h - 12, 30, 10, 4)
            paint(c, "#8e99a6", lw=2)
        return to_pil(s)
    return make


img("Bathroom_dustbin.png", 120, 150, "sprite", "green pedal bin, back part with its dark open mouth",
    "x 296-416, y 137-287: its opening is round the hidden drop target at (374, 240)", dustbin(False))
img("Bathroom_dustbin_upper.png", 120, 150, "sprite", "the green bin's front, drawn over the rubbish falling in",
    "same size and place as the bin so the two line up", dustbin(True))


def rubbish(kind):
    def make(w, h):
        s, c = surface(w, h)
        r = rng("kachro", kind)
        if kind == 1:      # crumpled paper
            pts = core.blob_pts(w / 2, h / 2, w * 0.44, h * 0.42, r, n=11, jitter=0.2)
            polygon(c, pts)
            paint(c, "#fdfbf2", outline="#a9a28f", lw=3)
            for _ in range(6):
                a, b = r.choice(pts), r.choice(pts)
                c.move_to(*a)
                c.line_to((a[0] + b[0]) / 2 + r.uniform(-6, 6), (a[1] + b[1]) / 2 + r.uniform(-6, 6))
            source(c, "#c9c2ad")
            c.set_line_width(2)
            c.stroke()
        elif kind == 2:    # banana peel
            for a in (-0.9, 0.0, 0.9):
                c.save()
                c.translate(w / 2, h * 0.62)
                c.rotate(a)
                ellipse(c, 0, -h * 0.24, w * 0.13, h * 0.3)
                c.restore()
                paint(c, "#ffd84a", outline="#c99a1e", lw=3)
            ellipse(c, w / 2, h * 0.66, w * 0.16, h * 0.14)
            paint(c, "#fff3b0", outline="#c99a1e", lw=3)
            rrect(c, w / 2 - 4, h * 0.72, 8, h * 0.2, 3)
            paint(c, "#8a6a3a", lw=2)
        elif kind == 3:    # empty shampoo bottle lying
            rrect(c, 8, h * 0.28, w - 30, h * 0.48, 14)
            paint(c, "#f58fb6", lw=3)
            rrect(c, w - 26, h * 0.4, 18, h * 0.24, 4)
            paint(c, "#ffffff", outline="#b9b0c6", lw=2.5)
            rrect(c, 20, h * 0.38, w * 0.4, h * 0.28, 6)
            paint(c, "#ffffff", outline=None)
            core.heart(c, 20 + w * 0.2, h * 0.52, 7)
            paint(c, "#f58fb6", outline=None)
        else:              # used tissue
            pts = core.blob_pts(w / 2, h / 2, w * 0.44, h * 0.38, r, n=9, jitter=0.25)
            smooth(c, pts, tension=0.6)
            paint(c, "#f1f6ff", outline="#a9b5c9", lw=3)
            for _ in range(3):
                x, y = r.uniform(0.25, 0.75) * w, r.uniform(0.3, 0.7) * h
                c.move_to(x - 8, y)
                c.curve_to(x - 2, y - 6, x + 2, y + 6, x + 8, y)
            source(c, "#b9c4d6")
            c.set_line_width(2)
            c.stroke()
        return to_pil(s)
    return make


RUB = ("dragged into the bin: none under 76 across, so that at the bottom of its 0.8 pulse it is still a "
       "small child's fingertip (60); it only drops when it really reaches the bin's mouth")
img("Bathroom_kachro1.png", 80, 76, "draggable", "crumpled paper ball", RUB, rubbish(1))
img("Bathroom_kachro2.png", 84, 78, "draggable", "yellow banana peel", RUB, rubbish(2))
img("Bathroom_kachro3.png", 96, 76, "draggable", "empty pink shampoo bottle lying on its side", RUB, rubbish(3))
img("Bathroom_kachro4.png", 80, 76, "draggable", "used paper tissue (two of them lie on the floor)", RUB, rubbish(4))

img("Bathroom_spider_dust1.png", 180, 150, "dirt", "cobweb with a little spider high on the left wall", DIRT,
    lambda w, h: cobweb(w, h, "bweb1"))
img("Bathroom_spider_dust2.png", 180, 150, "dirt", "cobweb high on the right wall", DIRT,
    lambda w, h: cobweb(w, h, "bweb2", spider=False))
img("Bathroom_wall_dust1.png", 150, 130, "dirt", "green-grey mould patch on the left wall", DIRT,
    lambda w, h: dirt(w, h, "bwall1", col="#7f9a78", speck="#52664c"))
img("Bathroom_wall_dust2.png", 150, 130, "dirt", "brown splash marks on the right wall", DIRT,
    lambda w, h: stain(w, h, "bwall2", col="#a88a66", alpha_=0.6, n=4))


def side_panel(w, h):
    s, c = surface(w, h)
    rrect(c, 10, 10, w - 14, h - 14, 34)
    source(c, (0.15, 0.1, 0.3, 0.25))
    c.fill()
    rrect(c, 4, 4, w - 14, h - 14, 34)
    paint(c, "#5aa8f0", outline="#2f6fb4", lw=5)
    rrect(c, 18, 18, w - 42, h - 42, 24)
    paint(c, vgrad(18, h - 24, "#bfe3ff", "#94ccf6"), outline=None)
    core.clip_pattern(c, lambda: rrect(c, 18, 18, w - 42, h - 42, 24), "dots", (18, 18, w - 42, h - 42),
                      (1, 1, 1, 0.35), 30)
    return to_pil(s)


img("Bathroom_sidepanel.png", 170, 600, "panel", "blue tool tray at the right edge (also used in the kitchen)",
    "slides to (933, 383): x 848-1018, y 83-683, tall enough for the longest tool", side_panel)


def web_brush(w, h):
    s, c = surface(w, h)
    cx = w / 2
    # long handle, the brush head at the top (the hidden tip sits 170 above the middle)
    rrect(c, cx - 7, 90, 14, h - 100, 6)
    paint(c, "#a86b3c", lw=3)
    rrect(c, cx - 12, h - 40, 24, 32, 8)
    paint(c, "#ef5f5a", lw=3)
    r = rng("webbrush")
    for k in range(15):
        a = -math.pi / 2 + (k - 7) * 0.2
        L = r.uniform(46, 62)
        c.move_to(cx, 92)
        c.line_to(cx + math.cos(a) * L * 1.0, 92 + math.sin(a) * L * 1.15)
    source(c, "#ffd45a")
    c.set_line_width(6)
    c.stroke()
    for k in range(15):
        a = -math.pi / 2 + (k - 7) * 0.2
        c.move_to(cx, 92)
        c.line_to(cx + math.cos(a) * 30, 92 + math.sin(a) * 36)
    source(c, "#f6b93a")
    c.set_line_width(4)
    c.stroke()
    rrect(c, cx - 16, 84, 32, 18, 6)
    paint(c, "#8d7be0", lw=3)
    return to_pil(s)


img("Bathroom_spider_dust_tool.png", 110, 400, "tool", "long-handled yellow cobweb brush, head at the top",
    "held in the middle of its long handle; its brush head is drawn where the hidden tip sits "
    "(170 above the middle), so the child can reach the cobwebs high on the walls", web_brush)


def mop(w, h, head_col="#ffffff", stick="#5aa8f0", head_at=None):
    """A mop held at the middle of its stick, the head at the bottom."""
    s, c = surface(w, h)
    cx = w / 2
    hy = head_at if head_at is not None else h - 50
    rrect(c, cx - 7, 10, 14, hy - 10, 6)
    paint(c, stick, lw=3)
    rrect(c, cx - 11, 8, 22, 26, 8)
    paint(c, "#ef5f5a", lw=3)
    rrect(c, cx - 34, hy - 14, 68, 20, 6)
    paint(c, "#8e99a6", lw=3)
    for k in range(9):
        x = cx - 32 + k * 8
        c.move_to(x, hy)
        c.curve_to(x - 3, hy + 20, x + 4, hy + 30, x + (k - 4) * 2.5, h - 8)
    source(c, darker(head_col, 0.2) if head_col != "#ffffff" else "#b7c5db")
    c.set_line_width(8)
    c.stroke()
    for k in range(9):
        x = cx - 32 + k * 8
        c.move_to(x, hy)
        c.curve_to(x - 3, hy + 20, x + 4, hy + 30, x + (k - 4) * 2.5, h - 8)
    source(c, head_col)
    c.set_line_width(5)
    c.stroke()
    return to_pil(s)


img("Bathroom_water_cleaner.png", 120, 370, "tool", "mop with a blue stick and a white string head",
    "held at the middle of its stick; the mop head is at the bottom, where the hidden tip sits (150 below "
    "the middle)", lambda w, h: mop(w, h, head_at=h / 2 + 130))


def sponge(w, h, col="#ffd45a", top="#3fb15a"):
    s, c = surface(w, h)
    rrect(c, 6, h * 0.3, w - 12, h * 0.62, 16)
    paint(c, col, lw=3.5)
    r = rng("sponge", col)
    for _ in range(10):
        circle(c, r.uniform(18, w - 18), r.uniform(h * 0.45, h * 0.85), r.uniform(2.5, 5))
        source(c, darker(col, 0.2))
        c.fill()
    rrect(c, 6, 8, w - 12, h * 0.3, 12)
    paint(c, top, lw=3.5)
    return to_pil(s)


img("Bathroom_bath_area_cleaner.png", 120, 90, "tool", "yellow and green scrubbing sponge",
    "rubs with its own box: 120x90, a bit larger than a palm, for the big shower-area grime", sponge)


def squeegee(w, h):
    s, c = surface(w, h)
    cx = w / 2
    # head at the top left (hidden tip 10 left of and 120 above the middle)
    hx, hy = cx - 10, h / 2 - 120
    rrect(c, cx - 6, hy + 10, 12, h - hy - 20, 5)
    paint(c, "#f39a3c", lw=3)
    rrect(c, cx - 10, h - 44, 20, 36, 8)
    paint(c, "#46c2b4", lw=3)
    rrect(c, hx - 48, hy - 18, 96, 26, 8)
    paint(c, "#46c2b4", lw=3)
    rrect(c, hx - 52, hy - 26, 104, 12, 5)
    paint(c, "#4a4456", lw=2)
    return to_pil(s)


img("Bathroom_wall_cleaner.png", 120, 300, "tool", "long wall squeegee, teal head at the top",
    "held at the middle of its handle; the wiper head is where the hidden tip sits (120 above the middle) "
    "so it reaches the wall patches", squeegee)

POINT = "hint hand; not touchable"
img("Bathroom_hand_pointer.png", 70, 90, "hint", "white glove pointing up: shows the next tool and dirt", POINT,
    lambda w, h: hand(w, h, "up"))
img("bathroom_hand_pointer_ariso.png", 100, 70, "hint", "white glove pointing left at the mirror", POINT,
    lambda w, h: hand(w, h, "left", cuff="#f6c94a"))
img("bathroom_hand_pointer_toilate.png", 100, 70, "hint", "white glove pointing left at the toilet", POINT,
    lambda w, h: hand(w, h, "left", cuff="#9fd3ff"))
img("bathroom_hand_pointer_washbasian.png", 100, 70, "hint", "white glove pointing left at the washbasin", POINT,
    lambda w, h: hand(w, h, "left", cuff="#46c2b4"))
img("bathroom_hand_pointer_bath_tub.png", 70, 90, "hint", "white glove pointing down at the bathtub", POINT,
    lambda w, h: hand(w, h, "down", cuff="#f58fb6"))

# =================================================================== views
group("bathroom close-ups")


def view_bg(kind):
    def make(w, h):
        s, c = surface(w, h)
        cols = {"mirror": ("#e6f4fb", "#c6e3f2"), "basin": ("#fff1e6", "#f5d8c2"),
                "tub": ("#e9f7ef", "#c7e8d4"), "toilet": ("#f1ecff", "#d9cff7")}[kind]
        tiles(c, w, h, 0, h, cols[0], cols[1], 96)
        r = rng("viewbg", kind)
        for _ in range(6):
            x, y = r.randrange(0, w // 96) * 96, r.randrange(0, h // 96) * 96
            rrect(c, x + 10, y + 10, 76, 76, 8)
            paint(c, (1, 1, 1, 0.0), outline=(1, 1, 1, 0.9), lw=3)
            scenery.flower(c, x + 48, y + 48, 10, ("#ffb3cc", "#a6ead7", "#ffe27a")[_ % 3])
        # the panel side is darker so the tools stand out
        return to_pil(s).convert("RGB")
    return make


img("Bathroom_ariso_view_bg.jpg", 1024, 768, "background", "close-up wall behind the mirror: big light blue tiles with flowers",
    "background 1024x768 of the mirror close-up", view_bg("mirror"))
img("Bathroom_washbasian_view_bg.jpg", 1024, 768, "background", "close-up wall behind the basin: big peach tiles with flowers",
    "background 1024x768 of the washbasin close-up", view_bg("basin"))
img("Bathroom_bathtub_view_bg.jpg", 1024, 768, "background", "close-up wall behind the tub: big mint tiles with flowers",
    "background 1024x768 of the bathtub close-up", view_bg("tub"))
img("Bathroom_cammot_view_cammot_bg.jpg", 1024, 768, "background", "close-up wall behind the toilet: big lilac tiles with flowers",
    "background 1024x768 of the toilet close-up", view_bg("toilet"))


def view_mirror(w, h):
    s, c = surface(w, h)
    fixtures.mirror(c, 0, 0, w, h, frame="#f6c94a", shape="arch")
    return to_pil(s)


img("Bathroom_ariso_view_ariso.png", 480, 580, "sprite", "the arched golden mirror, large", "fills the close-up left of the tool panel (x 272-752)", view_mirror)


def mirror_grime(w, h):
    im = dirt(w, h, "mirrorviewdust1", col="#8e99a6", speck="#6d7784", density=1.4, soft=4)
    s, c = surface(w, h)
    r = rng("fingerprints")
    for _ in range(6):
        x, y = r.uniform(0.2, 0.8) * w, r.uniform(0.25, 0.8) * h
        for k in range(4):
            ellipse(c, x, y, 16 - k * 3.5, 20 - k * 4.5)
            source(c, (0.45, 0.5, 0.58, 0.35))
            c.set_line_width(2)
            c.stroke()
    im.alpha_composite(to_pil(s))
    return im


img("Bathroom_ariso_view_dust1.png", 420, 500, "dirt", "grey cloudy grime and fingerprints over the whole mirror glass",
    "covers the glass, so the towel can rub anywhere on the mirror", mirror_grime)
img("Bathroom_ariso_view_dust2.png", 300, 300, "dirt", "white toothpaste splashes on the mirror",
    "cleared together with the grime", lambda w, h: stain(w, h, "mirrorview2", col="#b7d3dc", alpha_=0.8, n=6))


def view_panel(w, h):
    s, c = surface(w, h)
    rrect(c, 10, 10, w - 14, h - 14, 30)
    source(c, (0.15, 0.1, 0.3, 0.25))
    c.fill()
    rrect(c, 4, 4, w - 14, h - 14, 30)
    paint(c, "#f39a3c", outline="#b8641d", lw=5)
    rrect(c, 18, 18, w - 42, h - 42, 20)
    paint(c, vgrad(18, h - 24, "#ffe3bd", "#ffd09a"), outline=None)
    return to_pil(s)


img("Bathroom_ariso_view_panel.png", 150, 520, "panel", "orange tool tray at the right of every bathroom close-up",
    "at (950, 384), x 875-1025; stretched 1.2x in height in three views so it spans the tools at y 250-505",
    view_panel)


def folded_towel(w, h):
    s, c = surface(w, h)
    for k, col in enumerate(("#f58fb6", "#ff9cc6")):
        rrect(c, 8, 10 + k * 34, w - 16, 44, 12)
        paint(c, col, lw=3)
        core.clip_pattern(c, lambda k=k: rrect(c, 8, 10 + k * 34, w - 16, 44, 12), "hstripes",
                          (8, 30 + k * 34, w - 16, 12), "#ffffff", 10)
    return to_pil(s)


img("Bathroom_ariso_view_panel_towel.png", 120, 100, "tool", "folded pink towel lying on the tray",
    "touched to pick the towel: 120x100 fills the tray's width", folded_towel)


def towel_in_hand(w, h):
    s, c = surface(w, h)
    r = rng("towelhand")
    pts = core.blob_pts(w / 2, h / 2, w * 0.45, h * 0.4, r, n=10, jitter=0.15)
    smooth(c, pts)
    paint(c, "#f58fb6", lw=4)
    core.clip_pattern(c, lambda: smooth(c, pts), "hstripes", (0, h * 0.3, w, h * 0.3), "#ffffff", 16)
    for k in range(3):
        c.move_to(w * (0.2 + k * 0.25), h * 0.2)
        c.curve_to(w * (0.3 + k * 0.2), h * 0.5, w * (0.15 + k * 0.25), h * 0.6, w * (0.25 + k * 0.25), h * 0.85)
    source(c, darker("#f58fb6", 0.2))
    c.set_line_width(3)
    c.stroke()
    return to_pil(s)


img("Bathroom_ariso_view_use_towel.png", 150, 120, "tool", "the pink towel bunched up in the hand",
    "rubs with its own box: a palm-sized 150x120 wipe over the large mirror", towel_in_hand)

# ---- washbasin view


def view_basin(w, h):
    s, c = surface(w, h)
    # counter top
    rrect(c, 6, h * 0.1, w - 12, h * 0.86, 40)
    paint(c, "#ffffff", outline=fixtures.P_OUT, lw=5)
    # bowl (centred on design x ~450, y ~440 -> local)
    bx, by = 450 - 232, 604 - 440
    ellipse(c, bx, by, 222, 150)
    paint(c, "#eef6fd", outline=fixtures.P_OUT, lw=5)
    ellipse(c, bx, by + 10, 190, 122)
    paint(c, vgrad(by - 112, by + 132, "#d7e9f7", "#f4f9ff"), outline=None)
    circle(c, bx, by + 70, 14)
    paint(c, "#b7c5db", outline="#8e99a6", lw=3)
    # tap on the right
    tx = 690 - 232
    rrect(c, tx - 14, 40, 28, 120, 10)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    c.move_to(tx, 56)
    c.curve_to(tx, 20, tx - 80, 20, tx - 80, 70)
    source(c, "#c8d3dc")
    c.set_line_width(22)
    c.stroke()
    for dx, col in ((-36, "#ef8a8a"), (36, "#8ac6ef")):
        circle(c, tx + dx, 150, 18)
        paint(c, col, lw=3)
    # a soap dish
    ellipse(c, tx, h * 0.8, 44, 16)
    paint(c, "#a6ead7", lw=3)
    return to_pil(s)


img("Bathroom_washbasian_view_washbasian.png", 560, 440, "sprite", "the washbasin from above: a big round bowl, a chrome tap, a soap dish",
    "x 232-792, y 164-604: the bowl is round the two stains at (449, 491) and (445, 391)", view_basin)
img("Bathroom_washbasian_view_dust1.png", 150, 110, "dirt", "brown soap scum stain high in the bowl", "cleared by the shower step",
    lambda w, h: dirt(w, h, "basinview1", col="#a08a6a", speck="#6e5a40"))
img("Bathroom_washbasian_view_dust2.png", 150, 110, "dirt", "toothpaste and hair stain low in the bowl", "cleared by the shower step",
    lambda w, h: stain(w, h, "basinview2", col="#9cb6a0", alpha_=0.65, n=3))
LIQ = "appears where the soap bottle is poured: the size of the stain it covers"
img("Bathroom_washbasian_view_liquid1.png", 140, 100, "liquid", "pink liquid soap poured on the upper stain", LIQ,
    lambda w, h: liquid(w, h, "basinliq1"))
img("Bathroom_washbasian_view_liquid2.png", 140, 100, "liquid", "pink liquid soap poured on the lower stain", LIQ,
    lambda w, h: liquid(w, h, "basinliq2"))
FOAM = ("foam that is scrubbed up and rinsed away: covers the stains, big enough to hit, translucent bubbles so "
        "its fading reads")
img("Bathroom_washbasian_view_bubble.png", 380, 280, "foam", "white soap foam filling the bowl", FOAM,
    lambda w, h: foam(w, h, "basinfoam"))


def soap_bottle(w, h, col="#f58fb6", label="heart"):
    """Pump bottle. Drawn upright; the game turns it 90 degrees clockwise
    when picked, so its nozzle then points right, where the hidden tip is."""
    s, c = surface(w, h)
    cx = w / 2
    rrect(c, cx - 6, 6, 12, 24, 4)
    paint(c, "#ffffff", outline="#9aa8c4", lw=2.5)
    rrect(c, cx - 4, 8, 30, 10, 4)
    paint(c, "#ffffff", outline="#9aa8c4", lw=2.5)
    rrect(c, cx - 12, 28, 24, 14, 4)
    paint(c, "#ffffff", outline="#9aa8c4", lw=2.5)
    rrect(c, 8, 40, w - 16, h - 46, 16)
    paint(c, vgrad(40, h, lighter(col, 0.2), col), lw=3.5)
    rrect(c, 16, 62, w - 32, h * 0.4, 8)
    paint(c, "#ffffff", outline=None)
    if label == "heart":
        core.heart(c, cx, 62 + h * 0.2, 12)
    else:
        core.round_star(c, cx, 62 + h * 0.2, 14, 6)
    paint(c, col, outline=None)
    shine(c, 20, 60, 4, 14, a=0.6, angle=0)
    return to_pil(s)


img("Bathroom_washbasian_view_tool1.png", 90, 130, "tool", "pink liquid-soap pump bottle",
    "picked from the tray (90x130); turned on its side when held so the nozzle points at the hidden tip 50 to the right",
    soap_bottle)
img("Bathroom_washbasian_view_tool2.png", 110, 90, "tool", "blue and yellow scrubbing sponge",
    "rubs with its own box, palm-sized, over the foam", lambda w, h: sponge(w, h, "#7ab8f0", "#ffd45a"))


def hand_shower(w, h):
    """Hand shower: head at the upper left (the water comes out there), handle
    down to the right."""
    s, c = surface(w, h)
    hx, hy = w / 2 - 20, h / 2 - 30     # where the spray starts
    c.move_to(hx + 10, hy + 10)
    c.line_to(w - 18, h - 14)
    source(c, "#c8d3dc")
    c.set_line_width(18)
    c.stroke()
    c.move_to(hx + 10, hy + 10)
    c.line_to(w - 18, h - 14)
    source(c, "#7d8b99")
    c.set_line_width(2)
    c.stroke()
    c.save()
    c.translate(hx, hy)
    c.rotate(-0.75)
    ellipse(c, 0, 0, 34, 22)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    ellipse(c, 0, 6, 28, 12)
    paint(c, "#e6edf2", outline="#9aa8b5", lw=2)
    for k in range(5):
        circle(c, -16 + k * 8, 6, 2.2)
        source(c, "#5aa8f0")
        c.fill()
    c.restore()
    return to_pil(s)


img("Bathroom_washbasian_view_tool3.png", 110, 120, "tool", "chrome hand shower, head at the upper left",
    "held at its middle; its head is where the hidden tip and the water spray sit (20-40 left, 30 up)", hand_shower)

# ---- bathtub view


def view_tub(w, h):
    s, c = surface(w, h)
    fixtures.bathtub(c, 4, 80, w - 8, h - 84, shape="classic")
    # inside of the tub seen from above the rim
    ellipse(c, w / 2 + 3, 196, 290, 62)
    paint(c, vgrad(134, 258, "#d7e9f7", "#f4f9ff"), outline=fixtures.P_OUT, lw=4)
    circle(c, w / 2 + 170, 214, 10)
    paint(c, "#b7c5db", outline="#8e99a6", lw=2)
    return to_pil(s)


img("Bathroom_bathtub_view_tub.png", 700, 400, "sprite", "the claw-foot bathtub seen close, its white inside visible",
    "x 162-862, y 184-584: its inside is round the dirt at (515, 398) and (517, 365)", view_tub)
img("Bathroom_bathtub_view_dust1.png", 300, 70, "dirt", "brown ring of grime inside the tub", "washed away by the tap",
    lambda w, h: dirt(w, h, "tubview1", col="#9b8c7a", speck="#6e5f50", density=1.2))
img("Bathroom_bathtub_view_dust2.png", 260, 60, "dirt", "green-grey stains inside the tub", "washed away by the tap",
    lambda w, h: stain(w, h, "tubview2", col="#8c9a7a", alpha_=0.6, n=3))
img("Bathroom_bathtub_view_liquid1.png", 420, 150, "liquid", "pink bath soap spread inside the tub",
    "filled in by the soap bottle: covers the tub's inside so it is easy to hit",
    lambda w, h: liquid(w, h, "tubliq", alpha_=0.6))


def tub_water(w, h):
    s, c = surface(w, h)
    ellipse(c, w / 2, h / 2, w / 2 - 6, h / 2 - 6)
    paint(c, (0.55, 0.82, 0.98, 0.6), outline=(0.35, 0.65, 0.9, 0.8), lw=4)
    for k in range(4):
        ellipse(c, w / 2 + (k - 1.5) * 90, h / 2 + (k % 2) * 14 - 7, 40, 8)
        source(c, (1, 1, 1, 0.5))
        c.set_line_width(3)
        c.stroke()
    return to_pil(s)


img("Bathroom_bathtub_view_water1.png", 540, 140, "sprite", "clear blue water filling the tub",
    "grows over the tub's inside when the tap runs", tub_water)


def water_stream(w, h):
    s, c = surface(w, h)
    c.move_to(w / 2 - 10, 0)
    c.curve_to(w / 2 - 14, h * 0.4, w / 2 - 8, h * 0.7, w / 2 - 16, h - 10)
    c.line_to(w / 2 + 16, h - 10)
    c.curve_to(w / 2 + 8, h * 0.7, w / 2 + 14, h * 0.4, w / 2 + 10, 0)
    c.close_path()
    paint(c, (0.6, 0.85, 1.0, 0.75), outline=(0.35, 0.65, 0.9, 0.8), lw=2.5)
    c.move_to(w / 2 - 3, 10)
    c.line_to(w / 2 - 5, h - 30)
    source(c, (1, 1, 1, 0.8))
    c.set_line_width(3)
    c.stroke()
    for dx in (-18, 0, 18):
        circle(c, w / 2 + dx, h - 10, 6)
        source(c, (0.6, 0.85, 1.0, 0.8))
        c.fill()
    return to_pil(s)


img("Bathroom_bathtub_view_wateranim.png", 60, 200, "sprite", "stream of water running from the tap",
    "hangs from its top centre at the tap's spout (589, 474) down into the tub", water_stream)


def tub_tap(w, h):
    s, c = surface(w, h)
    cx = w / 2
    rrect(c, cx - 14, h * 0.45, 28, h * 0.5, 8)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    c.move_to(cx, h * 0.5)
    c.curve_to(cx, 6, cx - 40, 6, cx - 36, h * 0.7)
    source(c, "#c8d3dc")
    c.set_line_width(18)
    c.stroke()
    c.move_to(cx, h * 0.5)
    c.curve_to(cx, 6, cx - 40, 6, cx - 36, h * 0.7)
    source(c, (1, 1, 1, 0.6))
    c.set_line_width(4)
    c.stroke()
    for dx, col in ((-38, "#ef8a8a"), (38, "#8ac6ef")):
        circle(c, cx + dx, h * 0.7, 14)
        paint(c, col, lw=3)
    return to_pil(s)


img("Bathroom_bathtub_view_water_Tap.png", 130, 100, "target", "big chrome bath tap with red and blue knobs",
    "touched to let the water run: 130x100, the whole tap is the target", tub_tap)
img("Bathroom_bathtub_view_bubble.png", 520, 220, "foam", "white foam heaped in the tub", FOAM,
    lambda w, h: foam(w, h, "tubfoam"))
img("Bathroom_bathtub_view_tool1.png", 90, 130, "tool", "green bath-soap pump bottle",
    "picked from the tray; turned on its side when held so its nozzle points at the hidden tip 50 to the right",
    lambda w, h: soap_bottle(w, h, "#3fb15a", "star"))
img("Bathroom_bathtub_view_tool2.png", 110, 90, "tool", "pink and purple scrubbing sponge",
    "rubs with its own box, palm-sized, over the foam", lambda w, h: sponge(w, h, "#ff9cc6", "#8d7be0"))

# ---- toilet view
# The toilet fills x 292..732, y 104..664. In its own picture (440x560): the
# raised lid and tank at the top, the seat ring below, the bowl water inside.


def view_toilet(w, h):
    s, c = surface(w, h)
    ox, oy = 292, 664          # design of the image's top-left corner: x = d - ox, y = oy - d

    def L(x, y):
        return x - ox, oy - y
    # tank behind
    tx0, ty0 = L(320, 640)
    rrect(c, tx0, ty0, 400, 200, 20)
    paint(c, "#ffffff", outline=fixtures.P_OUT, lw=5)
    rrect(c, tx0 - 10, ty0 - 8, 420, 30, 12)
    paint(c, "#f4f9ff", outline=fixtures.P_OUT, lw=4)
    # raised lid (its underside faces us)
    ellipse(c, *L(520, 520), 172, 84)
    paint(c, "#9fd3ff", outline="#5f95c4", lw=5)
    ellipse(c, *L(520, 515), 140, 60)
    paint(c, "#c9e8ff", outline=None)
    # base
    polygon(c, [L(430, 200), L(600, 200), L(630, 110), L(400, 110)])
    paint(c, "#ffffff", outline=fixtures.P_OUT, lw=5)
    # bowl and seat ring
    ellipse(c, *L(512, 330), 215, 150)
    paint(c, "#ffffff", outline=fixtures.P_OUT, lw=5)
    ellipse(c, *L(514, 332), 200, 138)
    paint(c, "#9fd3ff", outline="#5f95c4", lw=4)
    ellipse(c, *L(514, 312), 152, 100)
    paint(c, "#ffffff", outline="#5f95c4", lw=4)
    ellipse(c, *L(514, 296), 120, 70)
    paint(c, "#cfe8f8", outline="#b7c5db", lw=3)
    ellipse(c, *L(514, 286), 80, 42)
    paint(c, (0.6, 0.85, 1.0, 0.6), outline=None)
    shine(c, *L(420, 360), 18, 10, a=0.7)
    return to_pil(s)


img("Bathroom_cammot_view_cammot.png", 440, 560, "sprite", "the toilet seen close from above: tank, raised blue lid, seat ring and bowl",
    "x 292-732, y 104-664: the bowl (y 230-370) holds the bowl dirt, the lid (y 440-600) the seat dirt", view_toilet)
BOWL = "in the bowl, flushed away; sized to the bowl"
img("Bathroom_cammot_view_cammot_down_dust1.png", 130, 70, "dirt", "brown stain in the bowl", BOWL,
    lambda w, h: dirt(w, h, "bowl1", col="#9b8060", speck="#6e5540"))
img("Bathroom_cammot_view_cammot_down_dust2.png", 120, 56, "dirt", "yellowish ring low in the bowl", BOWL,
    lambda w, h: stain(w, h, "bowl2", col="#c9b45a", alpha_=0.55))
img("Bathroom_cammot_view_cammot_down_dust3.png", 110, 60, "dirt", "grey speckles high in the bowl", BOWL,
    lambda w, h: dirt(w, h, "bowl3", col="#8e877e", speck="#5b554e", density=0.8))


def swirl(frame):
    def make(w, h):
        s, c = surface(w, h)
        for k in range(3):
            a0 = frame * math.pi / 3 + k * 2 * math.pi / 3
            c.new_sub_path()
            c.save()
            c.translate(w / 2, h / 2)
            c.scale(1, h / w)
            c.arc(0, 0, w * (0.22 + k * 0.08), a0, a0 + 2.2)
            c.restore()
        source(c, (0.45, 0.75, 1.0, 0.85))
        c.set_line_width(9)
        c.stroke()
        ellipse(c, w / 2, h / 2, w * 0.46, h * 0.42)
        source(c, (0.6, 0.85, 1.0, 0.35))
        c.fill()
        for k in range(5):
            a = frame * 0.9 + k * 1.25
            circle(c, w / 2 + math.cos(a) * w * 0.36, h / 2 + math.sin(a) * h * 0.32, 6)
            source(c, (1, 1, 1, 0.85))
            c.fill()
        return to_pil(s)
    return make


img("Bathroom_cammot_view_cammot_down_water1.png", 220, 120, "animation-frame", "flush water swirling in the bowl, frame 1",
    "the same size as frame 2; the two alternate during the flush", swirl(0))
img("Bathroom_cammot_view_cammot_down_water2.png", 220, 120, "animation-frame", "flush water swirling in the bowl, frame 2",
    "the same size as frame 1", swirl(1))
img("Bathroom_cammot_view_cammot_down_liquid.png", 240, 130, "liquid", "blue toilet cleaner squirted into the bowl",
    "filled in by the cleaner bottle: covers the bowl so it is easy to hit",
    lambda w, h: liquid(w, h, "bowlliq", col="#6fc0ff", alpha_=0.6))
img("Bathroom_cammot_view_cammot_up_liquid.png", 260, 110, "liquid", "pink cleaning spray on the lid",
    "filled in by the spray and wiped off by the cloth: covers the seat dirt",
    lambda w, h: liquid(w, h, "lidliq", col="#ff9ccf", alpha_=0.6))
img("Bathroom_cammot_view_cammot_down_bubble.png", 260, 150, "foam", "white foam filling the bowl", FOAM,
    lambda w, h: foam(w, h, "bowlfoam"))


def flush_lever(w, h):
    s, c = surface(w, h)
    rrect(c, w - 30, h / 2 - 18, 26, 36, 8)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    rrect(c, 6, h / 2 - 10, w - 30, 20, 10)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    circle(c, 18, h / 2, 16)
    paint(c, "#ef5f5a", lw=3)
    shine(c, 14, h / 2 - 6, 5, 3, a=0.7)
    return to_pil(s)


img("Bathroom_cammot_view_cammot_flash.png", 120, 64, "target", "chrome flush lever with a red knob",
    "touched to flush: the lever drawn 120x56 in clear margins to 120x64 (tilted 30 degrees until pressed), "
    "a small child's fingertip (60) high even upright", flush_lever)
SEAT = "on the raised lid, wiped off with the cloth"
img("Bathroom_cammot_view_cammot_up_dust1.png", 150, 60, "dirt", "brown marks on the lid", SEAT,
    lambda w, h: dirt(w, h, "lid1", col="#9b8060", speck="#6e5540", density=0.8))
img("Bathroom_cammot_view_cammot_up_dust2.png", 220, 90, "dirt", "grey grime across the lid", SEAT,
    lambda w, h: dirt(w, h, "lid2", col="#8e877e", speck="#5b554e"))
img("Bathroom_cammot_view_cammot_up_dust3.png", 120, 60, "dirt", "yellow drips on the lid", SEAT,
    lambda w, h: stain(w, h, "lid3", col="#c9b45a", alpha_=0.55, n=3))


def cleaner_bottle(w, h):
    """Toilet cleaner with a bent neck; turned 90 degrees when held so the
    neck points right at the hidden tip."""
    s, c = surface(w, h)
    cx = w / 2
    rrect(c, 10, 44, w - 20, h - 50, 18)
    paint(c, vgrad(44, h, "#7ac6ff", "#3a8fe0"), lw=3.5)
    rrect(c, cx - 10, 24, 20, 26, 4)
    paint(c, "#ffffff", outline="#9aa8c4", lw=2.5)
    c.move_to(cx, 28)
    c.curve_to(cx, 6, cx + 20, 4, cx + 30, 10)
    source(c, "#ffffff")
    c.set_line_width(10)
    c.stroke()
    rrect(c, 18, 70, w - 36, h * 0.35, 8)
    paint(c, "#ffffff", outline=None)
    core.round_star(c, cx, 70 + h * 0.17, 13, 6)
    paint(c, "#3a8fe0", outline=None)
    return to_pil(s)


img("Bathroom_cammot_view_cammot_tool1.png", 90, 130, "tool", "blue toilet-cleaner bottle with a bent neck",
    "picked from the tray; turned on its side when held so the neck points at the hidden tip 50 to the right",
    cleaner_bottle)


def toilet_brush(w, h):
    """Toilet brush: handle to the upper right, brush head at the lower left
    (the hidden tip is 50 left of and 50 below the middle)."""
    s, c = surface(w, h)
    bx, by = w / 2 - 50, h / 2 + 50
    c.move_to(w - 14, 12)
    c.line_to(bx + 10, by - 10)
    source(c, "#f39a3c")
    c.set_line_width(12)
    c.stroke()
    circle(c, w - 14, 12, 9)
    paint(c, "#ef5f5a", lw=2.5)
    c.save()
    c.translate(bx, by)
    c.rotate(0.75)
    rrect(c, -14, -26, 28, 52, 12)
    paint(c, "#ffffff", outline="#9aa8c4", lw=3)
    for k in range(6):
        c.move_to(-14, -20 + k * 8)
        c.line_to(-24, -22 + k * 9)
        c.move_to(14, -20 + k * 8)
        c.line_to(24, -22 + k * 9)
    source(c, "#9aa8c4")
    c.set_line_width(3)
    c.stroke()
    c.restore()
    return to_pil(s)


img("Bathroom_cammot_view_cammot_tool2.png", 140, 160, "tool", "toilet brush with an orange handle, white brush head at the lower left",
    "held in the middle; the brush head is drawn where the hidden tip sits (50 left, 50 below)", toilet_brush)
img("Bathroom_cammot_view_cammot_tool3.png", 90, 130, "tool", "pink cleaning spray bottle for the lid",
    "picked from the tray; turned on its side when held so the nozzle points at the hidden tip 50 to the right",
    lambda w, h: soap_bottle(w, h, "#ff8ab6", "star"))
img("Bathroom_cammot_view_cammot_tool4.png", 120, 100, "tool", "green wiping cloth",
    "rubs with its own box: 120x100 over the lid", lambda w, h: folded_cloth(w, h))


def folded_cloth(w, h, col="#3fb15a"):
    s, c = surface(w, h)
    r = rng("greencloth")
    pts = core.blob_pts(w / 2, h / 2, w * 0.44, h * 0.38, r, n=8, jitter=0.12)
    smooth(c, pts, tension=0.4)
    paint(c, col, lw=4)
    core.clip_pattern(c, lambda: smooth(c, pts, tension=0.4), "checks", (0, 0, w, h), lighter(col, 0.3), 14)
    return to_pil(s)


# =================================================================== decoration
group("bathroom decoration")


def deco_bg(w, h):
    # drawn at full height and squeezed to 640: the game shows it stretched 1.2x
    s, c = surface(1024, 768)
    tiles(c, 1024, 768, 0, 560, "#fff1f6", "#f8d3e2", 64)
    for k in range(0, 1024, 64):
        rrect(c, k + 6, 150, 52, 52, 8)
        paint(c, ("#ffc2d6", "#ffe27a", "#a6ead7", "#c9b8f5")[(k // 64) % 4], outline=None)
    rrect(c, -10, 552, 1044, 16, 4)
    paint(c, "#ffffff", outline="#c9a3b7", lw=3)
    c.rectangle(0, 568, 1024, 200)
    source(c, "#fff9fb")
    c.fill()
    core.pattern(c, "checks", 0, 568, 1024, 200, "#f3c9d8", scale=50)
    scenery.window(c, 700, 200, 120, 150, frame="#ffffff", curtain="#ffb3cc", arch=True)
    im = to_pil(s).convert("RGB")
    return im.resize((w, h), Image.LANCZOS)


img("Bathroom_Decoration_Bg.jpg", 1024, 640, "background",
    "the clean bathroom: pink tiled walls with a coloured tile band, an arched window, pink chequered floor",
    "1024x640: the game stretches it 1.2x in height, so it fills the 768-high screen exactly "
    "(drawn squeezed so it looks right once stretched)", deco_bg)

D_LOOK = "five looks, each a different colour and pattern; swapped in place by its button"
SHOWERS = [("#bfe6ff", "#ff9cc6", "dots", "#ffffff", "pink dotted curtain on blue tiles"),
           ("#d8f5c8", "#5aa8f0", "waves", "#ffffff", "blue wavy curtain on green tiles"),
           ("#fff1c2", "#f39a3c", "stars", "#ffe27a", "orange starry curtain on yellow tiles"),
           ("#efe4ff", "#8d7be0", "hearts", "#ffffff", "purple curtain with hearts on lilac tiles"),
           ("#ffe0e0", "#3fb15a", "flowers", "#ffffff", "green flowery curtain on pink tiles")]
for k, (tile, cur, pat, pc, what) in enumerate(SHOWERS, 1):
    img("Bathroom_Decoration_shower%d.png" % k, 260, 420, "decoration", "shower corner, look %d: %s" % (k, what),
        "stands on the left at (262, 368): " + D_LOOK,
        (lambda a: lambda w, h: _draw(w, h, lambda c: fixtures.shower(c, 0, 0, w, h, tile=a[0], curtain=a[1],
                                                                      pattern=a[2], pat_col=a[3])))(
            (tile, cur, pat, pc)))


def _draw(w, h, fn):
    s, c = surface(w, h)
    fn(c)
    return to_pil(s)


COMMODES = [("#ffffff", "#9fd3ff", None, None, "white toilet with a blue seat"),
            ("#ffd0e0", "#ff8ab6", "hearts", "#ffffff", "pink toilet with hearts"),
            ("#d8f5c8", "#3fb15a", "dots", "#ffffff", "green dotted toilet"),
            ("#fff1c2", "#f39a3c", "stars", "#ffffff", "yellow toilet with stars"),
            ("#e6e0ff", "#8d7be0", "stripes", "#ffffff", "lilac striped toilet")]
for k, (body, seat, pat, pc, what) in enumerate(COMMODES, 1):
    img("Bathroom_Decoration_commot%d.png" % k, 170, 230, "decoration", "toilet, look %d: %s" % (k, what),
        "at the front left (142, 184): " + D_LOOK,
        (lambda a: lambda w, h: _draw(w, h, lambda c: fixtures.toilet(c, 6, 4, w - 12, h - 8, body=a[0], seat=a[1],
                                                                      pattern=a[2], pat_col=a[3])))(
            (body, seat, pat, pc)))

MATS = [("#9fd3ff", "waves", "#ffffff", "round", "blue mat with white waves"),
        ("#ffb3cc", "hearts", "#ffffff", "rect", "pink mat with hearts"),
        ("#ffe27a", "stars", "#f39a3c", "round", "yellow mat with orange stars"),
        ("#b8e887", "checks", "#ffffff", "rect", "green checked mat"),
        ("#c9b8f5", "dots", "#ffffff", "round", "lilac dotted mat")]
for k, (col, pat, pc, shape, what) in enumerate(MATS, 1):
    img("Bathroom_Decoration_carpet%d.png" % k, 300, 100, "decoration", "bath mat, look %d: %s" % (k, what),
        "on the floor in the middle (512, 125): " + D_LOOK,
        (lambda a: lambda w, h: _draw(w, h, lambda c: fixtures.mat(c, 0, 0, w, h, col=a[0], pattern=a[1],
                                                                   pat_col=a[2], shape=a[3])))((col, pat, pc, shape)))

MIRRORS = [("#f6c94a", "arch", None, "golden arched mirror"),
           ("#5aa8f0", "oval", "dots", "blue oval mirror with dots"),
           ("#ff8ab6", "round", "hearts", "pink round mirror with hearts"),
           ("#3fb15a", "rect", "stripes", "green square mirror with stripes"),
           ("#8d7be0", "oval", "stars", "purple oval mirror with stars")]
for k, (frame, shape, pat, what) in enumerate(MIRRORS, 1):
    img("Bathroom_Decoration_mirror%d.png" % k, 170, 200, "decoration", "mirror, look %d: %s" % (k, what),
        "on the wall above the basin (526, 427): " + D_LOOK,
        (lambda a: lambda w, h: _draw(w, h, lambda c: fixtures.mirror(c, 0, 0, w, h, frame=a[0], shape=a[1],
                                                                      pattern=a[2], pat_col="#ffffff")))(
            (frame, shape, pat)))

BASINS = [("#ffffff", None, None, "round", False, "white round basin"),
          ("#9fd3ff", "waves", "#ffffff", "round", True, "blue basin on a pedestal"),
          ("#ffd0e0", "hearts", "#ffffff", "square", False, "pink square basin with hearts"),
          ("#fff1c2", "dots", "#f39a3c", "round", True, "yellow dotted basin on a pedestal"),
          ("#d8f5c8", "stripes", "#ffffff", "square", False, "green striped square basin")]
for k, (body, pat, pc, shape, ped, what) in enumerate(BASINS, 1):
    img("Bathroom_Decoration_washbasian%d.png" % k, 190, 140, "decoration", "washbasin, look %d: %s" % (k, what),
        "under the mirror (533, 302): " + D_LOOK,
        (lambda a: lambda w, h: _draw(w, h, lambda c: fixtures.basin(c, 4, 8, w - 8, h - 12, body=a[0], pattern=a[1],
                                                                     pat_col=a[2], shape=a[3], pedestal=a[4])))(
            (body, pat, pc, shape, ped)))

TUBS = [("#ffffff", None, None, "#f6c94a", "classic", "white claw-foot tub"),
        ("#9fd3ff", "waves", "#ffffff", "#ffffff", "modern", "blue tub with waves"),
        ("#ffd0e0", "hearts", "#ffffff", "#ff8ab6", "classic", "pink tub with hearts"),
        ("#fff1c2", "stars", "#f39a3c", "#f39a3c", "modern", "yellow tub with stars"),
        ("#d8f5c8", "dots", "#ffffff", "#3fb15a", "classic", "green dotted tub")]
for k, (body, pat, pc, feet, shape, what) in enumerate(TUBS, 1):
    img("Bathroom_Decoration_bathtub%d.png" % k, 320, 200, "decoration", "bathtub, look %d: %s" % (k, what),
        "at the front right (848, 174): " + D_LOOK,
        (lambda a: lambda w, h: _draw(w, h, lambda c: fixtures.bathtub(c, 4, 4, w - 8, h - 8, body=a[0], pattern=a[1],
                                                                       pat_col=a[2], feet=a[3], shape=a[4])))(
            (body, pat, pc, feet, shape)))


def deco_icon(kind):
    def icon(c, cx, cy, r):
        c.save()
        c.translate(cx - r * 0.62, cy - r * 0.62)
        k = r * 1.24
        if kind == 1:
            fixtures.mat(c, 0, k * 0.3, k, k * 0.4, col="#ffffff", pattern=None, shape="rect")
        elif kind == 2:
            fixtures.mirror(c, k * 0.18, 0, k * 0.64, k, frame="#ffffff", shape="arch")
        elif kind == 3:
            c.move_to(k * 0.7, k)
            c.line_to(k * 0.7, k * 0.15)
            c.line_to(k * 0.4, k * 0.15)
            source(c, "#ffffff")
            c.set_line_width(k * 0.09)
            c.stroke()
            ellipse(c, k * 0.35, k * 0.2, k * 0.2, k * 0.07)
            paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2)
            for j in range(4):
                c.move_to(k * (0.22 + j * 0.08), k * 0.3)
                c.line_to(k * (0.18 + j * 0.09), k * 0.6)
            source(c, "#ffffff")
            c.set_line_width(3)
            c.stroke()
        elif kind == 4:
            fixtures.basin(c, 0, k * 0.15, k, k * 0.7, body="#ffffff")
        elif kind == 5:
            fixtures.bathtub(c, 0, k * 0.2, k, k * 0.65, body="#ffffff", feet="#ffffff")
        else:
            fixtures.toilet(c, k * 0.18, 0, k * 0.64, k, body="#ffffff", seat="#ffffff")
        c.restore()
    return icon


DB_COLS = {1: "#46c2b4", 2: "#f6b93a", 3: "#5aa8f0", 4: "#f06c8c", 5: "#8d7be0", 6: "#3fb15a"}
DB_WHAT = {1: "bath mat", 2: "mirror", 3: "shower", 4: "washbasin", 5: "bathtub", 6: "toilet"}
for k in range(1, 7):
    img("Bedroom_Decoration_Button%d.png" % k, 120, 120, "button",
        "round button with a white %s: changes the %s" % (DB_WHAT[k], DB_WHAT[k]),
        "shown at 0.8 (96 across) in a row 150 apart along the top: big targets with wide gaps",
        (lambda k: lambda w, h: round_button(w, DB_COLS[k], deco_icon(k)))(k))
