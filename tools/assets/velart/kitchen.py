"""Level 4, the kitchen: the room with its ten foam-and-dust spots, floor
patches and five tools, and the close-up of the leaking pipe under the sink."""
import math

from . import core, scenery
from .bathroom import sponge, mop, soap_bottle
from .bedroom import wipe_cloth
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, surface,
                   to_pil, darker, lighter, vgrad, hgrad, rng, dirt, puddle, foam, stain)
from .registry import group, img

group("kitchen")
H = 768
CAB = "#8ecbe8"      # cabinet blue
CAB_D = darker(CAB)
SPOT = ("one of the ten spots on the cupboards and walls: about 80 across, a little bigger than a "
        "fingertip and sized to its cupboard door; semi-transparent so that its fading shows")
FOAMR = "foam rubbed on over its spot: the same place, a little larger than the dust it covers"


def iy(y):
    return H - y


def cabinet(c, x0, y0, x1, y1, doors=2, col=CAB, knob="#f6c94a", drawers=0):
    """A cupboard between design corners (x0, y0) bottom-left and (x1, y1) top-right."""
    X, Y, W, Hh = x0, iy(y1), x1 - x0, y1 - y0
    rrect(c, X, Y, W, Hh, 10)
    paint(c, col, outline=darker(col), lw=4)
    if drawers:
        dh = (Hh - 12) / drawers
        for k in range(drawers):
            rrect(c, X + 8, Y + 6 + k * dh, W - 16, dh - 8, 8)
            paint(c, lighter(col, 0.22), outline=darker(col), lw=3)
            rrect(c, X + W / 2 - 16, Y + 6 + k * dh + dh / 2 - 8, 32, 8, 4)
            paint(c, knob, lw=2)
        return
    dw = (W - 12) / doors
    for k in range(doors):
        rrect(c, X + 6 + k * dw + 2, Y + 8, dw - 6, Hh - 16, 8)
        paint(c, lighter(col, 0.22), outline=darker(col), lw=3)
        kx = X + 6 + k * dw + (dw - 16 if k % 2 == 0 else 10)
        rrect(c, kx, Y + Hh / 2 - 14, 6, 28, 3)
        paint(c, knob, lw=2)


def kitchen_bg(w, h):
    s, c = surface(w, h)
    # wall with small tiles and a sunny yellow paint above
    c.rectangle(0, 0, w, iy(200))
    c.set_source(vgrad(0, iy(200), "#fff6d8", "#ffeeb8"))
    c.fill()
    c.rectangle(0, iy(520), w, iy(420) - iy(520))
    source(c, "#ffffff")
    c.fill()
    core.pattern(c, "grid", 0, iy(520), w, iy(420) - iy(520), "#d9e4ec", scale=26, lw=2)
    # a window with curtains between the right cupboards and the fridge
    scenery.window(c, 830, iy(690), 150, 130, frame="#ffffff", curtain="#ff9cc6")
    # upper cupboards: left pair, middle (over the sink) and right
    cabinet(c, 60, 520, 270, 650)
    cabinet(c, 400, 515, 560, 650)
    cabinet(c, 650, 515, 810, 650)
    # the counter
    rrect(c, 0, iy(442), w, 30, 6)
    paint(c, "#f39a3c", outline=darker("#f39a3c"), lw=4)
    # the sink set into the counter (its tap area opens the close-up at (465, 430))
    ellipse(c, 465, iy(432), 90, 14)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    ellipse(c, 465, iy(432), 74, 9)
    paint(c, "#8e99a6", outline=None)
    rrect(c, 458, iy(520), 14, 80, 6)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    c.move_to(465, iy(512))
    c.curve_to(465, iy(535), 505, iy(535), 505, iy(500))
    source(c, "#c8d3dc")
    c.set_line_width(12)
    c.stroke()
    # floor: it runs up to y 275 behind the puddles by the oven and the sink
    c.rectangle(0, iy(275), w, h - iy(275))
    source(c, "#f7efe4")
    c.fill()
    core.pattern(c, "checks", 0, iy(275), w, h - iy(275), "#f2c28f", scale=52)
    rrect(c, -6, iy(279), w + 12, 10, 3)
    paint(c, "#f39a3c", outline=darker("#f39a3c"), lw=2)
    # lower cupboards standing on it: the sink cupboard, the oven, the right cupboard
    cabinet(c, 385, 280, 560, 412)
    cabinet(c, 250, 280, 385, 412, doors=1, col="#a6ead7")
    rrect(c, 580, iy(412), 200, 132, 10)
    paint(c, "#f4f4f8", outline="#8e99a6", lw=4)
    rrect(c, 600, iy(372), 160, 82, 12)
    paint(c, "#3f4558", outline="#2a2e3c", lw=3)
    rrect(c, 614, iy(360), 132, 58, 8)
    paint(c, "#ffb86b", outline=None)
    for k in range(4):
        circle(c, 610 + k * 46, iy(396), 7)
        paint(c, "#3f4558", lw=2)
    cabinet(c, 780, 280, 1024, 412, doors=2, col="#a6ead7")
    # a chest of drawers in front on the left, down to y 210
    ellipse(c, 145, iy(212), 110, 8)
    source(c, (0.3, 0.2, 0.1, 0.2))
    c.fill()
    cabinet(c, 40, 214, 250, 412, drawers=3)
    # pots on the counter
    rrect(c, 150, iy(480), 60, 38, 10)
    paint(c, "#ef5f5a", lw=3)
    rrect(c, 140, iy(484), 80, 8, 4)
    paint(c, "#ef5f5a", lw=2)
    rrect(c, 690, iy(475), 36, 34, 8)
    paint(c, "#46c2b4", lw=3)
    return to_pil(s).convert("RGB")


img("Kitchen_Cleaning_Bg.jpg", 1024, 768, "background",
    "kitchen: blue cupboards on the wall, an orange counter with the sink at (465, 430), drawers, an oven, "
    "a window with pink curtains, a chequered floor",
    "background 1024x768; the cupboards are drawn where the ten spots lie", kitchen_bg)

# ------------------------------------------------------------------ floor patches
FLOOR = ("floor patch wiped with the mop's hidden tip: 120-150 across so the tip finds it, "
         "semi-transparent so that its fading shows")
img("Kitchen_floor_dust1.png", 150, 80, "dirt", "sticky brown juice stain on the floor",
    FLOOR.replace("mop's", "scrubber's"), lambda w, h: stain(w, h, "kfloor1", col="#b5773e", alpha_=0.65))
img("Kitchen_floor_dust2.png", 140, 80, "dirt", "dark muddy footprints stain on the floor",
    FLOOR.replace("mop's", "scrubber's"), lambda w, h: stain(w, h, "kfloor2", col="#8d6e4e", alpha_=0.62, n=4))
img("Kitchen_water_dust1.png", 130, 60, "dirt", "water puddle on the kitchen floor", FLOOR,
    lambda w, h: puddle(w, h, "kwater1"))
img("Kitchen_water_dust2.png", 120, 56, "dirt", "water puddle by the oven", FLOOR,
    lambda w, h: puddle(w, h, "kwater2"))
img("Kitchen_water_foan_dust1.png", 120, 60, "dirt", "soapy foam puddle on the floor", FLOOR,
    lambda w, h: _foam_puddle(w, h, "kfoam1"))
img("Kitchen_water_foan_dust2.png", 130, 60, "dirt", "soapy foam puddle near the front", FLOOR,
    lambda w, h: _foam_puddle(w, h, "kfoam2"))


def _foam_puddle(w, h, key):
    im = puddle(w, h, key, col="#a9dcf2", alpha_=0.55)
    f = foam(int(w * 0.8), int(h * 0.75), key, alpha_=0.85, coverage=0.6)
    im.alpha_composite(f, (int(w * 0.1), int(h * 0.1)))
    return im


# ------------------------------------------------------------------ the ten spots
SPOTS = [  # name, w, h, key, colour, what
    ("Kitchen_box_dust1.png", 90, 80, "grease", "#a0784a", "greasy brown splash on a cupboard door (also used on a second door)"),
    ("Kitchen_box_dust3.png", 70, 80, "sauce", "#c0573a", "red sauce splash on the sink cupboard's left door"),
    ("Kitchen_box_dust4.png", 70, 80, "jam", "#9a4a8a", "purple jam smear on the sink cupboard's right door"),
    ("Kitchen_wall_dust1.png", 100, 80, "soot", "#7d7468", "grey soot smudge on the wall"),
    ("Kitchen_wall_dust2.png", 110, 70, "oil", "#b8943a", "yellow oil splatter on the tiles"),
    ("Kitchen_up_side_box_dust1.png", 80, 80, "flour", "#9b8c7a", "dust on a left wall cupboard"),
    ("Kitchen_up_side_box_dust2.png", 80, 80, "coffee", "#7a5438", "coffee splash on a left wall cupboard"),
    ("Kitchen_down_side_box_dust1.png", 80, 70, "mud", "#8d6e4e", "mud smear on a drawer"),
    ("Kitchen_down_side_box_dust2.png", 80, 70, "choc", "#6e4a2e", "chocolate smear on a drawer"),
]
for name, w_, h_, key, col, what in SPOTS:
    img(name, w_, h_, "dirt", what, SPOT,
        (lambda key, col: lambda w, h: stain(w, h, "k" + key, col=col, alpha_=0.7, n=3)
         if key in ("sauce", "oil", "coffee") else dirt(w, h, "k" + key, col=col, speck=darker(col, 0.3)))(key, col))

BUBBLES = [("Kitchen_box_bubble1.png", 100, 90), ("Kitchen_box_bubble2.png", 100, 90),
           ("Kitchen_box_bubble3.png", 80, 90), ("Kitchen_box_bubble4.png", 80, 90),
           ("Kitchen_wall_bubble1.png", 110, 90), ("Kitchen_wall_bubble2.png", 120, 80),
           ("Kitchen_up_side_box_bubble1.png", 90, 90), ("Kitchen_up_side_box_bubble2.png", 90, 90),
           ("Kitchen_down_side_box_bubble1.png", 90, 80), ("Kitchen_down_side_box_bubble2.png", 90, 80)]
for name, w_, h_ in BUBBLES:
    img(name, w_, h_, "foam", "white soap foam over a spot", FOAMR,
        (lambda key: lambda w, h: foam(w, h, key, alpha_=0.9))(name))

# ------------------------------------------------------------------ tools


def foam_spray(w, h):
    """A foam spray can: rubs with its own box."""
    s, c = surface(w, h)
    rrect(c, 14, 40, w - 28, h - 46, 18)
    paint(c, vgrad(40, h, "#7ad6c8", "#2fa898"), lw=3.5)
    rrect(c, 24, 64, w - 48, h * 0.34, 8)
    paint(c, "#ffffff", outline=None)
    circle(c, w / 2, 64 + h * 0.17, 12)
    paint(c, "#bfe6ff", outline="#7ab8f0", lw=2)
    circle(c, w / 2 + 6, 64 + h * 0.12, 6)
    paint(c, "#ffffff", outline="#7ab8f0", lw=1.5)
    rrect(c, w / 2 - 14, 16, 28, 28, 6)
    paint(c, "#ffffff", outline="#8e99a6", lw=3)
    rrect(c, w / 2 - 4, 8, 26, 12, 4)
    paint(c, "#ef5f5a", lw=2.5)
    # a puff of foam from the nozzle
    for dx, dy, r in ((30, 10, 8), (40, 4, 6), (38, 18, 5)):
        circle(c, w / 2 + dx - 6, dy + 8, r)
        paint(c, "#ffffff", outline="#bfe6ff", lw=1.5)
    return to_pil(s)


img("Kitchen_tool1.png", 100, 130, "tool", "teal foam spray can with a puff of foam",
    "rubs with its own box: 100x130 covers a whole spot at once, picked from the tray's top", foam_spray)
img("Kitchen_tool2.png", 110, 90, "tool", "yellow and green sponge that wipes the foam off",
    "rubs with its own box: palm-sized, a spot and a half across", lambda w, h: sponge(w, h, "#ffd45a", "#3fb15a"))
img("Kitchen_tool3.png", 110, 90, "tool", "pink cloth that wipes the half-clean spots clean",
    "rubs with its own box: palm-sized", lambda w, h: _cloth(w, h))


def _cloth(w, h):
    from .bathroom import folded_cloth
    return folded_cloth(w, h, "#f58fb6")


img("Kitchen_tool4.png", 130, 440, "tool", "orange floor mop with a blue string head",
    "held at the middle of its stick; its head is at the bottom where the hidden tip sits (200 below the middle), "
    "so the child wipes the floor without covering it with the hand",
    lambda w, h: mop(w, h, head_col="#7ab8f0", stick="#f39a3c", head_at=h / 2 + 175))


def scrub_disc(w, h):
    s, c = surface(w, h)
    cx, cy, R = w / 2, h / 2, w / 2 - 4
    circle(c, cx, cy, R)
    paint(c, "#8d7be0", lw=4)
    circle(c, cx, cy, R * 0.78)
    paint(c, "#ffd45a", outline=darker("#ffd45a"), lw=3)
    # bristle tufts in a spiral, so the spin shows
    for k in range(14):
        a = k * 2 * math.pi / 14
        rr = R * (0.3 + 0.4 * (k % 3) / 2)
        circle(c, cx + math.cos(a) * rr, cy + math.sin(a) * rr, 5)
        source(c, darker("#ffd45a", 0.3))
        c.fill()
    polygon(c, [(cx, cy - R * 0.7), (cx + 9, cy - R * 0.45), (cx - 9, cy - R * 0.45)])
    paint(c, "#ef5f5a", lw=2)
    circle(c, cx, cy, 10)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=2.5)
    return to_pil(s)


img("Kitchen_tool5_down.png", 110, 110, "tool", "round purple floor-scrubber brush with yellow bristles and a red mark (it spins)",
    "the scrubbing head: 110 across, its hidden tip sits at its centre, 70 above the finger", scrub_disc)


def scrub_handle(w, h):
    s, c = surface(w, h)
    cx = w / 2
    rrect(c, cx - 8, 0, 16, h * 0.6, 6)
    paint(c, "#c8d3dc", outline="#7d8b99", lw=3)
    rrect(c, cx - 24, h * 0.55, 48, h * 0.42, 20)
    paint(c, "#3fb15a", lw=4)
    for k in range(3):
        c.move_to(cx - 14, h * (0.66 + k * 0.09))
        c.line_to(cx + 14, h * (0.66 + k * 0.09))
    source(c, darker("#3fb15a", 0.3))
    c.set_line_width(3)
    c.stroke()
    return to_pil(s)


img("Kitchen_tool5_up.png", 80, 150, "tool", "green grip and metal shaft of the floor scrubber",
    "the part the child touches and drags: 80x150, its shaft reaches up to the spinning head", scrub_handle)

# ------------------------------------------------------------------ sink close-up
group("kitchen sink close-up")


def sink_bg(w, h):
    s, c = surface(w, h)
    c.rectangle(0, 0, w, h)
    source(c, "#e9b77e")
    c.fill()
    core.pattern(c, "planks", 0, 0, w, h, (0.72, 0.5, 0.3, 0.6), scale=64, lw=4)
    # the open cupboard doors at the sides
    for x0, k in ((0, 1), (w - 70, -1)):
        rrect(c, x0, 20, 70, h - 40, 10)
        paint(c, "#8ecbe8", outline=CAB_D, lw=4)
        rrect(c, x0 + 30 + (10 if k < 0 else -10), h / 2 - 30, 8, 60, 4)
        paint(c, "#f6c94a", lw=2)
    rrect(c, 0, 0, w, 30, 0)
    paint(c, "#f39a3c", outline=darker("#f39a3c"), lw=4)
    return to_pil(s).convert("RGB")


img("Kitchen_sink_bg.jpg", 1024, 768, "background",
    "inside the cupboard under the sink: wooden planks, the open blue doors at the sides, the counter edge on top",
    "background 1024x768 of the close-up", sink_bg)


def sink_wall(w, h):
    s, c = surface(w, h)
    rrect(c, 4, 4, w - 8, h - 8, 16)
    paint(c, "#f7e6cf", outline="#c9a77a", lw=5)
    core.clip_pattern(c, lambda: rrect(c, 4, 4, w - 8, h - 8, 16), "grid", (4, 4, w - 8, h - 8),
                      "#ead3b2", scale=60, lw=3)
    # shelf floor
    c.rectangle(8, h - 90, w - 16, 82)
    source(c, "#dcc2a0")
    c.fill()
    return to_pil(s)


img("Kitchen_sink_wall.png", 860, 620, "sprite", "the cupboard's light back wall with tiles and its floor",
    "fills the close-up behind the pipes (x 79-939, y 48-668)", sink_wall)

PIPE = "#b9c6d2"
PIPE_D = "#7d8b99"


def _pipe(c, pts, wdt=34):
    for col, lw in ((PIPE_D, wdt + 6), (PIPE, wdt), ((1, 1, 1, 0.55), wdt * 0.22)):
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        source(c, col)
        c.set_line_width(lw)
        c.set_line_join(1)
        c.stroke()


def sink_pipe(w, h):
    """The pipework in design terms: the drain from the sink (top, x 528) down
    and along the floor to the wall at the right (the cracked piece is at
    (749, 131)); the water supply with its valve at (307, 323) on the left."""
    s, c = surface(w, h)
    ox, oy = 228, 625

    def L(x, y):
        return (x - ox, oy - y)
    # the sink bowl's bottom at the top
    ellipse(c, *L(528, 618), 120, 14)
    paint(c, "#c8d3dc", outline=PIPE_D, lw=3)
    # drain: straight down, then along the floor to the right wall
    _pipe(c, [L(528, 612), L(528, 131), L(830, 131)])
    circle(c, *L(528, 131), 24)
    paint(c, "#c8d3dc", outline=PIPE_D, lw=3)
    # the water supply and its tap pipe on the left
    _pipe(c, [L(230, 210), L(307, 210), L(307, 612)], 26)
    for y in (540, 200):
        rrect(c, *L(290, y), 34, 20, 4)
        paint(c, "#c8d3dc", outline=PIPE_D, lw=2.5)
    rrect(c, *L(511, 400), 34, 20, 4)
    paint(c, "#c8d3dc", outline=PIPE_D, lw=2.5)
    return to_pil(s)


img("Kitchen_sink_pipe.png", 600, 520, "sprite",
    "grey pipes under the sink: the drain with a U bend running along the floor to the right, the water "
    "supply on the left", "x 228-828, y 105-625; the crack and the valve sprites sit on it", sink_pipe)


def pipe_piece(cracked):
    def make(w, h):
        s, c = surface(w, h)
        rrect(c, 6, h / 2 - 19, w - 12, 38, 8)
        paint(c, hgrad(0, w, PIPE, "#dfe7ee", PIPE) if not cracked else "#aab6c2",
              outline=PIPE_D, lw=3)
        for x in (10, w - 22):
            rrect(c, x, h / 2 - 24, 12, 48, 4)
            paint(c, "#c8d3dc" if not cracked else "#9aa6b2", outline=PIPE_D, lw=2.5)
        if cracked:
            c.move_to(w * 0.38, h / 2 - 18)
            for k, (dx, dy) in enumerate(((0.45, -6), (0.5, 2), (0.56, -4), (0.6, 6), (0.64, 18))):
                c.line_to(w * dx, h / 2 + dy)
            source(c, "#3f4558")
            c.set_line_width(3.5)
            c.stroke()
            for k in range(3):
                ellipse(c, w * (0.45 + k * 0.08), h / 2 + 22 + k * 3, 4, 6)
                source(c, (0.45, 0.75, 1.0, 0.9))
                c.fill()
            for k in range(3):
                blob_x = w * (0.3 + k * 0.2)
                ellipse(c, blob_x, h / 2 + 6, 8, 5)
                source(c, (0.6, 0.42, 0.25, 0.5))
                c.fill()
        else:
            c.move_to(14, h / 2 - 10)
            c.line_to(w - 14, h / 2 - 10)
            source(c, (1, 1, 1, 0.8))
            c.set_line_width(4)
            c.stroke()
            for dx in (0.3, 0.7):
                scenery.sparkle(c, w * dx, h / 2 - 22, 7, "#ffffff")
        return to_pil(s)
    return make


img("Kitchen_sink_pipe_crack.png", 120, 60, "target", "rusty piece of the drain pipe with a crack dripping water",
    "drop target of the new pipe: the cracked piece itself (x 689-809, y 101-161)", pipe_piece(True))
img("Kitchen_sink_pipe1.png", 150, 60, "draggable", "shiny new piece of pipe with two collars",
    "dragged onto the crack; 150x60 is easy to hold and, fitted 30 left of the crack's middle, covers it",
    pipe_piece(False))


def pipe_frame(w, h):
    s, c = surface(w, h)
    rrect(c, 6, 10, w - 12, h - 12, 24)
    source(c, (0.2, 0.1, 0.3, 0.3))
    c.fill()
    rrect(c, 4, 4, w - 12, h - 14, 24)
    paint(c, "#ffffff", outline="#f39a3c", lw=6)
    rrect(c, 16, 16, w - 36, h - 38, 16)
    paint(c, "#fff1d6", outline=None)
    return to_pil(s)


img("Kitchen_sink_pipe_btn.png", 150, 150, "panel", "white card with an orange rim under the new pipe piece",
    "frames the new pipe where it slides in at (100, 512)", pipe_frame)


def valve(w, h):
    s, c = surface(w, h)
    cx, cy, R = w / 2, h / 2, w / 2 - 5
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        c.move_to(cx, cy)
        c.line_to(cx + math.cos(a) * R * 0.9, cy + math.sin(a) * R * 0.9)
    source(c, "#c9423d")
    c.set_line_width(12)
    c.stroke()
    circle(c, cx, cy, R)
    paint(c, None, outline="#c9423d", lw=14)
    circle(c, cx, cy, R)
    paint(c, None, outline="#ef5f5a", lw=8)
    circle(c, cx, cy, 16)
    paint(c, "#ef5f5a", outline="#c9423d", lw=3)
    circle(c, cx, cy, 6)
    paint(c, "#ffd45a", outline=None)
    # a white mark so the turn shows
    circle(c, cx, cy - R, 6)
    paint(c, "#ffffff", outline="#c9423d", lw=2)
    return to_pil(s)


img("Kitchen_sink_valv.png", 110, 110, "target", "round red valve wheel with four spokes and a white mark",
    "tapped to close the water: 110 across, it turns -270 degrees when tapped", valve)
img("Kitchen_sink_water_drop.png", 30, 40, "sprite", "blue water drop", "hangs from its top under the crack and falls 35",
    lambda w, h: _drop(w, h))


def _drop(w, h):
    s, c = surface(w, h)
    cx = w / 2
    c.move_to(cx, 3)
    c.curve_to(cx + 3, h * 0.3, cx + w * 0.42, h * 0.5, cx + w * 0.42, h * 0.68)
    c.curve_to(cx + w * 0.42, h * 0.95, cx - w * 0.42, h * 0.95, cx - w * 0.42, h * 0.68)
    c.curve_to(cx - w * 0.42, h * 0.5, cx - 3, h * 0.3, cx, 3)
    c.close_path()
    paint(c, "#7fcff5", outline="#3a8fd0", lw=2.5)
    shine(c, cx - 4, h * 0.65, 3, 5, a=0.8, angle=0)
    return to_pil(s)


def floor_water(w, h):
    s, c = surface(w, h)
    r = rng("sinkwater")
    pts = core.blob_pts(w / 2, h * 0.62, w * 0.48, h * 0.36, r, n=14, jitter=0.08)
    smooth(c, pts)
    paint(c, (0.5, 0.8, 0.97, 0.6), outline=(0.3, 0.6, 0.9, 0.8), lw=4)
    for k in range(5):
        ellipse(c, w * (0.15 + k * 0.17), h * (0.55 + (k % 2) * 0.15), 40, 7)
        source(c, (1, 1, 1, 0.55))
        c.set_line_width(3)
        c.stroke()
    return to_pil(s)


img("Kitchen_sink_water.png", 700, 120, "sprite", "wide pool of leaked water on the cupboard floor",
    "stands on the bottom edge (anchor at its bottom) across the close-up, x 162-862", floor_water)
