#!/usr/bin/env python3
"""Writes resources/image_sizes.tsv, the image sizes the game needs at run time.

    python3 tools/assets/size_table.py

The game draws an image it cannot load as a plain box of the image's listed
size, so that a missing or damaged button keeps its place and can still be
pressed. It reads the sizes from this small table, which ships with the art;
the manifest itself stays with the tools. build.py writes it after the
manifest; this script alone rewrites it from the manifest as it stands.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MANIFEST = os.path.join(HERE, "manifest.tsv")
TABLE_NAME = "image_sizes.tsv"
TABLE = os.path.join(ROOT, "resources", TABLE_NAME)


def table_lines(manifest_path=MANIFEST):
    with open(manifest_path) as f:
        head = f.readline().rstrip("\n").split("\t")
        col = {name: i for i, name in enumerate(head)}
        rows = []
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) != len(head):
                continue
            name, w, h = cells[col["file"]], cells[col["width"]], cells[col["height"]]
            if name.lower().endswith((".png", ".jpg")) and w and h:
                rows.append("%s\t%s\t%s" % (name, w, h))
    return ["# file\twidth\theight (written by tools/assets/size_table.py from the manifest)"] + rows


def write(manifest_path=MANIFEST, out=TABLE):
    lines = table_lines(manifest_path)
    open(out, "w").write("\n".join(lines) + "\n")
    print("size table: %d images" % (len(lines) - 1))


if __name__ == "__main__":
    write()
