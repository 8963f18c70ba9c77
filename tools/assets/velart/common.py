"""Pieces shared by several screens: hidden hit areas, hint pointers, the
settings fan buttons, round button faces and the particle textures."""
import math

from . import core
from .core import (circle, ellipse, paint, rrect, shine, source, star, surface, to_pil,
                   heart, polygon, smooth, darker, lighter)
from .registry import group, img

group("shared")

TIP_REASON = ("hidden hit area; kept small so that a rub or a drop only counts when the "
              "tool's working end (or the dragged piece) is really over the target")


def hidden(w, h):
    # Never drawn (the game hides it); fully transparent, only its box matters.
    s, c = surface(w, h)
    return to_pil(s)


img("Dummy_hidden_part.png", 72, 72, "hit-area",
    "invisible square: the hidden tip of a tool, a dustbin's mouth, a drop target",
    "72x72 design units: a small child's fingertip (60) and a little more, so a piece dropped near the "
    "bin's opening is taken and a tool held a little off the dirt still rubs it", hidden)


# The arrow itself is 56 x 72; the image has clear margins round it, so that
# where it stands in hidden as a tool's tip, a drop target or the kitchen
# sink's hotspot its box is wider than a small child's fingertip (60), while
# the hint shows the same arrow in the same place (it is placed by its middle).
POINTER_ARROW = (56, 72)


def down_pointer(w, h):
    """A bouncing arrow that points down at the next thing to touch."""
    s, c = surface(w, h)
    c.translate((w - POINTER_ARROW[0]) / 2, (h - POINTER_ARROW[1]) / 2)
    w, h = POINTER_ARROW
    cx = w / 2
    pts = [(cx - w * 0.22, 4), (cx + w * 0.22, 4), (cx + w * 0.22, h * 0.48),
           (w - 4, h * 0.48), (cx, h - 5), (4, h * 0.48), (cx - w * 0.22, h * 0.48)]
    c.save()
    c.translate(0, 3)
    polygon(c, pts)
    source(c, (0.2, 0.15, 0.35, 0.25))
    c.fill()
    c.restore()
    smooth(c, pts, tension=0.12)
    paint(c, core.vgrad(0, h, "#ffe066", "#ff9a3c"), outline="#c2571a", lw=3.5)
    shine(c, cx - w * 0.08, h * 0.22, w * 0.06, h * 0.12, a=0.55, angle=0)
    return to_pil(s)


img("Down_Pointer.png", 76, 88, "hint",
    "orange arrow pointing down: the hint that bobs over the next target (also used as a "
    "hidden tool tip and drop target in the kitchen, farm and garden)",
    "a 56x72 arrow, big enough to be seen bobbing, in clear margins to 76x88: as a hidden tip, drop "
    "target or hotspot its box is a small child's fingertip (60) and more", down_pointer)


def hand(w, h, direction="up", glove="#ffffff", cuff="#5aa8f0"):
    """A cartoon pointing hand (white glove) whose index finger points in
    `direction` ('up', 'down', 'left')."""
    s, c = surface(w, h)
    c.save()
    if direction == "down":
        c.translate(w, h)
        c.rotate(math.pi)
        W, H = w, h
    elif direction == "left":
        c.translate(0, h)
        c.rotate(-math.pi / 2)
        W, H = h, w
    else:
        W, H = w, h
    # drawn pointing up in a W x H box
    lw = max(2.5, W / 26)
    out = "#6a5a7a"
    # finger
    rrect(c, W * 0.40, H * 0.04, W * 0.22, H * 0.50, W * 0.11)
    paint(c, glove, outline=out, lw=lw)
    # fist
    rrect(c, W * 0.18, H * 0.38, W * 0.66, H * 0.40, W * 0.18)
    paint(c, glove, outline=out, lw=lw)
    # folded fingers
    for k in range(3):
        y = H * (0.46 + k * 0.095)
        c.move_to(W * 0.62, y)
        c.line_to(W * 0.80, y)
    source(c, out)
    c.set_line_width(lw * 0.7)
    c.stroke()
    # thumb
    ellipse(c, W * 0.24, H * 0.52, W * 0.11, H * 0.09)
    paint(c, glove, outline=out, lw=lw)
    # cuff
    rrect(c, W * 0.22, H * 0.76, W * 0.58, H * 0.18, W * 0.06)
    paint(c, cuff, lw=lw)
    shine(c, W * 0.47, H * 0.16, W * 0.035, H * 0.08, a=0.8, angle=0)
    c.restore()
    return to_pil(s)


img("Hint_Hand.png", 80, 100, "hint",
    "white glove pointing up with a soft lilac cuff: the idle hint hand (the game draws it half transparent)",
    "hint, not touchable; large enough to be seen beside small pieces (80x100), its fingertip at the "
    "top middle so it can point at a target from just below it without covering it",
    lambda w, h: hand(w, h, "up", cuff="#b9a6f2"))


def round_button(d, fill, icon, rim="#ffffff", pad=4):
    """A round, puffy button face with a white rim; icon(c, cx, cy, r) draws
    the white symbol on it."""
    s, c = surface(d, d)
    cx = cy = d / 2
    R = d / 2 - pad
    circle(c, cx, cy + 3, R)
    source(c, (0.15, 0.1, 0.3, 0.25))
    c.fill()
    circle(c, cx, cy, R)
    paint(c, rim, outline=darker(fill, 0.5), lw=3)
    circle(c, cx, cy, R * 0.84)
    paint(c, core.vgrad(cy - R, cy + R, lighter(fill, 0.25), fill, darker(fill, 0.15)),
          outline=None)
    icon(c, cx, cy, R * 0.84)
    shine(c, cx - R * 0.35, cy - R * 0.45, R * 0.28, R * 0.14, a=0.5)
    return to_pil(s)


# -- icons: each draws in white (with a soft shade) at centre cx, cy, radius r
def _white(c, lw=None):
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=lw or 2.5)


def icon_gear(c, cx, cy, r):
    n = 8
    pts = []
    for i in range(n * 4):
        a = i * math.pi * 2 / (n * 4)
        k = 0.62 if (i // 2) % 2 == 0 else 0.48
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * r * k))
    polygon(c, pts)
    _white(c)
    circle(c, cx, cy, r * 0.2)
    source(c, (0.45, 0.45, 0.6, 1))
    c.fill()


def icon_house(c, cx, cy, r):
    polygon(c, [(cx - r * 0.62, cy - r * 0.02), (cx, cy - r * 0.6), (cx + r * 0.62, cy - r * 0.02),
                (cx + r * 0.45, cy - r * 0.02), (cx + r * 0.45, cy + r * 0.52),
                (cx - r * 0.45, cy + r * 0.52), (cx - r * 0.45, cy - r * 0.02)])
    _white(c)
    rrect(c, cx - r * 0.13, cy + r * 0.14, r * 0.26, r * 0.38, r * 0.06)
    source(c, (0.95, 0.6, 0.3, 1))
    c.fill()


def icon_menu(c, cx, cy, r):
    # four rounded squares: the level list
    q = r * 0.34
    for dx in (-1, 1):
        for dy in (-1, 1):
            rrect(c, cx + dx * r * 0.2 - q / 2 + dx * q * 0.15, cy + dy * r * 0.2 - q / 2 + dy * q * 0.15,
                  q, q, q * 0.25)
            _white(c, 2)


def icon_speaker(c, cx, cy, r, on=True):
    polygon(c, [(cx - r * 0.55, cy - r * 0.2), (cx - r * 0.3, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.5),
                (cx + r * 0.05, cy + r * 0.5), (cx - r * 0.3, cy + r * 0.2), (cx - r * 0.55, cy + r * 0.2)])
    _white(c)
    if on:
        for k, rr in enumerate((0.3, 0.5)):
            c.new_sub_path()
            c.arc(cx + r * 0.08, cy, r * rr, -0.8, 0.8)
            source(c, "#ffffff")
            c.set_line_width(r * 0.1)
            c.stroke()
    else:
        c.move_to(cx + r * 0.2, cy - r * 0.22)
        c.line_to(cx + r * 0.62, cy + r * 0.22)
        c.move_to(cx + r * 0.62, cy - r * 0.22)
        c.line_to(cx + r * 0.2, cy + r * 0.22)
        source(c, "#ffffff")
        c.set_line_width(r * 0.14)
        c.stroke()


def icon_more(c, cx, cy, r):
    for dx in (-0.4, 0, 0.4):
        circle(c, cx + dx * r, cy, r * 0.14)
        _white(c, 2)


def icon_share(c, cx, cy, r):
    pts = [(cx + r * 0.38, cy - r * 0.38), (cx - r * 0.38, cy), (cx + r * 0.38, cy + r * 0.38)]
    c.move_to(*pts[0])
    c.line_to(*pts[1])
    c.line_to(*pts[2])
    source(c, "#ffffff")
    c.set_line_width(r * 0.12)
    c.stroke()
    for p in pts:
        circle(c, p[0], p[1], r * 0.18)
        _white(c, 2)


def icon_star(c, cx, cy, r):
    core.round_star(c, cx, cy + r * 0.04, r * 0.62, r * 0.28)
    paint(c, "#ffe066", outline="#ffffff", lw=r * 0.09)


def icon_play(c, cx, cy, r):
    smooth(c, [(cx - r * 0.28, cy - r * 0.46), (cx + r * 0.52, cy), (cx - r * 0.28, cy + r * 0.46)],
           tension=0.15)
    _white(c, 3)


def icon_close(c, cx, cy, r):
    for a in (math.pi / 4, -math.pi / 4):
        c.move_to(cx + math.cos(a) * r * 0.45, cy + math.sin(a) * r * 0.45)
        c.line_to(cx - math.cos(a) * r * 0.45, cy - math.sin(a) * r * 0.45)
    source(c, "#ffffff")
    c.set_line_width(r * 0.22)
    c.stroke()


def icon_arrow(c, cx, cy, r, right=True):
    k = 1 if right else -1
    pts = [(cx - k * r * 0.45, cy - r * 0.18), (cx + k * r * 0.02, cy - r * 0.18),
           (cx + k * r * 0.02, cy - r * 0.45), (cx + k * r * 0.55, cy), (cx + k * r * 0.02, cy + r * 0.45),
           (cx + k * r * 0.02, cy + r * 0.18), (cx - k * r * 0.45, cy + r * 0.18)]
    smooth(c, pts, tension=0.08)
    _white(c, 3)


SETTINGS_REASON = ("fan buttons sit 140 units apart: 100x100 leaves a gap between them and "
                   "is twice a fingertip")

for name, col, icon, what in (
        ("Setting_Setting.png", "#8d7be0", icon_gear, "settings gear: opens and folds the fan"),
        ("Setting_Menu.png", "#f39a3c", icon_menu, "level-list button: back to the level screen"),
        ("Setting_Home.png", "#f39a3c", icon_house, "house button of the level screen: back to the main screen"),
        ("Setting_Sound-On.png", "#4cbf8c", lambda c, x, y, r: icon_speaker(c, x, y, r, True),
         "speaker with sound waves: sound is on"),
        ("Setting_Sound-Off.png", "#a3a9b4", lambda c, x, y, r: icon_speaker(c, x, y, r, False),
         "grey speaker with a cross: sound is off"),
        ("Setting_More.png", "#42a6e8", icon_more, "three dots: more games"),
        ("Setting_Share.png", "#f06c8c", icon_share, "share symbol"),
        ("Setting_Rate-Us.png", "#f7b733", icon_star, "yellow star: rate the game"),
):
    img(name, 100, 100, "button", what, SETTINGS_REASON,
        (lambda col, icon: lambda w, h: round_button(w, col, icon))(col, icon))


# ---------------------------------------------------------------- particles
def ptex_star(w, h):
    s, c = surface(w, h)
    g = core.rgrad(w / 2, h / 2, w / 2, (1, 1, 1, 0.6), (1, 1, 1, 0))
    circle(c, w / 2, h / 2, w / 2)
    c.set_source(g)
    c.fill()
    core.round_star(c, w / 2, h / 2 + 1, w * 0.42, w * 0.19)
    paint(c, "#ffffff", outline=None)
    return to_pil(s)


def ptex_heart(w, h):
    s, c = surface(w, h)
    heart(c, w / 2, h / 2 + 2, w * 0.36)
    paint(c, "#ffffff", outline=(0.85, 0.85, 0.9, 1), lw=2)
    shine(c, w * 0.36, h * 0.36, w * 0.08, h * 0.05, a=0.0)
    return to_pil(s)


def ptex_sparkle(w, h):
    s, c = surface(w, h)
    g = core.rgrad(w / 2, h / 2, w / 2, (1, 1, 1, 0.7), (1, 1, 1, 0))
    circle(c, w / 2, h / 2, w / 2)
    c.set_source(g)
    c.fill()
    cx, cy = w / 2, h / 2
    pts = []
    for i in range(8):
        a = i * math.pi / 4
        rr = w * 0.48 if i % 2 == 0 else w * 0.09
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    polygon(c, pts)
    source(c, "#ffffff")
    c.fill()
    return to_pil(s)


def ptex_drop(w, h):
    s, c = surface(w, h)
    cx = w / 2
    c.move_to(cx, 2)
    c.curve_to(cx + w * 0.1, h * 0.3, cx + w * 0.42, h * 0.5, cx + w * 0.42, h * 0.68)
    c.curve_to(cx + w * 0.42, h * 0.9, cx - w * 0.42, h * 0.9, cx - w * 0.42, h * 0.68)
    c.curve_to(cx - w * 0.42, h * 0.5, cx - w * 0.1, h * 0.3, cx, 2)
    c.close_path()
    paint(c, (1, 1, 1, 0.95), outline=(0.75, 0.85, 1, 1), lw=1.5)
    shine(c, cx - w * 0.14, h * 0.66, w * 0.07, h * 0.1, a=0.0)
    return to_pil(s)


def ptex_confetti(w, h):
    s, c = surface(w, h)
    rrect(c, w * 0.18, h * 0.3, w * 0.64, h * 0.4, 3)
    paint(c, "#ffffff", outline=None)
    return to_pil(s)


PT_REASON = "particle texture; the particle size comes from its .plist, this is its look"
img("particle_star.png", 64, 64, "particle-texture", "white five-point star with a glow (tinted by the burst)", PT_REASON, ptex_star)
img("particle_heart.png", 64, 64, "particle-texture", "white heart (tinted pink and red by the burst)", PT_REASON, ptex_heart)
img("particle_sparkle.png", 64, 64, "particle-texture", "four-point twinkle", PT_REASON, ptex_sparkle)
img("particle_drop.png", 32, 40, "particle-texture", "white water drop (tinted blue by the shower)", PT_REASON, ptex_drop)
img("particle_confetti.png", 32, 32, "particle-texture", "small confetti strip", PT_REASON, ptex_confetti)
