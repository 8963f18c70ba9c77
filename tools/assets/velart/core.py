"""Drawing kit shared by every asset: palette, paths, soft outlines, patterns,
dirt and foam, silhouettes, text, and conversion between cairo and PIL.

Everything is deterministic: randomness comes from rng(name), a generator
seeded from a text, never from the clock.
"""
import math
import random
import zlib

import cairo
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

# --------------------------------------------------------------- palette
# One palette for the whole game: warm, bright, slightly soft colours.
PAL = {
    "sky": "#8fd6f5", "sky2": "#c9efff", "cloud": "#ffffff",
    "grass": "#7ccc5a", "grass2": "#5fb346", "leaf": "#4faa3c", "leaf2": "#8ed35a",
    "wood": "#c98b55", "wood2": "#a86b3c", "wood3": "#e4b07a", "trunk": "#9a6236",
    "red": "#ef5f5a", "orange": "#f8a346", "yellow": "#ffd45a", "cream": "#fff3d6",
    "pink": "#f58fb6", "rose": "#ffc2d6", "purple": "#a88be0", "lilac": "#d7c6f5",
    "blue": "#5aa8f0", "navy": "#3a5ca8", "teal": "#46c2b4", "mint": "#a6ead7",
    "white": "#ffffff", "grey": "#b9c2cc", "grey2": "#8e99a6", "dark": "#4a4456",
    "brown": "#8a5a3a", "mud": "#8d6e4e", "dust": "#9b8c7a", "water": "#7fcff5",
    "tile": "#e9f4fb", "tile2": "#cfe6f3", "metal": "#c8d3dc", "metal2": "#97a6b3",
    "gold": "#f6c94a", "skin": "#f7c9a0", "hair": "#7a4a2a",
}

OUTLINE_DARKEN = 0.42   # outline = fill darkened by this much: soft, never black


def hexc(h, a=1.0):
    """'#rrggbb' (or a palette key) -> (r, g, b, a) floats."""
    if isinstance(h, tuple):
        return h if len(h) == 4 else (h[0], h[1], h[2], a)
    h = PAL.get(h, h)
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def darker(c, f=OUTLINE_DARKEN):
    r, g, b, a = hexc(c)
    return (r * (1 - f), g * (1 - f), b * (1 - f), a)


def lighter(c, f=0.35):
    r, g, b, a = hexc(c)
    return (r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a)


def alpha(c, a):
    r, g, b, _ = hexc(c)
    return (r, g, b, a)


def mix(c1, c2, t):
    a, b = hexc(c1), hexc(c2)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def rng(*key):
    """A random generator seeded from the given text parts."""
    return random.Random(zlib.crc32("|".join(str(k) for k in key).encode()))


# --------------------------------------------------------------- surfaces
def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    c = cairo.Context(s)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, c


def to_pil(s):
    s.flush()
    return Image.frombuffer("RGBA", (s.get_width(), s.get_height()), bytes(s.get_data()),
                            "raw", "BGRa", s.get_stride(), 1).copy()


def from_pil(im):
    im = im.convert("RGBA")
    data = bytearray(im.convert("RGBa").tobytes("raw", "BGRa"))
    s = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, im.width, im.height,
                                           im.width * 4)
    return s  # pycairo keeps a reference to `data` for the surface's life


def paste_pil(ctx, im, x, y, a=1.0):
    """Draws a PIL image on a cairo context with its top-left at (x, y)."""
    s = from_pil(im)
    ctx.save()
    ctx.set_source_surface(s, x, y)
    ctx.paint_with_alpha(a)
    ctx.restore()


# --------------------------------------------------------------- paths
def rrect(c, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def ellipse(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(max(rx, 0.01), max(ry, 0.01))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.close_path()


def circle(c, cx, cy, r):
    ellipse(c, cx, cy, r, r)


def smooth(c, pts, closed=True, tension=0.5):
    """A smooth curve through the points (Catmull-Rom as Bezier pieces)."""
    n = len(pts)
    if n < 2:
        return
    c.move_to(*pts[0])
    rng_ = range(n) if closed else range(n - 1)
    for i in rng_:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        k = tension / 3.0 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        c.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        c.close_path()


def blob_pts(cx, cy, rx, ry, r, n=10, jitter=0.22, phase=None):
    ph = r.uniform(0, 2 * math.pi) if phase is None else phase
    pts = []
    for i in range(n):
        a = ph + 2 * math.pi * i / n
        k = 1 + r.uniform(-jitter, jitter)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


def blob(c, cx, cy, rx, ry, r, n=10, jitter=0.22):
    smooth(c, blob_pts(cx, cy, rx, ry, r, n, jitter))


def polygon(c, pts):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()


def star(c, cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        rr = ro if i % 2 == 0 else ri
        a = rot + math.pi * i / n
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    polygon(c, pts)


def round_star(c, cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        rr = ro if i % 2 == 0 else ri
        a = rot + math.pi * i / n
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    smooth(c, pts, tension=0.25)


def heart(c, cx, cy, s):
    """A heart whose width is about 2*s, centred on (cx, cy)."""
    c.move_to(cx, cy + s * 0.95)
    c.curve_to(cx - s * 1.35, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45)
    c.curve_to(cx + s * 0.95, cy - s * 1.05, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.95)
    c.close_path()


# --------------------------------------------------------------- painting
def source(c, col):
    if isinstance(col, cairo.Pattern):
        c.set_source(col)
    else:
        c.set_source_rgba(*hexc(col))


def paint(c, fill, outline="auto", lw=4.0):
    """Fills the current path and strokes it with a soft outline (a darker
    shade of the fill unless given)."""
    if fill is not None:
        source(c, fill)
        c.fill_preserve()
    if outline == "auto":
        base = fill if not isinstance(fill, cairo.Pattern) else "#888888"
        outline = darker(base)
    if outline is not None and lw > 0:
        source(c, outline)
        c.set_line_width(lw)
        c.stroke_preserve()
    c.new_path()


def vgrad(y0, y1, *stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, tuple) and len(s) == 2 and isinstance(s[0], float):
            g.add_color_stop_rgba(s[0], *hexc(s[1]))
        else:
            g.add_color_stop_rgba(i / max(1, n - 1), *hexc(s))
    return g


def hgrad(x0, x1, *stops):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    n = len(stops)
    for i, s in enumerate(stops):
        g.add_color_stop_rgba(i / max(1, n - 1), *hexc(s))
    return g


def rgrad(cx, cy, r, *stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    n = len(stops)
    for i, s in enumerate(stops):
        g.add_color_stop_rgba(i / max(1, n - 1), *hexc(s))
    return g


def shine(c, cx, cy, rx, ry, a=0.45, angle=-0.5):
    """A small soft highlight, the glint that makes flat shapes friendly."""
    c.save()
    c.translate(cx, cy)
    c.rotate(angle)
    ellipse(c, 0, 0, rx, ry)
    c.set_source_rgba(1, 1, 1, a)
    c.fill()
    c.restore()


def line(c, pts, col, lw, closed=False):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if closed:
        c.close_path()
    source(c, col)
    c.set_line_width(lw)
    c.stroke()


def curve(c, pts, col, lw, closed=False):
    smooth(c, pts, closed=closed)
    source(c, col)
    c.set_line_width(lw)
    c.stroke()


# --------------------------------------------------------------- patterns
def pattern(c, kind, x, y, w, h, col, scale=20.0, r=None, lw=None):
    """Draws a repeated motif over the box (the caller clips to a shape)."""
    source(c, col)
    s = scale
    if kind == "stripes":
        c.set_line_width(lw or s * 0.35)
        i = -h
        while i < w + h:
            c.move_to(x + i, y)
            c.line_to(x + i + h, y + h)
            i += s
        c.stroke()
    elif kind == "hstripes":
        yy = y + s / 2
        while yy < y + h + s:
            c.rectangle(x, yy, w, s * 0.4)
            yy += s
        c.fill()
    elif kind == "vstripes":
        xx = x + s / 2
        while xx < x + w + s:
            c.rectangle(xx, y, s * 0.4, h)
            xx += s
        c.fill()
    elif kind == "dots":
        row = 0
        yy = y
        while yy < y + h + s:
            xx = x + (s / 2 if row % 2 else 0)
            while xx < x + w + s:
                circle(c, xx, yy, s * 0.18)
                xx += s
            yy += s * 0.87
            row += 1
        c.fill()
    elif kind == "checks":
        yy, row = y, 0
        while yy < y + h:
            xx = x + (s if row % 2 else 0)
            while xx < x + w:
                c.rectangle(xx, yy, s, s)
                xx += 2 * s
            yy += s
            row += 1
        c.fill()
    elif kind == "hearts":
        row, yy = 0, y + s / 2
        while yy < y + h + s:
            xx = x + (s / 2 if row % 2 else 0) + s / 2
            while xx < x + w + s:
                heart(c, xx, yy, s * 0.22)
                xx += s
            yy += s * 0.9
            row += 1
        c.fill()
    elif kind == "stars":
        row, yy = 0, y + s / 2
        while yy < y + h + s:
            xx = x + (s / 2 if row % 2 else 0) + s / 2
            while xx < x + w + s:
                star(c, xx, yy, s * 0.26, s * 0.11)
                xx += s
            yy += s * 0.9
            row += 1
        c.fill()
    elif kind == "waves":
        c.set_line_width(lw or s * 0.18)
        yy = y + s / 2
        while yy < y + h + s:
            c.move_to(x - s, yy)
            xx = x - s
            while xx < x + w + s:
                c.curve_to(xx + s * 0.25, yy - s * 0.3, xx + s * 0.25, yy - s * 0.3, xx + s * 0.5, yy)
                c.curve_to(xx + s * 0.75, yy + s * 0.3, xx + s * 0.75, yy + s * 0.3, xx + s, yy)
                xx += s
            yy += s * 0.7
        c.stroke()
    elif kind == "flowers":
        row, yy = 0, y + s / 2
        while yy < y + h + s:
            xx = x + (s / 2 if row % 2 else 0) + s / 2
            while xx < x + w + s:
                for k in range(5):
                    a = k * 2 * math.pi / 5
                    circle(c, xx + math.cos(a) * s * 0.16, yy + math.sin(a) * s * 0.16, s * 0.11)
                xx += s
            yy += s * 0.9
            row += 1
        c.fill()
    elif kind == "grid":
        c.set_line_width(lw or max(1.5, s * 0.08))
        xx = x
        while xx <= x + w:
            c.move_to(xx, y)
            c.line_to(xx, y + h)
            xx += s
        yy = y
        while yy <= y + h:
            c.move_to(x, yy)
            c.line_to(x + w, yy)
            yy += s
        c.stroke()
    elif kind == "bricks":
        c.set_line_width(lw or max(1.5, s * 0.1))
        yy, row = y, 0
        bh = s * 0.5
        while yy <= y + h:
            c.move_to(x, yy)
            c.line_to(x + w, yy)
            xx = x + (s / 2 if row % 2 else 0)
            while xx <= x + w:
                c.move_to(xx, yy)
                c.line_to(xx, yy + bh)
                xx += s
            yy += bh
            row += 1
        c.stroke()
    elif kind == "planks":
        c.set_line_width(lw or max(1.5, s * 0.08))
        xx = x
        while xx <= x + w:
            c.move_to(xx, y)
            c.line_to(xx, y + h)
            xx += s
        c.stroke()
    elif kind == "hplanks":
        c.set_line_width(lw or max(1.5, s * 0.08))
        yy = y
        while yy <= y + h:
            c.move_to(x, yy)
            c.line_to(x + w, yy)
            yy += s
        c.stroke()
    elif kind == "scales":
        c.set_line_width(lw or max(1.5, s * 0.1))
        row, yy = 0, y
        while yy < y + h + s:
            xx = x + (s / 2 if row % 2 else 0)
            while xx < x + w + s:
                c.new_sub_path()
                c.arc(xx, yy, s / 2, 0, math.pi)
                xx += s
            yy += s * 0.45
            row += 1
        c.stroke()
    elif kind == "zigzag":
        c.set_line_width(lw or s * 0.2)
        yy = y + s / 2
        while yy < y + h + s:
            xx = x - s
            c.move_to(xx, yy)
            while xx < x + w + s:
                c.line_to(xx + s / 2, yy - s * 0.3)
                c.line_to(xx + s, yy)
                xx += s
            c.stroke()
            yy += s * 0.75
    else:
        raise ValueError(kind)


def clip_pattern(c, path_fn, kind, box, col, scale=20.0, **kw):
    c.save()
    path_fn()
    c.clip()
    pattern(c, kind, *box, col, scale, **kw)
    c.restore()


# --------------------------------------------------------------- PIL helpers
def blur(im, r):
    return im.filter(ImageFilter.GaussianBlur(r))


def alpha_mask(im):
    return im.getchannel("A")


def silhouette(im, fill=(50, 45, 70, 90), edge=(255, 255, 255, 230), edge_w=3, dash=0,
               inset=0):
    """The outline of an object derived from its own shape: a soft translucent
    fill of the object's silhouette with a light rim along its edge."""
    a = im.getchannel("A").point(lambda v: 255 if v > 60 else 0)
    if inset:
        a = a.filter(ImageFilter.MinFilter(inset * 2 + 1))
    k = edge_w * 2 + 1
    inner = a.filter(ImageFilter.MinFilter(k))
    rim = ImageChops.subtract(a, inner)
    if dash:
        stripes = Image.new("L", im.size, 0)
        d = ImageDraw.Draw(stripes)
        for i in range(-im.height, im.width, dash * 2):
            d.polygon([(i, 0), (i + dash, 0), (i + dash + im.height, im.height),
                       (i + im.height, im.height)], fill=255)
        rim = ImageChops.multiply(rim, stripes)
    out = Image.new("RGBA", im.size, (0, 0, 0, 0))
    body = Image.new("RGBA", im.size, fill)
    out.paste(body, (0, 0), a.point(lambda v: v * fill[3] // 255))
    out = blur(out, 0.6)
    rim_l = Image.new("RGBA", im.size, edge)
    out.alpha_composite(Image.composite(rim_l, Image.new("RGBA", im.size, (0, 0, 0, 0)),
                                        blur(rim, 0.7)))
    return out


def drop_shadow(im, dx=0, dy=6, r=5, a=70):
    """Returns the image over a soft ground shadow (same size)."""
    m = im.getchannel("A").point(lambda v: v * a // 255)
    sh = Image.new("RGBA", im.size, (40, 30, 60, 0))
    sh.putalpha(m)
    sh = blur(sh, r)
    out = Image.new("RGBA", im.size, (0, 0, 0, 0))
    out.alpha_composite(sh, (dx, dy))
    out.alpha_composite(im)
    return out


def fit_inside(im, w, h):
    """Scales an image down (keeping its aspect) to fit a w x h box."""
    s = min(w / im.width, h / im.height)
    return im.resize((max(1, round(im.width * s)), max(1, round(im.height * s))), Image.LANCZOS)


def with_opacity(im, a):
    out = im.copy()
    out.putalpha(im.getchannel("A").point(lambda v: int(v * a)))
    return out


# --------------------------------------------------------------- text
FONTS = {
    "round": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "sans": "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "cjk": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "arabic": "/usr/share/fonts/truetype/noto/NotoKufiArabic-Bold.ttf",
    "deva": "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
}
CJK_INDEX = {"ja": 0, "ko": 1, "zh": 2, "tc": 3}


def font(kind, size, lang=None):
    path = FONTS[kind]
    index = CJK_INDEX.get(lang, 2) if kind == "cjk" else 0
    return ImageFont.truetype(path, size, index=index, layout_engine=ImageFont.Layout.RAQM)


def text_image(text, fnt, fill, stroke=None, stroke_w=0, shadow=None, direction=None,
               language=None):
    """Renders one line of text tightly into an RGBA image (shaped with raqm,
    so Arabic joins and Devanagari clusters come out right)."""
    kw = {}
    if direction:
        kw["direction"] = direction
    if language:
        kw["language"] = language
    pad = stroke_w + 8
    box = fnt.getbbox(text, stroke_width=stroke_w, **kw)
    w, h = box[2] - box[0] + 2 * pad, box[3] - box[1] + 2 * pad
    im = Image.new("RGBA", (w, h + (6 if shadow else 0)), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    org = (pad - box[0], pad - box[1])
    if shadow:
        d.text((org[0], org[1] + 5), text, font=fnt, fill=shadow, stroke_width=stroke_w,
               stroke_fill=shadow, **kw)
    d.text(org, text, font=fnt, fill=fill, stroke_width=stroke_w,
           stroke_fill=stroke if stroke else fill, **kw)
    bb = im.getbbox()
    return im.crop(bb) if bb else im


def rgb255(col):
    r, g, b, a = hexc(col)
    return (int(r * 255), int(g * 255), int(b * 255), int(a * 255))


# --------------------------------------------------------------- dirt kit
def dirt(w, h, key, col="dust", speck="#6e5f50", density=1.0, alpha_=0.78, soft=2.0):
    """A patch of dust or grime: a soft cloud of translucent blobs with specks.
    Semi-transparent on purpose, so that fading it out reads as cleaning."""
    r = rng("dirt", key)
    s, c = surface(w, h)
    cx, cy = w / 2, h / 2
    n = int(9 * density) + 4
    for _ in range(n):
        rx = r.uniform(0.18, 0.34) * w
        ry = r.uniform(0.18, 0.34) * h
        px = cx + r.uniform(-0.5, 0.5) * (w / 2 - rx) * 1.4
        py = cy + r.uniform(-0.5, 0.5) * (h / 2 - ry) * 1.4
        blob(c, px, py, rx, ry, r, n=9, jitter=0.25)
        source(c, alpha(col, r.uniform(0.25, 0.45)))
        c.fill()
    for _ in range(int(40 * density * (w * h) / 20000) + 8):
        ang = r.uniform(0, 2 * math.pi)
        d = r.random() ** 0.7
        px = cx + math.cos(ang) * d * w * 0.42
        py = cy + math.sin(ang) * d * h * 0.42
        circle(c, px, py, r.uniform(1.2, 3.4) * max(1, min(w, h) / 110))
        source(c, alpha(speck, r.uniform(0.5, 0.85)))
        c.fill()
    im = to_pil(s)
    im = blur(im, soft)
    # crisp specks on top of the soft cloud
    s2, c2 = surface(w, h)
    for _ in range(int(14 * density) + 4):
        px = cx + r.uniform(-0.38, 0.38) * w
        py = cy + r.uniform(-0.38, 0.38) * h
        circle(c2, px, py, r.uniform(1.5, 3.0) * max(1, min(w, h) / 120))
        source(c2, alpha(speck, 0.8))
        c2.fill()
    im.alpha_composite(to_pil(s2))
    return with_opacity(im, alpha_ / 0.78 if alpha_ < 0.78 else 1.0)


def stain(w, h, key, col="mud", alpha_=0.7, rim=True, n=1, drips=True):
    """A splash or smear: an irregular blot with droplets around it and, on
    walls, a drip running down. Semi-transparent so that fading reads."""
    r = rng("stain", key)
    s, c = surface(w, h)
    fill = alpha(col, alpha_)
    edge = alpha(darker(col, 0.18), min(1, alpha_ + 0.1))
    spots = []
    if n == 1:
        spots.append((w / 2, h * 0.46, w * 0.34, h * 0.32))
    else:
        for i in range(n):
            rx = w * r.uniform(0.14, 0.22)
            ry = h * r.uniform(0.14, 0.22)
            spots.append((r.uniform(rx + 4, w - rx - 4), r.uniform(ry + 4, h * 0.8 - ry), rx, ry))
    for cx, cy, rx, ry in spots:
        pts = blob_pts(cx, cy, rx, ry, r, n=14, jitter=0.28)
        smooth(c, pts)
        source(c, fill)
        c.fill_preserve()
        if rim:
            source(c, edge)
            c.set_line_width(max(1.5, min(w, h) / 45))
            c.stroke()
        c.new_path()
        for _ in range(7):
            a = r.uniform(0, 2 * math.pi)
            d = r.uniform(1.15, 1.5)
            px, py = cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d
            rr = max(1.5, min(rx, ry) * r.uniform(0.08, 0.2))
            if rr < px < w - rr and rr < py < h - rr:
                circle(c, px, py, rr)
                source(c, fill)
                c.fill()
        if drips and r.random() < 0.8:
            dx = cx + r.uniform(-0.4, 0.4) * rx
            dl = r.uniform(0.25, 0.45) * h
            top = cy + ry * 0.5
            bot = min(h - 6, top + dl)
            dw = max(3, rx * 0.16)
            rrect(c, dx - dw / 2, top, dw, bot - top, dw / 2)
            source(c, fill)
            c.fill()
            circle(c, dx, bot, dw * 0.9)
            source(c, fill)
            c.fill()
        shine(c, cx - rx * 0.3, cy - ry * 0.35, rx * 0.18, ry * 0.1, a=0.25)
    return blur(to_pil(s), 0.7)


def puddle(w, h, key, col="water", alpha_=0.62):
    """A water puddle: light blue, translucent, with glints."""
    r = rng("puddle", key)
    s, c = surface(w, h)
    pts = blob_pts(w / 2, h / 2, w * 0.45, h * 0.40, r, n=11, jitter=0.14)
    smooth(c, pts)
    source(c, alpha(col, alpha_))
    c.fill_preserve()
    source(c, alpha(darker(col, 0.2), 0.75))
    c.set_line_width(max(2.5, h / 18))
    c.stroke()
    # inner lighter pool
    pts2 = blob_pts(w * 0.47, h * 0.46, w * 0.30, h * 0.24, r, n=9, jitter=0.15)
    smooth(c, pts2)
    source(c, alpha(lighter(col, 0.35), 0.5))
    c.fill()
    shine(c, w * 0.33, h * 0.38, w * 0.09, h * 0.06, a=0.7, angle=-0.2)
    shine(c, w * 0.62, h * 0.62, w * 0.05, h * 0.035, a=0.55, angle=-0.2)
    # a couple of drops
    for _ in range(2):
        px = r.uniform(0.15, 0.85) * w
        py = r.choice([0.12, 0.88]) * h
        circle(c, px, py, max(2, h / 14))
        source(c, alpha(col, alpha_))
        c.fill()
    return to_pil(s)


def foam(w, h, key, col="#ffffff", tint="#bfe6ff", alpha_=0.92, coverage=1.0, n=None):
    """Soap foam: a heap of white bubbles with blue rims and glints."""
    r = rng("foam", key)
    s, c = surface(w, h)
    cnt = n or int((w * h) / 420 * coverage) + 6
    unit = min(w, h)
    bubbles = []
    for _ in range(cnt):
        rad = r.uniform(0.06, 0.16) * unit
        ang = r.uniform(0, 2 * math.pi)
        d = r.random() ** 0.6
        px = w / 2 + math.cos(ang) * d * (w / 2 - rad - 2)
        py = h / 2 + math.sin(ang) * d * (h / 2 - rad - 2)
        bubbles.append((px, py, rad))
    bubbles.sort(key=lambda b: b[1])
    lw = max(1.5, unit / 60)
    for px, py, rad in bubbles:
        circle(c, px, py, rad)
        source(c, alpha(col, alpha_))
        c.fill_preserve()
        source(c, alpha(tint, 0.95))
        c.set_line_width(lw)
        c.stroke()
        shine(c, px - rad * 0.35, py - rad * 0.4, rad * 0.28, rad * 0.16, a=0.9, angle=-0.6)
    return to_pil(s)


def liquid(w, h, key, col="#ff9ccf", alpha_=0.72):
    """Poured liquid soap: a glossy translucent splash."""
    r = rng("liquid", key)
    s, c = surface(w, h)
    pts = blob_pts(w / 2, h / 2, w * 0.44, h * 0.38, r, n=12, jitter=0.2)
    smooth(c, pts)
    source(c, alpha(col, alpha_))
    c.fill_preserve()
    source(c, alpha(darker(col, 0.15), 0.85))
    c.set_line_width(max(2, min(w, h) / 28))
    c.stroke()
    for _ in range(4):
        px, py = r.uniform(0.2, 0.8) * w, r.uniform(0.25, 0.75) * h
        circle(c, px, py, min(w, h) * r.uniform(0.05, 0.09))
        source(c, alpha(lighter(col, 0.5), 0.7))
        c.fill()
    shine(c, w * 0.35, h * 0.35, w * 0.12, h * 0.07, a=0.75)
    return to_pil(s)


def cobweb(w, h, key, col="#f4f4f8", spider=True, corner=None):
    """A cobweb: spokes and a sagging spiral, with a small friendly spider."""
    r = rng("web", key)
    s, c = surface(w, h)
    if corner == "tl":
        cx, cy, R = 4, 4, math.hypot(w, h) * 0.95
        angs = [r.uniform(0.05, 0.12) + i * (math.pi / 2 - 0.1) / 6 for i in range(7)]
    elif corner == "tr":
        cx, cy, R = w - 4, 4, math.hypot(w, h) * 0.95
        angs = [math.pi / 2 + 0.05 + i * (math.pi / 2 - 0.1) / 6 for i in range(7)]
    else:
        cx, cy, R = w / 2, h / 2, min(w, h) * 0.5
        angs = [i * 2 * math.pi / 9 + r.uniform(-0.1, 0.1) for i in range(9)]
    lwk = max(1.6, min(w, h) / 70)
    # dark halo so white threads read on light walls
    for halo, colr, lwv in ((1, (0.35, 0.35, 0.45, 0.35), lwk * 2.6), (0, hexc(col, 0.95), lwk)):
        for a in angs:
            ex = cx + math.cos(a) * R
            ey = cy + math.sin(a) * R
            ex = min(max(ex, 3), w - 3)
            ey = min(max(ey, 3), h - 3)
            c.move_to(cx, cy)
            c.line_to(ex, ey)
        c.set_source_rgba(*colr)
        c.set_line_width(lwv)
        c.stroke()
        rings = 5
        for k in range(1, rings + 1):
            rr = R * k / (rings + 0.6)
            pts = []
            for a in angs:
                pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
            first = True
            for i in range(len(pts) - (0 if corner is None else 1)):
                p1 = pts[i]
                p2 = pts[(i + 1) % len(pts)]
                mx = (p1[0] + p2[0]) / 2 + (cx - (p1[0] + p2[0]) / 2) * 0.12
                my = (p1[1] + p2[1]) / 2 + (cy - (p1[1] + p2[1]) / 2) * 0.12
                if first:
                    c.move_to(*p1)
                    first = False
                else:
                    c.move_to(*p1)
                c.curve_to(mx, my, mx, my, *p2)
            c.set_source_rgba(*colr)
            c.set_line_width(lwv * 0.85)
            c.stroke()
    if spider:
        sx = cx + (w * 0.22 if corner != "tr" else -w * 0.22)
        sy = cy + h * (0.45 if corner else 0.18)
        if corner is None:
            sx, sy = cx + w * 0.12, cy + h * 0.14
        c.move_to(sx, cy if corner is None else 4)
        c.line_to(sx, sy)
        c.set_source_rgba(0.3, 0.3, 0.35, 0.8)
        c.set_line_width(1.2)
        c.stroke()
        sr = min(w, h) * 0.07
        for side in (-1, 1):
            for k in range(4):
                a0 = -0.9 + k * 0.55
                c.move_to(sx, sy)
                c.curve_to(sx + side * sr * 1.3, sy + math.sin(a0) * sr * 1.2 - sr * 0.5,
                           sx + side * sr * 1.8, sy + math.sin(a0) * sr * 1.4,
                           sx + side * sr * 2.0, sy + math.sin(a0) * sr * 1.6 + sr * 0.6)
        c.set_source_rgba(*hexc("#4a3f5c"))
        c.set_line_width(max(1.5, sr / 4))
        c.stroke()
        circle(c, sx, sy, sr)
        paint(c, "#5b4d73", lw=1.5)
        circle(c, sx - sr * 0.35, sy - sr * 0.15, sr * 0.3)
        circle(c, sx + sr * 0.35, sy - sr * 0.15, sr * 0.3)
        source(c, "#ffffff")
        c.fill()
        circle(c, sx - sr * 0.3, sy - sr * 0.1, sr * 0.14)
        circle(c, sx + sr * 0.4, sy - sr * 0.1, sr * 0.14)
        source(c, "#222222")
        c.fill()
    return to_pil(s)
