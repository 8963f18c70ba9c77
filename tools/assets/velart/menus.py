"""Loading screen, main screen, language popup and level screen art."""
import math

from PIL import Image

from . import core, scenery
from .common import round_button, icon_play, icon_close, icon_arrow
from .core import (circle, ellipse, paint, polygon, rrect, shine, smooth, source, surface,
                   to_pil, darker, lighter, vgrad, rgb255, text_image, font, paste_pil)
from .registry import group, img, get

BG = "background 1024x768, the whole design screen"

# ------------------------------------------------------------ languages
# index: (code, own name of the language, title text, subtitle, font kind, accent colour)
LANGUAGES = {
    1: ("ar", "العربية", "فيلمورا", "نظّف وزيّن", "arabic", "#2fae8f"),
    2: ("zh", "中文", "维尔莫拉", "打扫和装饰", "cjk", "#ef5f5a"),
    3: ("en", "English", "Velmora", "clean up & decorate", "round", "#5aa8f0"),
    4: ("fr", "Français", "Velmora", "nettoie et décore", "round", "#7f6bdc"),
    5: ("de", "Deutsch", "Velmora", "putzen und schmücken", "round", "#f3a13a"),
    6: ("hi", "हिन्दी", "वेलमोरा", "सफ़ाई और सजावट", "deva", "#f06c8c"),
    7: ("it", "Italiano", "Velmora", "pulisci e decora", "round", "#3fb15a"),
    8: ("ja", "日本語", "ヴェルモラ", "おそうじ と かざりつけ", "cjk", "#e85a9a"),
    9: ("ko", "한국어", "벨모라", "청소하고 꾸미기", "cjk", "#4a8fe0"),
    10: ("ru", "Русский", "Вельмора", "убирай и украшай", "round", "#d9534f"),
    11: ("es", "Español", "Velmora", "limpia y decora", "round", "#f7b733"),
}
LANG_ENGLISH = {1: "Arabic", 2: "Chinese (simplified)", 3: "English", 4: "French", 5: "German",
                6: "Hindi", 7: "Italian", 8: "Japanese", 9: "Korean", 10: "Russian", 11: "Spanish"}


def _font_for(kind, size, code):
    return font(kind, size, lang=code)


def _text(code, kind, txt, size, fill, stroke, sw):
    f = _font_for(kind, size, code)
    rtl = code == "ar"
    return text_image(txt, f, rgb255(fill), rgb255(stroke), sw, shadow=(60, 40, 90, 90),
                      direction="rtl" if rtl else None, language=code)


def _fit(im, maxw, maxh):
    if im.width <= maxw and im.height <= maxh:
        return im
    return core.fit_inside(im, maxw, maxh)


# ------------------------------------------------------------ loading screen
group("loading screen")


def loading_bg(w, h):
    s, c = surface(w, h)
    scenery.sky(c, w, h, "#7fd0f6", "#e2f6ff")
    scenery.sun(c, 910, 110, 52)
    scenery.cloud(c, 110, 120, 58)
    scenery.cloud(c, 800, 270, 45)
    scenery.hills(c, w, h, 470, ("#a8e08a", "#86d066"), key="loadhills")
    scenery.ground(c, w, h, 560, "#7ccc5a", "#67b94a")
    scenery.bush(c, 130, 540, 190, 90, key="lb1", flowers=["#ff7aa8", "#ffd45a"])
    scenery.bush(c, 900, 545, 200, 95, key="lb2", flowers=["#a88be0", "#ffffff"])
    scenery.house(c, 372, 215, 280, 330, wall="#ffe3a3", roof="#ef5f5a", door="#5aa8f0")
    # a bucket with bubbles and a broom by the door: this game is about cleaning
    rrect(c, 640, 470, 70, 70, 10)
    paint(c, "#46c2b4", lw=3)
    ellipse(c, 675, 470, 35, 9)
    paint(c, "#ffffff", outline="#99cccc", lw=2)
    scenery.bubbles(c, w, h, "loadbub", n=12, area=(600, 330, 760, 460))
    c.move_to(250, 545)
    c.line_to(300, 360)
    source(c, "#a86b3c")
    c.set_line_width(9)
    c.stroke()
    polygon(c, [(228, 545), (272, 545), (262, 575), (222, 575)])
    paint(c, "#ffd45a", lw=3)
    # title
    t = _text("en", "round", "Velmora", 110, "#ffffff", "#ef5f5a", 10)
    # the title up in the sky, clear of the loading bubbles at the bottom
    paste_pil(c, t, (w - t.width) // 2, 105 - t.height // 2)
    for (x, y, s_) in ((180, 600, 14), (860, 610, 12), (230, 60, 9), (790, 150, 10)):
        scenery.sparkle(c, x, y, s_, "#ffffff")
    return to_pil(s).convert("RGB")


img("Loading_Background.jpg", 1024, 768, "background",
    "sunny hill with the cheerful house, a bucket of bubbles, a broom and the title 'Velmora'", BG,
    loading_bg)

LOAD_COLS = ["#ef5f5a", "#ffc23a", "#46c2b4", "#8d7be0"]


def loading_frame(k):
    def make(w, h):
        s, c = surface(w, h)
        for i in range(4):
            x = 45 + i * 70
            active = i == k
            r = 26 if active else 17
            y = h / 2 - (14 if active else 0) + 6
            ellipse(c, x, h - 10, r * 0.8, 4)
            c.set_source_rgba(0.2, 0.15, 0.3, 0.2)
            c.fill()
            circle(c, x, y, r)
            col = LOAD_COLS[i] if active else lighter(LOAD_COLS[i], 0.45)
            paint(c, col, lw=3)
            shine(c, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.17, a=0.7)
            if active:
                scenery.sparkle(c, x + r * 0.9, y - r * 0.9, 8, "#fff6b0")
        return to_pil(s)
    return make


for k in range(4):
    img("Loading-%d.png" % (k + 1), 300, 90, "animation-frame",
        "loading bubbles, frame %d of 4: bubble %d jumps up big and bright" % (k + 1, k + 1),
        "small strip under the picture at (512, 112); not touchable", loading_frame(k))

# ------------------------------------------------------------ main screen
group("main screen")


def main_bg(w, h):
    s, c = surface(w, h)
    scenery.sky(c, w, h, "#75ccf4", "#dff5ff")
    scenery.sun(c, 110, 100, 55)
    scenery.cloud(c, 420, 80, 60)
    scenery.cloud(c, 720, 150, 45)
    scenery.hills(c, w, h, 430, ("#b2e596", "#90d670"), key="mainhills")
    scenery.ground(c, w, h, 520, "#7ccc5a", "#5fb346")
    # a path leading to the house
    c.move_to(440, h)
    c.curve_to(470, 680, 480, 600, 490, 520)
    c.line_to(530, 520)
    c.curve_to(550, 600, 570, 680, 620, h)
    c.close_path()
    paint(c, "#f3d9a4", outline="#d6b57a", lw=3)
    scenery.tree(c, 860, 560, 360, key="maintree", fruit="#ef5f5a")
    scenery.bush(c, 300, 545, 180, 80, key="mb1", flowers=["#ff7aa8", "#ffffff"])
    scenery.bush(c, 700, 548, 160, 75, key="mb2", flowers=["#ffd45a"])
    scenery.picket_fence(c, 0, 270, 585, 70)
    scenery.picket_fence(c, 740, 1024, 585, 70)
    scenery.grass_tufts(c, w, 600, 760, "maintufts", n=60)
    for i, (x, y) in enumerate(((90, 690), (200, 720), (340, 660), (700, 700), (820, 730), (960, 680))):
        scenery.flower_stem(c, x, y, 40, ("#ff7aa8", "#ffd45a", "#a88be0")[i % 3], "mf%d" % i)
    return to_pil(s).convert("RGB")


img("Main_screen_bg.jpg", 1024, 768, "background",
    "sunny garden with hills, a path, a fruit tree, fences and flowers", BG, main_bg)


def main_house(w, h):
    s, c = surface(w, h)
    ellipse(c, w / 2, h - 18, w * 0.45, 16)
    c.set_source_rgba(0.2, 0.3, 0.1, 0.25)
    c.fill()
    scenery.house(c, 20, 10, w - 40, h - 30, wall="#fff0c2", roof="#ef5f5a", door="#5aa8f0",
                  pattern="bricks", pattern_col="#f2dfae")
    return to_pil(s)


img("mainhome.png", 500, 480, "sprite", "the game's house: red roof, cream brick walls, blue door",
    "shown at scale 0.8 (400x384) in the middle, leaving room for the title top right and the "
    "play button in front", main_house)


def child(w, h, blink=False):
    """The helper character: a smiling child in dungarees holding a mop."""
    s, c = surface(w, h)
    cx = w * 0.52
    skin, hair = "#f7c9a0", "#7a4a2a"
    # shadow
    ellipse(c, cx, h - 12, w * 0.36, 10)
    c.set_source_rgba(0.2, 0.3, 0.1, 0.25)
    c.fill()
    # mop held in the left hand
    c.move_to(w * 0.16, h * 0.28)
    c.line_to(w * 0.2, h * 0.92)
    source(c, "#a86b3c")
    c.set_line_width(9)
    c.stroke()
    for k in range(7):
        c.move_to(w * (0.12 + k * 0.025), h * 0.88)
        c.curve_to(w * (0.1 + k * 0.03), h * 0.93, w * (0.1 + k * 0.035), h * 0.95, w * (0.08 + k * 0.04), h * 0.97)
    source(c, "#8fd6f5")
    c.set_line_width(7)
    c.stroke()
    # legs and shoes
    for dx in (-0.12, 0.1):
        rrect(c, cx + w * dx - 14, h * 0.72, 28, h * 0.18, 10)
        paint(c, "#3a6fc4", lw=3)
        ellipse(c, cx + w * dx + 4, h * 0.915, 26, 13)
        paint(c, "#ef5f5a", lw=3)
    # body: shirt and dungarees
    rrect(c, cx - w * 0.27, h * 0.42, w * 0.54, h * 0.34, 30)
    paint(c, "#ffd45a", lw=3.5)
    rrect(c, cx - w * 0.22, h * 0.52, w * 0.44, h * 0.26, 18)
    paint(c, "#4a86d8", lw=3.5)
    for dx in (-0.15, 0.15):
        c.move_to(cx + w * dx, h * 0.53)
        c.line_to(cx + w * dx * 1.1, h * 0.43)
    source(c, "#4a86d8")
    c.set_line_width(10)
    c.stroke()
    rrect(c, cx - w * 0.08, h * 0.58, w * 0.16, h * 0.07, 6)
    paint(c, "#5f98e6", lw=2)
    # arms
    c.move_to(cx - w * 0.25, h * 0.47)
    c.curve_to(cx - w * 0.36, h * 0.52, cx - w * 0.36, h * 0.5, w * 0.18, h * 0.5)
    c.move_to(cx + w * 0.25, h * 0.47)
    c.curve_to(cx + w * 0.36, h * 0.55, cx + w * 0.32, h * 0.6, cx + w * 0.3, h * 0.62)
    source(c, "#ffd45a")
    c.set_line_width(22)
    c.stroke()
    circle(c, w * 0.18, h * 0.5, 13)
    paint(c, skin, lw=3)
    circle(c, cx + w * 0.3, h * 0.63, 13)
    paint(c, skin, lw=3)
    # head
    hy = h * 0.26
    R = w * 0.27
    circle(c, cx, hy, R)
    paint(c, skin, lw=3.5)
    # hair
    c.new_sub_path()
    c.arc(cx, hy, R * 1.02, math.pi * 1.02, math.pi * 1.98)
    c.curve_to(cx + R * 0.6, hy - R * 0.4, cx + R * 0.1, hy - R * 0.2, cx - R * 0.2, hy - R * 0.45)
    c.curve_to(cx - R * 0.5, hy - R * 0.2, cx - R * 0.8, hy - R * 0.1, cx - R * 1.02, hy)
    c.close_path()
    paint(c, hair, lw=3)
    # pony tail with a bow
    ellipse(c, cx + R * 1.05, hy - R * 0.35, R * 0.3, R * 0.45)
    paint(c, hair, lw=3)
    core.heart(c, cx + R * 0.85, hy - R * 0.75, R * 0.22)
    paint(c, "#ef5f5a", lw=2.5)
    # face
    ey = hy + R * 0.05
    for dx in (-0.38, 0.38):
        if blink:
            c.new_sub_path()
            c.arc(cx + R * dx, ey, R * 0.14, 0.2, math.pi - 0.2)
            source(c, "#3a2a2a")
            c.set_line_width(4)
            c.stroke()
        else:
            ellipse(c, cx + R * dx, ey, R * 0.12, R * 0.16)
            source(c, "#3a2a2a")
            c.fill()
            circle(c, cx + R * dx + R * 0.04, ey - R * 0.06, R * 0.045)
            source(c, "#ffffff")
            c.fill()
    for dx in (-0.62, 0.62):
        ellipse(c, cx + R * dx, ey + R * 0.28, R * 0.14, R * 0.09)
        c.set_source_rgba(1, 0.5, 0.5, 0.5)
        c.fill()
    c.new_sub_path()
    c.arc(cx, ey + R * 0.22, R * 0.28, 0.25, math.pi - 0.25)
    c.close_path()
    paint(c, "#d9475a", outline="#a33344", lw=2.5)
    return to_pil(s)


img("main_screen_character_1.png", 240, 400, "sprite", "smiling child in yellow shirt and blue dungarees holding a mop, eyes open",
    "stands at the left (150, 384), 400 high so she fits between the screen edges", lambda w, h: child(w, h, False))
img("main_screen_character_2.png", 240, 400, "sprite", "the same child with her eyes closed (drawn over frame 1 to blink)",
    "identical to main_screen_character_1.png so that the blink only changes the eyes", lambda w, h: child(w, h, True))


def title_image(i):
    code, _own, title, sub, kind, accent = LANGUAGES[i]

    def make(w, h):
        s, c = surface(w, h)
        # a soft cloud-shaped badge behind the letters
        rrect(c, 10, 14, w - 20, h - 24, 48)
        paint(c, (1, 1, 1, 0.82), outline=alpha_of(accent, 0.9), lw=5)
        size = 92 if kind != "cjk" else 78
        t = _text(code, kind, title, size, accent, "#ffffff", 7)
        t = _fit(t, w - 50, h - 62)
        paste_pil(c, t, (w - t.width) // 2, 14 + max(0, (h - 62 - t.height) // 2))
        st = _text(code, kind if kind != "round" else "sans", sub, 28, darker(accent, 0.25), "#ffffff", 3)
        st = _fit(st, w - 70, 40)
        paste_pil(c, st, (w - st.width) // 2, h - 14 - st.height)
        for (x, y) in ((26, 26), (w - 30, 30)):
            scenery.sparkle(c, x, y, 12, "#ffd45a")
        return to_pil(s)
    return make


def alpha_of(col, a):
    return core.alpha(col, a)


for i in range(1, 12):
    code = LANGUAGES[i][0]
    img("Language_title_%d.png" % i, 420, 170, "title",
        "the game title in %s: '%s' with the line '%s'" % (LANG_ENGLISH[i], LANGUAGES[i][2], LANGUAGES[i][3]),
        "top right at (790, 624), pulsing between 0.8 and 0.9, so at most 378 wide: stays on screen",
        title_image(i))


def globe_icon(c, cx, cy, r):
    circle(c, cx, cy, r * 0.62)
    paint(c, "#ffffff", outline=(0.2, 0.2, 0.35, 0.35), lw=2.5)
    c.save()
    circle(c, cx, cy, r * 0.62)
    c.clip()
    for dx in (-0.3, 0.3):
        ellipse(c, cx + dx * r * 0.2, cy, r * 0.28, r * 0.62)
    c.move_to(cx - r, cy)
    c.line_to(cx + r, cy)
    c.move_to(cx - r, cy - r * 0.3)
    c.line_to(cx + r, cy - r * 0.3)
    c.move_to(cx - r, cy + r * 0.3)
    c.line_to(cx + r, cy + r * 0.3)
    source(c, "#5aa8f0")
    c.set_line_width(r * 0.07)
    c.stroke()
    c.restore()
    # speech bubble with 'A' and a CJK character
    t = text_image("A文", font("cjk", int(r * 0.55)), (255, 255, 255, 255), (60, 90, 160, 255), 3)
    paste_pil(c, t, int(cx - t.width / 2), int(cy + r * 0.55 - t.height / 2))


img("Multi_Button.png", 110, 110, "button", "round blue language button: a globe with 'A文'",
    "110x110 at (920, 240): a large round target, clear of the settings fan below it",
    lambda w, h: round_button(w, "#4a8fe0", globe_icon))

img("Main_scren_Play.png", 200, 200, "button", "big green round play button with a white triangle",
    "the main action for a small child: 200 across (160 at its smallest pulse)",
    lambda w, h: round_button(w, "#3fb15a", icon_play, pad=8))

# ------------------------------------------------------------ language popup
group("language popup")


def black_bg(w, h):
    return Image.new("RGBA", (w, h), (20, 16, 40, 150))


img("black_bg.png", 1024, 768, "button", "translucent dark veil over the whole screen",
    "covers the full 1024x768 so that nothing under the popup can be touched", black_bg)


def popup(w, h):
    s, c = surface(w, h)
    rrect(c, 8, 16, w - 16, h - 24, 46)
    source(c, (0.15, 0.1, 0.3, 0.3))
    c.fill()
    rrect(c, 6, 6, w - 12, h - 20, 46)
    paint(c, "#c98b55", lw=5)
    rrect(c, 26, 26, w - 52, h - 60, 32)
    paint(c, vgrad(26, h - 34, "#fff9ea", "#ffefc9"), outline="#e2c28a", lw=4)
    core.clip_pattern(c, lambda: rrect(c, 26, 26, w - 52, h - 60, 32), "dots",
                      (26, 26, w - 52, h - 60), (1, 0.85, 0.6, 0.35), scale=34)
    # a globe badge at the top
    circle(c, w / 2, 34, 30)
    paint(c, "#4a8fe0", outline="#ffffff", lw=5)
    globe_icon(c, w / 2, 34, 34)
    return to_pil(s)


img("popup.png", 680, 690, "panel", "wooden-framed cream board with a globe badge, behind the eleven language buttons",
    "spans x 172-852 and y 39-729 around the centre, so it holds the 3-column grid (x 310-710, y 180-650) "
    "and the close button sits on its top-right corner (815, 725)", popup)

img("PopUp_Close.png", 90, 90, "button", "red round close button with a white cross",
    "90x90 on the popup's top-right corner: easy to find and hit", lambda w, h: round_button(w, "#ef5f5a", icon_close))


def language_button(i):
    code, own, _t, _s, kind, accent = LANGUAGES[i]

    def make(w, h):
        s, c = surface(w, h)
        rrect(c, 6, 12, w - 12, h - 16, 44)
        source(c, (0.15, 0.1, 0.3, 0.3))
        c.fill()
        rrect(c, 6, 6, w - 12, h - 18, 44)
        paint(c, "#ffffff", outline=darker(accent, 0.45), lw=4)
        rrect(c, 16, 16, w - 32, h - 38, 34)
        paint(c, vgrad(16, h - 22, lighter(accent, 0.3), accent, darker(accent, 0.12)), outline=None)
        shine(c, w * 0.28, h * 0.22, w * 0.16, h * 0.06, a=0.45, angle=0)
        t = _text(code, kind if kind != "round" else "sans", own, 66 if kind != "cjk" else 60,
                  "#ffffff", darker(accent, 0.45), 5)
        t = _fit(t, w - 60, h - 60)
        paste_pil(c, t, (w - t.width) // 2, (h - 12 - t.height) // 2)
        return to_pil(s)
    return make


for i in range(1, 12):
    img("Language_%d.png" % i, 300, 190, "button",
        "language button: '%s' (%s) in white on a coloured pill" % (LANGUAGES[i][1], LANG_ENGLISH[i]),
        "shown at 0.5-0.6 (150-180 x 95-114) on a 200 x 140-170 grid: each a clear target with a gap",
        language_button(i))

# ------------------------------------------------------------ level screen
group("level screen")


def level_bg(w, h):
    s, c = surface(w, h)
    scenery.sky(c, w, h, "#9fd9ff", "#fff1f6")
    for i in range(9):
        a = i * math.pi / 9
        polygon(c, [(512, 900), (512 + math.cos(a) * 1400, 900 - math.sin(a) * 1400),
                    (512 + math.cos(a + math.pi / 18) * 1400, 900 - math.sin(a + math.pi / 18) * 1400)])
    c.set_source_rgba(1, 1, 1, 0.22)
    c.fill()
    scenery.cloud(c, 150, 200, 55)
    scenery.cloud(c, 880, 170, 60)
    scenery.cloud(c, 600, 70, 40)
    scenery.hills(c, w, h, 600, ("#b2e596", "#90d670"), key="levelhills")
    scenery.ground(c, w, h, 690, "#7ccc5a", "#5fb346")
    scenery.grass_tufts(c, w, 700, 760, "leveltufts", n=40)
    for i, x in enumerate((60, 250, 780, 980)):
        scenery.flower_stem(c, x, 740, 36, ("#ff7aa8", "#ffd45a", "#a88be0", "#ffffff")[i], "lf%d" % i)
    r = core.rng("levelsparkle")
    for _ in range(14):
        scenery.sparkle(c, r.uniform(20, 1000), r.uniform(20, 560), r.uniform(5, 11), "#ffffff")
    return to_pil(s).convert("RGB")


img("Level_Screen_bg.jpg", 1024, 768, "background", "light sky with soft sunrays, clouds and a meadow strip", BG, level_bg)


def page_button(right):
    def make(w, h):
        s, c = surface(w, h)
        rrect(c, 6, 12, w - 12, h - 16, h / 2 - 6)
        source(c, (0.15, 0.1, 0.3, 0.3))
        c.fill()
        rrect(c, 6, 6, w - 12, h - 18, h / 2 - 8)
        col = "#f39a3c"
        paint(c, "#ffffff", outline=darker(col, 0.45), lw=4)
        rrect(c, 15, 15, w - 30, h - 36, h / 2 - 18)
        paint(c, vgrad(15, h - 21, lighter(col, 0.3), col), outline=None)
        icon_arrow(c, w / 2, (h - 12) / 2, h * 0.42, right)
        shine(c, w * 0.3, h * 0.24, w * 0.14, h * 0.06, a=0.5, angle=0)
        return to_pil(s)
    return make


img("Next-Button.png", 150, 110, "button", "orange pill button with an arrow pointing right (next page)",
    "150x110 at (800, 90): wide finger target, dimmed (opacity 150) on the last page", page_button(True))
img("Previous-Button.png", 150, 110, "button", "orange pill button with an arrow pointing left (previous page)",
    "150x110 at (150, 90): wide finger target, dimmed (opacity 150) on the first page", page_button(False))
