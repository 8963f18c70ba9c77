"""The list of every asset file: name, size, kind, what it shows, why that size,
and the function that makes it. The manifest is written from this list."""
from dataclasses import dataclass, field
from typing import Callable, Optional

from PIL import Image


@dataclass
class Asset:
    name: str
    width: Optional[int]
    height: Optional[int]
    kind: str
    depicts: str
    size_reason: str = ""
    make: Optional[Callable] = None
    duration: str = ""           # "min-max" seconds, sounds only
    group: str = ""
    extra: dict = field(default_factory=dict)

    @property
    def fmt(self):
        return self.name.rsplit(".", 1)[-1].lower()


ASSETS = {}
_cache = {}
_group = [""]


def group(name):
    _group[0] = name


def image(name, w, h, kind, depicts, reason="", **extra):
    """Decorator: registers fn(w, h) -> PIL image as the maker of `name`."""
    def deco(fn):
        add(Asset(name, w, h, kind, depicts, reason, fn, group=_group[0], extra=extra))
        return fn
    return deco


def add(asset):
    if asset.name in ASSETS:
        raise ValueError("asset listed twice: " + asset.name)
    if not asset.group:
        asset.group = _group[0]
    ASSETS[asset.name] = asset
    return asset


def img(name, w, h, kind, depicts, reason, fn, **extra):
    """Registers with a maker that takes (w, h)."""
    return add(Asset(name, w, h, kind, depicts, reason, fn, group=_group[0], extra=extra))


def get(name):
    """The rendered PIL image of an asset (rendered once, then cached)."""
    if name not in _cache:
        a = ASSETS[name]
        im = a.make(a.width, a.height)
        if not isinstance(im, Image.Image):
            raise TypeError(name + " maker returned " + type(im).__name__)
        im = im.convert("RGBA") if a.fmt == "png" else im.convert("RGB")
        if im.size != (a.width, a.height):
            raise ValueError("%s drawn at %dx%d, listed as %dx%d" %
                             (name, im.width, im.height, a.width, a.height))
        _cache[name] = im
    return _cache[name]
