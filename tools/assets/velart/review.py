"""Review pictures (not shipped): contact sheets that show every image at its
size with its name, and composed screens with hit boxes drawn."""
import os

from PIL import Image, ImageDraw

from . import core
from .registry import ASSETS, get

PAGE_W, PAGE_H = 1600, 1200


def _checker(w, h, s=12):
    im = Image.new("RGB", (w, h), (236, 236, 240))
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range(0, w, s):
            if (x // s + y // s) % 2:
                d.rectangle([x, y, x + s - 1, y + s - 1], fill=(214, 214, 222))
    return im


def contact_sheets(out_dir, names=None):
    """Lays the images out in pages. Each image is drawn at its real size when it
    fits the cell, otherwise scaled down (the cell says by how much)."""
    os.makedirs(out_dir, exist_ok=True)
    names = names or [n for n, a in ASSETS.items() if a.fmt in ("png", "jpg")]
    label_font = core.font("sans", 13)
    pages = []
    page = None
    x = y = 0
    row_h = 0
    idx = 0

    def new_page():
        nonlocal page, x, y, row_h
        if page is not None:
            pages.append(page)
        page = Image.new("RGB", (PAGE_W, PAGE_H), (250, 250, 252))
        x, y, row_h = 8, 8, 0

    new_page()
    for n in names:
        im = get(n)
        a = ASSETS[n]
        # cell: image at 1:1 up to 380 x 300, else scaled
        maxw, maxh = 380, 300
        s = min(1.0, maxw / im.width, maxh / im.height)
        tw, th = max(1, int(im.width * s)), max(1, int(im.height * s))
        lab1 = n
        lab2 = "%dx%d%s" % (a.width, a.height, "" if s == 1 else "  (shown x%.2f)" % s)
        cw = int(max(tw, label_font.getlength(lab1), 120)) + 12
        ch = th + 44
        if x + cw > PAGE_W:
            x = 8
            y += row_h + 8
            row_h = 0
        if y + ch > PAGE_H:
            new_page()
        cell = _checker(cw - 4, ch - 4)
        thumb = im.resize((tw, th), Image.LANCZOS) if s < 1 else im
        if thumb.mode == "RGBA":
            cell.paste(thumb, (4, 4), thumb)
        else:
            cell.paste(thumb, (4, 4))
        d = ImageDraw.Draw(cell)
        d.rectangle([3, 3, 4 + tw, 4 + th], outline=(255, 80, 120))
        d.text((4, th + 7), lab1, fill=(20, 20, 40), font=label_font)
        d.text((4, th + 23), lab2, fill=(90, 60, 120), font=label_font)
        page.paste(cell, (x, y))
        x += cw + 4
        row_h = max(row_h, ch)
        idx += 1
    pages.append(page)
    paths = []
    for i, p in enumerate(pages, 1):
        path = os.path.join(out_dir, "contact_%02d.png" % i)
        p.save(path)
        paths.append(path)
    return paths
