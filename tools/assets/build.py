#!/usr/bin/python3
"""Builds every asset file of the game into resources/ and writes the manifest.

    python3 tools/assets/build.py            # everything (images, sounds, particles)
    python3 tools/assets/build.py --review   # also contact sheets and composed screens
    python3 tools/assets/build.py --only images|sounds|particles

Needs Debian's python3-pil, python3-cairo, espeak-ng, sox, lame, optipng and the
fonts listed in tools/assets/README.md. Output is deterministic.
"""
import os
import sys


def _reexec_with_system_python():
    # The art kit uses Debian's python3-pil and python3-cairo; another python3 on
    # PATH (a pyenv shim, say) does not see them.
    try:
        import cairo  # noqa: F401
        import PIL  # noqa: F401
    except ImportError:
        if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and \
                os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        raise


_reexec_with_system_python()

import argparse  # noqa: E402
import hashlib  # noqa: E402
import io  # noqa: E402
import json  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402
from concurrent.futures import ThreadPoolExecutor  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from velart import registry  # noqa: E402
from velart.registry import ASSETS, get  # noqa: E402
import velart.common  # noqa: E402,F401
import velart.menus  # noqa: E402,F401
import velart.house  # noqa: E402,F401
import velart.bedroom  # noqa: E402,F401
import velart.bathroom  # noqa: E402,F401
import velart.kitchen  # noqa: E402,F401
import velart.farm  # noqa: E402,F401
import velart.garden  # noqa: E402,F401
import velart.levelcards  # noqa: E402,F401
import velart.family  # noqa: E402,F401
from velart import particles, sounds, screens, review  # noqa: E402
import size_table  # noqa: E402

RES = os.path.join(ROOT, "resources")
MANIFEST = os.path.join(HERE, "manifest.tsv")
CACHE = os.path.join(ROOT, "out", "asset-cache")
REVIEW = os.path.join(ROOT, "out", "asset-review")

JPEG_QUALITY = 86
OPTIPNG_LEVEL = "-o2"


def _png_bytes(im):
    b = io.BytesIO()
    im.save(b, "PNG", compress_level=6)
    return b.getvalue()


def _jpg_bytes(im):
    b = io.BytesIO()
    im.save(b, "JPEG", quality=JPEG_QUALITY, optimize=True, subsampling="4:2:0")
    return b.getvalue()


def build_images(names):
    os.makedirs(RES, exist_ok=True)
    os.makedirs(CACHE, exist_ok=True)
    cache_path = os.path.join(CACHE, "png-digests.json")
    try:
        digests = json.load(open(cache_path))
    except (OSError, ValueError):
        digests = {}
    to_optimise = []
    for n in names:
        a = ASSETS[n]
        im = get(n)
        out = os.path.join(RES, n)
        if a.fmt == "jpg":
            data = _jpg_bytes(im)
            if not os.path.exists(out) or open(out, "rb").read() != data:
                open(out, "wb").write(data)
            continue
        data = _png_bytes(im)
        digest = hashlib.sha256(data).hexdigest()
        if digests.get(n) == digest and os.path.exists(out):
            continue          # the optimised file on disk came from these very pixels
        open(out, "wb").write(data)
        to_optimise.append((n, digest))

    def opt(item):
        n, _ = item
        subprocess.run(["optipng", "-quiet", OPTIPNG_LEVEL, "-strip", "all",
                        os.path.join(RES, n)], check=True)
        return item

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as ex:
        for n, digest in ex.map(opt, to_optimise):
            digests[n] = digest
    json.dump(digests, open(cache_path, "w"), indent=0, sort_keys=True)
    print("images: %d written, %d re-optimised" % (len(names), len(to_optimise)))


def write_manifest():
    cols = ["file", "width", "height", "kind", "depicts", "size_reason", "duration"]
    lines = ["\t".join(cols)]
    for n in sorted(ASSETS, key=lambda s: (ASSETS[s].fmt, s.lower())):
        a = ASSETS[n]
        row = [n, "" if a.width is None else str(a.width), "" if a.height is None else str(a.height),
               a.kind, a.depicts, a.size_reason, a.duration]
        for v in row:
            if "\t" in v or "\n" in v:
                raise ValueError("tab or newline in manifest field of " + n)
        lines.append("\t".join(row))
    open(MANIFEST, "w").write("\n".join(lines) + "\n")
    print("manifest: %d files" % len(ASSETS))


def check_no_strays():
    listed = set(ASSETS) | {size_table.TABLE_NAME}
    strays = sorted(f for f in os.listdir(RES) if f not in listed)
    for f in strays:
        os.remove(os.path.join(RES, f))
        print("removed stray", f)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", choices=["images", "sounds", "particles"])
    ap.add_argument("--review", action="store_true", help="also write review pictures to out/asset-review")
    ap.add_argument("--names", nargs="*", help="only these images (for quick looks)")
    args = ap.parse_args()

    images = [n for n, a in ASSETS.items() if a.fmt in ("png", "jpg")]
    if args.names:
        images = [n for n in images if n in args.names or any(n.startswith(p) for p in args.names)]
    if args.only in (None, "images"):
        build_images(images)
    if args.only in (None, "particles"):
        particles.write_all(RES)
    if args.only in (None, "sounds"):
        sounds.build_all(RES, os.path.join(CACHE, "sound"))
    if args.only is None and not args.names:
        check_no_strays()
    write_manifest()
    size_table.write()
    if args.review:
        if os.path.isdir(REVIEW):
            shutil.rmtree(REVIEW)
        paths = review.contact_sheets(REVIEW, images if args.names else None)
        paths += screens.write_all(REVIEW)
        print("review pictures:\n  " + "\n  ".join(paths))
    total = sum(os.path.getsize(os.path.join(RES, f)) for f in os.listdir(RES))
    print("resources/: %d files, %.2f MB" % (len(os.listdir(RES)), total / 1e6))


if __name__ == "__main__":
    main()
