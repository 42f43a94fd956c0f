"""The start menu's traffic, cut from the committed menu_transport atlas so that the interface
art's generator can put the same cars into menu_start without Blender:

    from world.cars import traffic            # with tools/art on sys.path
    for name, picture in traffic.sprites(root): atlas.add(name, picture)
"""
import os
import xml.etree.ElementTree as ElementTree

import cairo

FOLDER = "data/gui/interface/menu/menu_transport"
NAMES = ("sedan_0000.png", "coupe_0000.png", "racer_0000.png", "buswhite_0000.png", "coupe_0002.png",
         "racer_0002.png", "buswhite_0002.png", "lkwbio_09.png")


def read_atlas(folder):
    """{name: (page path, x, y, width, height)} of an atlas folder."""
    with open(os.path.join(folder, "descriptor.xml"), "rb") as file:
        text = file.read().decode("utf-16")
    tree = ElementTree.fromstring(text.replace('encoding="UTF-16"', ""))
    info = tree.find("info")
    count = int(info.get("page-count"))
    digits = 1 if count <= 10 else (2 if count <= 100 else 3)
    pages = [os.path.join(folder, f"{info.get('page-name')}{i:0{digits}d}{info.get('page-extension')}")
             for i in range(count)]
    found = {}
    for image in tree.iter("image"):
        part = image.findall("part")[-1]
        found[image.get("name")] = (pages[int(part.get("page"))],) + tuple(
            int(part.get(key)) for key in ("x", "y", "width", "height"))
    return found


def sprites(root, names=NAMES):
    """[(name, Cairo picture)] of the traffic cars."""
    atlas = read_atlas(os.path.join(root, FOLDER))
    pages = {}
    result = []
    for name in names:
        page, x, y, width, height = atlas[name]
        if page not in pages:
            pages[page] = cairo.ImageSurface.create_from_png(page)
        picture = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        ctx = cairo.Context(picture)
        ctx.set_source_surface(pages[page], -x, -y)
        ctx.paint()
        result.append((name, picture))
    return result
