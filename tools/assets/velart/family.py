"""The grown-ups' pictures: the gate before every way out of the game, the
parents' corner and its lock button, and the rest picture at the end of the
play timer. Drawn plainly in slate and white, unlike the game's candy
colours, so that a child does not take them for part of the play and a
grown-up sees at a glance what they are."""
import math

import cairo

from . import core
from .core import (circle, ellipse, paint, polygon, rrect, source, surface, to_pil, vgrad, rgb255,
                   text_image, font, paste_pil, star)
from .registry import group, img

group("family")

SLATE = "#2f3e55"
SLATE_SOFT = "#5b6b82"
MIST = "#e9eef4"
WHITE = "#ffffff"
GREEN = "#3f9d6b"
GREY = "#b7c0cc"


def _card(w, h, band=0, r=34):
    """A white card with a slate rim and a soft shadow; an optional misty band on top."""
    s, c = surface(w, h)
    rrect(c, 8, 14, w - 16, h - 18, r)
    source(c, (0.05, 0.08, 0.15, 0.35))
    c.fill()
    rrect(c, 6, 6, w - 12, h - 18, r)
    paint(c, WHITE, outline=SLATE, lw=6)
    if band:
        c.save()
        rrect(c, 9, 9, w - 18, h - 24, r - 3)
        c.clip()
        c.rectangle(0, 0, w, band)
        source(c, MIST)
        c.fill()
        c.restore()
        c.move_to(9, band)
        c.line_to(w - 9, band)
        source(c, GREY)
        c.set_line_width(2)
        c.stroke()
    return s, c


def _text(txt, size, fill=SLATE, kind="sans"):
    return text_image(txt, font(kind, size), rgb255(fill))


def _centre_text(c, t, cx, cy):
    paste_pil(c, t, int(cx - t.width / 2), int(cy - t.height / 2))


# ------------------------------------------------------------ pictograms
def _figure(c, cx, foot, height, col):
    """A plain standing person: head, body, arms and legs, `height` tall."""
    head = height * 0.13
    circle(c, cx, foot - height + head, head)
    source(c, col)
    c.fill()
    body_top = foot - height + head * 2.25
    rrect(c, cx - height * 0.12, body_top, height * 0.24, height * 0.42, height * 0.08)
    c.fill()
    c.set_line_width(height * 0.085)
    for dx in (-1, 1):
        c.move_to(cx + dx * height * 0.055, body_top + height * 0.38)
        c.line_to(cx + dx * height * 0.075, foot - height * 0.02)
        c.stroke()


def _padlock(c, cx, cy, r, body=SLATE, shackle=SLATE, hole=WHITE):
    c.new_sub_path()
    c.arc(cx, cy - r * 0.18, r * 0.42, math.pi, 0)
    c.line_to(cx + r * 0.42, cy + r * 0.05)
    c.move_to(cx - r * 0.42, cy - r * 0.18)
    c.line_to(cx - r * 0.42, cy + r * 0.05)
    source(c, shackle)
    c.set_line_width(r * 0.17)
    c.stroke()
    rrect(c, cx - r * 0.68, cy - r * 0.05, r * 1.36, r * 0.95, r * 0.16)
    source(c, body)
    c.fill()
    circle(c, cx, cy + r * 0.33, r * 0.13)
    source(c, hole)
    c.fill()
    rrect(c, cx - r * 0.05, cy + r * 0.36, r * 0.1, r * 0.25, r * 0.04)
    c.fill()


# ------------------------------------------------------------ the gate
GATE_WHY = "on the grown-up's gate, a layer the game draws over any screen"


def gate_panel(w, h):
    s, c = _card(w, h, band=150)
    return to_pil(s)


img("Gate_Panel.png", 760, 560, "panel", "a plain white card with a slate rim and a misty band on top: "
    "the grown-up's gate", "spans x 132-892, y 104-664: the question, four answers and the close button "
    "sit on it", gate_panel)


def gate_grownup(w, h):
    s, c = surface(w, h)
    _figure(c, w * 0.38, h - 6, h - 12, SLATE)
    _figure(c, w * 0.66, h - 6, (h - 12) * 0.62, SLATE_SOFT)
    # holding hands
    c.move_to(w * 0.38 + (h - 12) * 0.09, h - 6 - (h - 12) * 0.5)
    c.line_to(w * 0.66 - (h - 12) * 0.06, h - 6 - (h - 12) * 0.3)
    source(c, SLATE)
    c.set_line_width(5)
    c.stroke()
    _padlock(c, w * 0.88, h * 0.3, 26, body=SLATE_SOFT, shackle=SLATE_SOFT)
    return to_pil(s)


img("Gate_GrownUp.png", 200, 120, "decoration", "pictogram of a grown-up holding a child's hand, and a "
    "small padlock: ask a grown-up", GATE_WHY, gate_grownup)

GLYPHS = {"Gate_Digit_%d.png" % d: (str(d), "digit %d" % d) for d in range(10)}
GLYPHS.update({"Gate_Times.png": ("\u00d7", "times sign"), "Gate_Equals.png": ("=", "equals sign"),
               "Gate_Ask.png": ("?", "question mark")})


def glyph(ch):
    def make(w, h):
        s, c = surface(w, h)
        t = _text(ch, 80)
        t = core.fit_inside(t, w - 4, h - 8) if t.width > w - 4 or t.height > h - 8 else t
        _centre_text(c, t, w / 2, h / 2)
        return to_pil(s)
    return make


for name, (ch, what) in GLYPHS.items():
    img(name, 60, 88, "decoration", "slate %s in a plain bold type, on nothing" % what,
        "one glyph of the gate's sum and answers: digits every grown-up reads in any language",
        glyph(ch))


def gate_choice(w, h):
    s, c = surface(w, h)
    rrect(c, 5, 9, w - 10, h - 12, 22)
    source(c, (0.05, 0.08, 0.15, 0.25))
    c.fill()
    rrect(c, 4, 4, w - 8, h - 12, 22)
    paint(c, vgrad(4, h - 8, WHITE, MIST), outline=SLATE_SOFT, lw=4)
    return to_pil(s)


img("Gate_Choice.png", 150, 120, "button", "a plain light answer key with a slate rim; the game puts the "
    "answer's digits on it", "four keys 176 units apart: 150x120 leaves a clear gap and is over two "
    "fingertips wide", gate_choice)


def gate_close(w, h):
    s, c = surface(w, h)
    circle(c, w / 2, h / 2 + 3, w / 2 - 5)
    source(c, (0.05, 0.08, 0.15, 0.3))
    c.fill()
    circle(c, w / 2, h / 2, w / 2 - 5)
    paint(c, SLATE, outline=WHITE, lw=4)
    r = w * 0.17
    for a in (math.pi / 4, -math.pi / 4):
        c.move_to(w / 2 + math.cos(a) * r, h / 2 + math.sin(a) * r)
        c.line_to(w / 2 - math.cos(a) * r, h / 2 - math.sin(a) * r)
    source(c, WHITE)
    c.set_line_width(w * 0.1)
    c.stroke()
    return to_pil(s)


img("Gate_Close.png", 84, 84, "button", "a slate round button with a white cross: close",
    "on the top-right corner of the gate's card and of the parents' corner: easy for a grown-up to find",
    gate_close)


# ------------------------------------------------------------ the parents' corner
def parents_button(w, h):
    s, c = surface(w, h)
    rrect(c, 4, 6, w - 8, h - 8, 16)
    source(c, (0.05, 0.08, 0.15, 0.25))
    c.fill()
    rrect(c, 4, 4, w - 8, h - 10, 16)
    paint(c, (0.18, 0.24, 0.33, 0.82), outline=WHITE, lw=3)
    _padlock(c, w / 2, h / 2 - 2, w * 0.34, body=WHITE, shackle=WHITE, hole=SLATE)
    return to_pil(s)


img("Parents_Button.png", 72, 72, "button", "a small slate square with a white padlock: the parents' corner",
    "top-left of the main screen, a corner nothing else uses; small and plain so it does not call a "
    "child, still a fingertip wide", parents_button)


def parents_panel(w, h):
    s, c = _card(w, h, band=112)
    _padlock(c, 70, 60, 34)
    t = _text("For grown-ups", 44)
    paste_pil(c, t, 118, int(60 - t.height / 2))
    return to_pil(s)


img("Parents_Panel.png", 900, 680, "panel", "a plain white card titled 'For grown-ups' with a padlock: "
    "the parents' corner", "spans x 62-962, y 44-724: eight setting tiles in two columns and the close "
    "button", parents_panel)


def _icon_note(c, cx, cy, r):
    for dx in (-0.35, 0.35):
        ellipse(c, cx + dx * r - r * 0.12, cy + r * 0.45, r * 0.24, r * 0.18)
        source(c, SLATE)
        c.fill()
    c.move_to(cx - r * 0.35 + r * 0.1, cy + r * 0.45)
    c.line_to(cx - r * 0.35 + r * 0.1, cy - r * 0.45)
    c.line_to(cx + r * 0.35 + r * 0.1, cy - r * 0.6)
    c.line_to(cx + r * 0.35 + r * 0.1, cy + r * 0.45)
    c.set_line_width(r * 0.12)
    c.stroke()


def _icon_speaker(c, cx, cy, r):
    polygon(c, [(cx - r * 0.6, cy - r * 0.22), (cx - r * 0.3, cy - r * 0.22), (cx + r * 0.05, cy - r * 0.55),
                (cx + r * 0.05, cy + r * 0.55), (cx - r * 0.3, cy + r * 0.22), (cx - r * 0.6, cy + r * 0.22)])
    source(c, SLATE)
    c.fill()
    for rr in (0.32, 0.55):
        c.new_sub_path()
        c.arc(cx + r * 0.1, cy, r * rr, -0.8, 0.8)
        c.set_line_width(r * 0.1)
        c.stroke()


def _icon_bars(c, cx, cy, r):
    for k in range(5):
        bh = r * (0.3 + 0.2 * k)
        rrect(c, cx - r * 0.7 + k * r * 0.3, cy + r * 0.55 - bh, r * 0.2, bh, r * 0.05)
        source(c, SLATE)
        c.fill()


def _icon_motion(c, cx, cy, r):
    for k, dy in enumerate((-0.35, 0, 0.35)):
        c.move_to(cx - r * 0.7, cy + dy * r)
        c.curve_to(cx - r * 0.3, cy + dy * r - r * 0.25, cx + r * 0.1, cy + dy * r + r * 0.25,
                   cx + r * 0.5, cy + dy * r)
    source(c, SLATE)
    c.set_line_width(r * 0.11)
    c.stroke()
    circle(c, cx + r * 0.62, cy, r * 0.12)
    c.fill()


def _icon_clock(c, cx, cy, r):
    circle(c, cx, cy, r * 0.62)
    source(c, SLATE)
    c.set_line_width(r * 0.12)
    c.stroke()
    c.move_to(cx, cy)
    c.line_to(cx, cy - r * 0.42)
    c.move_to(cx, cy)
    c.line_to(cx + r * 0.3, cy + r * 0.1)
    c.stroke()


def _icon_finger(c, cx, cy, r):
    rrect(c, cx - r * 0.14, cy - r * 0.62, r * 0.28, r * 0.8, r * 0.14)
    source(c, SLATE)
    c.fill()
    rrect(c, cx - r * 0.42, cy - r * 0.05, r * 0.84, r * 0.62, r * 0.22)
    c.fill()
    for rr in (0.28, 0.45):
        c.new_sub_path()
        c.arc(cx, cy - r * 0.6, r * rr, math.pi * 1.15, math.pi * 1.85)
        c.set_line_width(r * 0.07)
        c.stroke()


def _icon_bulb(c, cx, cy, r):
    circle(c, cx, cy - r * 0.15, r * 0.42)
    source(c, SLATE)
    c.fill()
    rrect(c, cx - r * 0.22, cy + r * 0.2, r * 0.44, r * 0.35, r * 0.06)
    c.fill()
    rrect(c, cx - r * 0.16, cy + r * 0.58, r * 0.32, r * 0.1, r * 0.04)
    c.fill()


def _icon_lock(c, cx, cy, r):
    _padlock(c, cx, cy, r * 0.8)


TILES = [("gate", "Grown-up gate", _icon_lock, "a padlock: the gate before rate, share and more games"),
         ("music", "Music", _icon_note, "a music note: the background tune on or off"),
         ("effects", "Sound effects", _icon_speaker, "a speaker: the game's sounds and voices on or off"),
         ("volume", "Volume limit", _icon_bars, "rising bars: the loudest the game may play"),
         ("motion", "Motion", _icon_motion, "wavy lines: full motion, or calm (smaller bursts, fades)"),
         ("timer", "Play timer", _icon_clock, "a clock: minutes of play before a rest"),
         ("assist", "Easy taps", _icon_finger, "a tapping finger: taps instead of drags"),
         ("hints", "Hints", _icon_bulb, "a light bulb: the hint hand when a child is stuck")]


def parents_tile(caption, icon):
    def make(w, h):
        s, c = surface(w, h)
        rrect(c, 4, 4, w - 8, h - 10, 20)
        paint(c, MIST, outline=GREY, lw=3)
        circle(c, 62, h / 2 - 3, 44)
        source(c, WHITE)
        c.fill()
        icon(c, 62, h / 2 - 3, 44)
        t = _text(caption, 30)
        # A clear gap before the setting drawn at the right end.
        t = core.fit_inside(t, 148, 60) if t.width > 148 else t
        paste_pil(c, t, 118, int(h / 2 - 3 - t.height / 2))
        return to_pil(s)
    return make


for key, caption, icon, what in TILES:
    img("Parents_Tile_%s.png" % key, 420, 118, "button", "a plain tile with %s, captioned '%s'" % (what, caption),
        "the whole tile is the control: 420x118, two columns of four, far bigger than a fingertip; "
        "its setting is drawn on its right end", parents_tile(caption, icon))


def switch(on):
    def make(w, h):
        s, c = surface(w, h)
        rrect(c, 4, 8, w - 8, h - 16, (h - 16) / 2)
        paint(c, GREEN if on else GREY, outline=None)
        kx = w - 4 - (h - 16) / 2 if on else 4 + (h - 16) / 2
        circle(c, kx, h / 2, (h - 16) / 2 + 4)
        paint(c, WHITE, outline=SLATE_SOFT, lw=2)
        return to_pil(s)
    return make


img("Parents_Switch_On.png", 110, 64, "decoration", "a green toggle switch, knob on the right: on",
    "the state of a 0/1 setting on its tile", switch(True))
img("Parents_Switch_Off.png", 110, 64, "decoration", "a grey toggle switch, knob on the left: off",
    "the state of a 0/1 setting on its tile", switch(False))


def level(n):
    def make(w, h):
        s, c = surface(w, h)
        for k in range(5):
            bh = 14 + 9 * k
            rrect(c, 6 + k * 24, h - 8 - bh, 18, bh, 4)
            paint(c, GREEN if k < n else GREY, outline=None)
        return to_pil(s)
    return make


for n in range(1, 6):
    img("Parents_Level_%d.png" % n, 130, 64, "decoration",
        "five rising bars, %d of them green: the loudest volume at %d0 per cent" % (n, 2 * n),
        "the state of the volume setting on its tile", level(n))


def minutes(w, h):
    s, c = surface(w, h)
    t = _text("min", 30, SLATE_SOFT)
    _centre_text(c, t, w / 2, h / 2 + 6)
    return to_pil(s)


img("Parents_Min.png", 64, 64, "decoration", "the word 'min' in slate: minutes, after the timer's digits",
    "the state of the play timer on its tile", minutes)


# ------------------------------------------------------------ the rest picture
def rest_screen(w, h):
    s, c = surface(w, h)
    c.rectangle(0, 0, w, h)
    c.set_source(vgrad(0, h, "#1d2a4d", "#3b3f78", "#5a4f8a"))
    c.fill()
    r = core.rng("reststars")
    for _ in range(60):
        x, y = r.uniform(20, w - 20), r.uniform(20, h * 0.62)
        star(c, x, y, r.uniform(3, 7), r.uniform(1.2, 2.8))
        source(c, (1, 0.96, 0.8, r.uniform(0.45, 0.9)))
        c.fill()
    # a sleeping crescent moon: the big disc less a smaller one
    c.save()
    circle(c, 760, 210, 120)
    c.clip()
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.rectangle(0, 0, w, h)
    c.new_sub_path()
    c.arc(705, 170, 112, 0, 2 * math.pi)
    source(c, "#fff2b8")
    c.fill()
    c.restore()
    c.new_sub_path()
    c.arc(835, 215, 16, 0.2, math.pi - 0.2)
    source(c, "#8a7a3a")
    c.set_line_width(4)
    c.stroke()
    # soft hills and a small house asleep, its window dim
    for y0, col in ((560, "#2c3a63"), (610, "#25325a")):
        c.move_to(0, y0)
        c.curve_to(w * 0.3, y0 - 60, w * 0.6, y0 + 40, w, y0 - 30)
        c.line_to(w, h)
        c.line_to(0, h)
        c.close_path()
        source(c, col)
        c.fill()
    polygon(c, [(250, 470), (330, 400), (410, 470), (410, 580), (250, 580)])
    source(c, "#3e4c7c")
    c.fill()
    rrect(c, 310, 490, 42, 42, 6)
    source(c, "#f2d98a")
    c.fill()
    # a teddy asleep under a blanket in front
    ellipse(c, 512, 690, 230, 60)
    source(c, "#6d6aa8")
    c.fill()
    circle(c, 400, 640, 46)
    source(c, "#c99a6b")
    c.fill()
    for dx in (-32, 32):
        circle(c, 400 + dx, 604, 16)
        c.fill()
    for dx in (-16, 16):
        c.new_sub_path()
        c.arc(400 + dx, 636, 8, 0.3, math.pi - 0.3)
        source(c, "#5a3e2a")
        c.set_line_width(3)
        c.stroke()
    rrect(c, 300, 660, 440, 90, 40)
    source(c, "#8c89c9")
    c.fill()
    # "z z z" rising from the teddy, drawn as shapes
    for k, (x, y, sz) in enumerate(((470, 560, 22), (505, 515, 28), (548, 462, 34))):
        c.move_to(x, y)
        c.line_to(x + sz, y)
        c.line_to(x, y + sz)
        c.line_to(x + sz, y + sz)
        source(c, (1, 1, 1, 0.55 + 0.12 * k))
        c.set_line_width(4 + k)
        c.stroke()
    return to_pil(s)


img("Rest_Screen.jpg", 1024, 768, "background", "a calm night: stars, a sleeping crescent moon, a small "
    "house with a dim window and a teddy asleep under a blanket: time to rest", "the whole design screen, "
    "shown over the main or level screen when the play timer is up", rest_screen)
