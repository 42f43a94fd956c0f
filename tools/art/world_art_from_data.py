#!/usr/bin/python3
"""Recovers the world pictures that make_art.py packs into the shared interface atlases (menu_build,
menu_start, menu_help) from the shipped atlases in data/: every picture of such an atlas that its
atlases/ module does not draw is written to <world-art>/<atlas>/<name>. With them `make data` can
run without Blender and without the renders of `make world`, and keeps the shipped world pictures.

usage: world_art_from_data.py <world-art folder>"""
import importlib
import inspect
import os
import re
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

SHARED = ("menu_build", "menu_start", "menu_help")
MENU = os.path.join(ROOT, "data", "gui", "interface", "menu")
IMAGE = re.compile(r'<image name="([^"]+)"[^>]*>\s*<part page="(\d+)" x="(\d+)" y="(\d+)" width="(\d+)" '
                   r'height="(\d+)" offset-x="0" offset-y="0" />')


def shipped_pictures(atlas):
    """(name, page, x, y, width, height) of every picture of a shipped atlas."""
    with open(os.path.join(MENU, atlas, "descriptor.xml"), "rb") as file:
        text = file.read().decode("utf-16")
    return [(m[1], int(m[2]), int(m[3]), int(m[4]), int(m[5]), int(m[6])) for m in IMAGE.finditer(text)]


def cut(page, x, y, width, height):
    image = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(image)
    ctx.set_source_surface(page, -x, -y)
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.paint()
    return image


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    target = os.path.abspath(sys.argv[1])
    for atlas in SHARED:
        build = importlib.import_module(f"atlases.{atlas}").build
        # the atlases listed before it are recovered by then
        drawn = build(target) if "extra" in inspect.signature(build).parameters else build()
        folder = os.path.join(target, atlas)
        os.makedirs(folder, exist_ok=True)
        pages = {}
        written = 0
        for name, page, x, y, width, height in shipped_pictures(atlas):
            if drawn.has(name):
                continue
            if page not in pages:
                pages[page] = cairo.ImageSurface.create_from_png(os.path.join(MENU, atlas, f"page{page}.png"))
            cut(pages[page], x, y, width, height).write_to_png(os.path.join(folder, name))
            written += 1
        print(f"world_art_from_data: {written} pictures of {atlas}")


if __name__ == "__main__":
    main()
