#!/usr/bin/python3
"""Writes the cars' atlases of the data set: menu_transport (car sprites, exit markers, patience
bars), menu_transport_over (the highlighted car sprites), menu_icon_wait and menu_icon (task
icons and their animations); then this generator's manifest.sha256. The start menu's traffic
goes to <extra>/menu_start/, one PNG a picture, where the interface art's make_art.py packs it.

usage: make_cars.py <atlas_descriptor program> [--renders <folder>] [--extra <folder>]

The car models are rendered with Blender (render_cars.py) into the renders folder (default: a
folder under the system's temporary directory); the renders are reused while the sources that
make them are unchanged, so a second run only re-composes the atlases."""
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD = os.path.dirname(HERE)
ART = os.path.dirname(WORLD)
sys.path[:0] = [HERE, WORLD, ART]

from artlib.atlas import Atlas  # noqa: E402

import sprite_names  # noqa: E402
import sprites  # noqa: E402
import task_icons  # noqa: E402
import world_manifest  # noqa: E402

MENU = "data/gui/interface/menu"
# the cars the start menu's road shows
TRAFFIC = ("sedan_0000.png", "coupe_0000.png", "racer_0000.png", "buswhite_0000.png", "coupe_0002.png",
           "racer_0002.png", "buswhite_0002.png", "lkwbio_09.png")
RENDER_SOURCES = [os.path.join(HERE, name) for name in ("car_models.py", "car_parts.py", "render_cars.py")] + [
    os.path.join(WORLD, "scene_setup.py"), os.path.join(ART, "style.json")]


def sources_stamp():
    digest = hashlib.sha256()
    for path in RENDER_SOURCES:
        with open(path, "rb") as file:
            digest.update(file.read())
    return digest.hexdigest()


def render(folder):
    stamp_path = os.path.join(folder, "stamp")
    stamp = sources_stamp()
    if os.path.exists(stamp_path) and open(stamp_path, encoding="utf-8").read() == stamp:
        return
    os.makedirs(folder, exist_ok=True)
    if os.path.exists(stamp_path):
        os.unlink(stamp_path)
    start = time.time()
    subprocess.run(["blender", "-b", "-t", "2", "--factory-startup", "-P", os.path.join(HERE, "render_cars.py"),
                    "--", folder], check=True, stdout=subprocess.DEVNULL)
    with open(stamp_path, "w", encoding="utf-8") as file:
        file.write(stamp)
    print(f"make_cars: rendered the cars in {time.time() - start:.0f} s")


def car_atlases(folder, extra):
    normal = Atlas(f"{MENU}/menu_transport", "car sprites, exit markers and patience bars")
    highlighted = Atlas(f"{MENU}/menu_transport_over", "highlighted car sprites")
    traffic = os.path.join(extra, "menu_start")
    os.makedirs(traffic, exist_ok=True)
    for model in sprite_names.MODELS:
        for frame in range(4):
            car = sprites.load(os.path.join(folder, f"{model}_{frame}.png"))
            shadow = sprites.load(os.path.join(folder, f"{model}_{frame}_shadow.png"))
            name = sprite_names.sprite(model, frame) + ".png"
            picture = sprites.compose(car, shadow)
            normal.add(name, picture)
            highlighted.add(name[:-4] + "_over.png", sprites.compose(car, shadow, highlight=True))
            if name in TRAFFIC:
                picture.write_to_png(os.path.join(traffic, name))
    task_icons.add_markers_and_patience(normal)
    return normal, highlighted


def icon_atlases():
    waiting = Atlas(f"{MENU}/menu_icon_wait", "what the waiting cars need")
    task_icons.add_wait_icons(waiting)
    working = Atlas(f"{MENU}/menu_icon", "deliveries, work and wrong-place animations, race symbols")
    task_icons.add_icons(working)
    return waiting, working


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tool", help="the atlas_descriptor program")
    parser.add_argument("--renders", default=os.path.join(tempfile.gettempdir(), "velmora-car-renders"),
                        help="folder the Blender renders are kept in")
    parser.add_argument("--extra", help="folder of pictures for the interface's atlases (default build/art/world)")
    args = parser.parse_args()
    tool = os.path.abspath(args.tool)
    root = os.path.abspath(os.path.join(ART, "..", ".."))
    extra = os.path.abspath(args.extra or os.path.join(root, "build", "art", "world"))
    if not os.access(tool, os.X_OK):
        sys.exit(f"make_cars: no descriptor writer at {tool}")
    render(os.path.abspath(args.renders))
    outputs = [atlas.write(root, tool) for atlas in car_atlases(args.renders, extra) + icon_atlases()]
    sources = [HERE, os.path.join(WORLD, "scene_setup.py"), os.path.join(WORLD, "world_manifest.py"),
               os.path.join(ART, "style.json")]
    world_manifest.write(os.path.join(HERE, "manifest.sha256"), root, "tools/art/world/cars/make_cars.py",
                         sources, outputs)
    print(f"make_cars: {len(outputs)} atlases")


if __name__ == "__main__":
    main()
