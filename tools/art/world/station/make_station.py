#!/usr/bin/python3
"""Writes the station art of every theme: the station atlases (places with their idle and
highlighted pictures per direction, plots, barriers, the free-plot marker, the debug and editor
markers), the trees atlases (free-standing objects), the floor atlases (the floor picture rendered
from the theme's layout file and the floor tiles), the build-panel pictures that make data packs
into menu_build (<base>_99.png, <base>_99_bw.png, <texture>.png), tools/art/world/PLACES.md for the
level scripts, and this generator's manifest. The models are rendered by Blender (models.py,
floor.py); Blender is needed here only, never to build or test.

usage: make_station.py <atlas_descriptor program> [--world-art build/art/world] [--scratch /tmp/...]
                       [--jobs 2] [--keep-renders]"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD = os.path.dirname(HERE)
ART = os.path.dirname(WORLD)
ROOT = os.path.dirname(os.path.dirname(ART))
sys.path.insert(0, ART)
sys.path.insert(0, WORLD)
sys.path.insert(0, HERE)

import world_manifest  # noqa: E402
from artlib.atlas import Atlas  # noqa: E402
from themes import (DIRECTIONS, OBJECTS, PLACES, PLOT, THEMES, TILES, layout, place,  # noqa: E402
                    station_types)

MENU = "data/gui/interface/menu"
with open(os.path.join(ART, "style.json"), encoding="utf-8") as style_file:
    WORLD_STYLE = json.load(style_file)["world"]
MANIFEST = os.path.join(HERE, "manifest.sha256")
PLACES_MD = os.path.join(WORLD, "PLACES.md")
# (width, height, anchor) of the uncropped renders, as models.py makes them
PLACE_ANCHOR = (130, 210)
OBJECT_ANCHOR = (100, 220)
PAD = 4  # transparent margin around a place, room for the highlight of "_over"
GOLD = (1.0, 0.78, 0.24)


# ---- pictures --------------------------------------------------------------------------------

def load(path):
    return cairo.ImageSurface.create_from_png(path)


def alpha_box(image):
    """(left, top, right, bottom) of the pixels that are not transparent."""
    width, height, stride = image.get_width(), image.get_height(), image.get_stride()
    data = bytes(image.get_data())
    rows = [y for y in range(height) if max(data[y * stride + 3:y * stride + 4 * width:4]) > 0]
    if not rows:
        raise ValueError("empty render")
    left, right = width, 0
    for y in rows:
        alphas = data[y * stride + 3:y * stride + 4 * width:4]
        columns = [x for x, a in enumerate(alphas) if a]
        left, right = min(left, columns[0]), max(right, columns[-1] + 1)
    return left, rows[0], right, rows[-1] + 1


def crop(image, box, pad=0):
    left, top, right, bottom = box
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, right - left + 2 * pad, bottom - top + 2 * pad)
    ctx = cairo.Context(out)
    ctx.set_source_surface(image, pad - left, pad - top)
    ctx.paint()
    return out


def highlighted(image, rim=3):
    """The "_over" picture: a gold glow around the shape and the shape a little lighter."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, image.get_width(), image.get_height())
    ctx = cairo.Context(out)
    ctx.set_source_rgba(*GOLD, 0.85)
    for step in range(16):
        angle = 2 * math.pi * step / 16
        for radius in range(1, rim + 1):
            ctx.mask_surface(image, radius * math.cos(angle), radius * math.sin(angle))
    ctx.set_source_surface(image, 0, 0)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(1.0, 0.95, 0.7, 0.22)
    ctx.paint()
    return out


PLOT_MARGIN = 5  # pixels of the plot picture left to the highlight's rim


def diamond(ctx, width, height, inset):
    """The plot's diamond path, inset pixels in from the picture's edge (2:1, so y insets by half)."""
    ctx.move_to(width / 2, inset / 2)
    ctx.line_to(width - inset, height / 2)
    ctx.line_to(width / 2, height - inset / 2)
    ctx.line_to(inset, height / 2)
    ctx.close_path()


def plot_idle(render):
    """A plot's "_on": the rendered slab cut to a diamond a little inside the picture, so the
    highlight drawn under it in build mode shows as a rim around it."""
    width, height = render.get_width(), render.get_height()
    out = blank(width, height)
    ctx = cairo.Context(out)
    diamond(ctx, width, height, PLOT_MARGIN)
    ctx.clip()
    ctx.set_source_surface(render, 0, 0)
    ctx.paint()
    return out


def plot_highlight(idle):
    """A plot's "_over": a gold diamond the full size of the picture with the lit slab inside it."""
    width, height = idle.get_width(), idle.get_height()
    out = blank(width, height)
    ctx = cairo.Context(out)
    diamond(ctx, width, height, 0)
    ctx.set_source_rgba(*GOLD, 0.95)
    ctx.fill()
    ctx.set_source_surface(idle, 0, 0)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(1.0, 0.95, 0.7, 0.3)
    ctx.paint()
    return out


def scaled(image, max_width, max_height):
    factor = min(max_width / image.get_width(), max_height / image.get_height(), 1.0)
    width = max(1, round(image.get_width() * factor))
    height = max(1, round(image.get_height() * factor))
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(out)
    ctx.scale(width / image.get_width(), height / image.get_height())
    ctx.set_source_surface(image, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return out


def greyed(image):
    """The unaffordable build icon: no colour, a little lighter."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, image.get_width(), image.get_height())
    ctx = cairo.Context(out)
    ctx.set_source_surface(image, 0, 0)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_HSL_SATURATION)
    ctx.set_source_rgb(0.5, 0.5, 0.5)
    ctx.mask_surface(image, 0, 0)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(1.0, 1.0, 1.0, 0.25)
    ctx.paint()
    return out


def blank(width, height):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)


def debug_mark(size, colour):
    image = blank(size, size)
    ctx = cairo.Context(image)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(2)
    ctx.move_to(0, 0)
    ctx.line_to(size, size)
    ctx.move_to(size, 0)
    ctx.line_to(0, size)
    ctx.stroke()
    return image


def editor_arrow(pointing_left):
    """The editor's palette arrows, 70x70."""
    image = blank(70, 70)
    ctx = cairo.Context(image)
    if pointing_left:
        ctx.translate(70, 0)
        ctx.scale(-1, 1)
    ctx.arc(35, 35, 31, 0, 2 * math.pi)
    ctx.set_source_rgb(0.14, 0.34, 0.69)
    ctx.fill_preserve()
    ctx.set_source_rgb(1.0, 0.78, 0.24)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(24, 18)
    ctx.line_to(52, 35)
    ctx.line_to(24, 52)
    ctx.close_path()
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return image


# ---- rendering -------------------------------------------------------------------------------

def blender(script, arguments, log):
    return subprocess.Popen(["blender", "-b", "-noaudio", "--python-exit-code", "1", "-t", "2", "-P", os.path.join(HERE, script), "--"]
                            + arguments, stdout=log, stderr=subprocess.STDOUT)


def render_all(scratch, jobs):
    """Renders every model and floor into scratch; fails loudly when a picture is missing."""
    os.makedirs(scratch, exist_ok=True)
    place_types = sorted({t for theme in THEMES for t in station_types(theme)})
    model_jobs = [["place", place(t)[1], place(t)[2]] for t in place_types]
    other_jobs = [["barrier", "barrier_01", 1], ["barrier", "barrier_02", 3], ["marker", "bauplatz", None]]
    other_jobs += [["object", name, None] for name in sorted({o for names in OBJECTS.values() for o in names})]
    for theme in THEMES:
        other_jobs.append(["plot", f"{theme}__{PLOT}", [theme, False]])
        other_jobs.append(["plot", f"{theme}__2{PLOT}", [theme, True]])
        for tile in TILES:
            other_jobs.append(["tile", f"{theme}__{tile}", [theme, tile, False]])
            other_jobs.append(["tile", f"{theme}__2{tile}", [theme, tile, True]])
    split = [model_jobs[0::2], model_jobs[1::2] + other_jobs] if jobs > 1 else [model_jobs + other_jobs]
    commands = []
    for index, part in enumerate(split):
        path = os.path.join(scratch, f"jobs{index}.json")
        with open(path, "w", encoding="utf-8") as file:
            json.dump(part, file)
        commands.append(("models.py", [path, scratch]))
    for theme in THEMES:
        commands.append(("floor.py", [theme, os.path.join(scratch, f"{theme}__level.png")]))
    log = open(os.path.join(scratch, "blender.log"), "w")
    running = []
    for script, arguments in commands:
        while sum(p.poll() is None for p in running) >= jobs:
            time.sleep(0.5)
        _check(running, log)
        running.append(blender(script, arguments, log))
    for process in running:
        process.wait()
    _check(running, log)
    log.close()


def _check(processes, log):
    if any(p.poll() not in (None, 0) for p in processes):
        raise RuntimeError(f"blender failed, see {log.name}")


# ---- atlases ---------------------------------------------------------------------------------

def place_pictures(scratch):
    """Every rendered place direction cropped: {(base, d): (on, over, offset_x, offset_y)}. The
    offsets are SetObjectOffsets': the sprite is drawn that far up and left of the plot's position."""
    pictures = {}
    for type_id, base, _, _ in PLACES:
        for d in DIRECTIONS:
            path = os.path.join(scratch, f"{base}_{d}.png")
            if not os.path.exists(path):
                continue
            render = load(path)
            box = alpha_box(render)
            on = crop(render, box, PAD)
            plot_left, plot_top = PLACE_ANCHOR[0] - 100, PLACE_ANCHOR[1] - 50
            offset = (plot_left - (box[0] - PAD), plot_top - (box[1] - PAD))
            pictures[(base, d)] = (on, highlighted(on), offset)
    return pictures


def object_pictures(scratch):
    pictures = {}
    for name in sorted({o for names in OBJECTS.values() for o in names}):
        render = load(os.path.join(scratch, f"{name}.png"))
        box = alpha_box(render)
        pictures[name] = (crop(render, box, 1), (OBJECT_ANCHOR[0] - box[0] + 1, OBJECT_ANCHOR[1] - box[1] + 1))
    return pictures


def write_atlases(scratch, tool, world_art):
    places = place_pictures(scratch)
    objects = object_pictures(scratch)
    barriers = {name: crop(load(os.path.join(scratch, f"{name}.png")),
                           alpha_box(load(os.path.join(scratch, f"{name}.png"))))
                for name in ("barrier_01", "barrier_02")}
    marker = load(os.path.join(scratch, "bauplatz.png"))
    outputs = []
    station_done = set()
    for theme in THEMES:
        plan = layout(theme)
        atlases = plan["atlases"]
        if atlases["station"] not in station_done:
            station_done.add(atlases["station"])
            atlas = Atlas(f"{MENU}/{atlases['station']}", f"station of the {theme} theme: places, plots, barriers")
            atlas.add("menu.png", blank(1024, 768))
            atlas.add("bauplatz.png", marker)
            for name, image in barriers.items():
                atlas.add(f"{name}.png", image)
            atlas.add("z.png", debug_mark(9, (1, 0, 0)))
            atlas.add("zb.png", debug_mark(9, (1, 1, 0)))
            atlas.add("b_left.png", editor_arrow(True))
            atlas.add("b_right.png", editor_arrow(False))
            for variant in ("", "2"):
                plot = plot_idle(load(os.path.join(scratch, f"{theme}__{variant}{PLOT}.png")))
                atlas.add(f"{variant}{PLOT}_on.png", plot)
                atlas.add(f"{variant}{PLOT}_over.png", plot_highlight(plot))
            for type_id in station_types(theme):
                base = place(type_id)[1]
                for d in DIRECTIONS:
                    on, over, _ = places[(base, d)]
                    atlas.add(f"{base}_{d}_on.png", on)
                    atlas.add(f"{base}_{d}_over.png", over)
            outputs.append(atlas.write(ROOT, tool))
        atlas = Atlas(f"{MENU}/{atlases['trees']}", f"free-standing objects of the {theme} theme")
        for name in OBJECTS[atlases["trees"]]:
            atlas.add(f"{name}.png", objects[name][0])
        outputs.append(atlas.write(ROOT, tool))
        atlas = Atlas(f"{MENU}/{atlases['floor']}", f"floor of the {theme} theme: the level picture and tiles")
        atlas.add("level.png", load(os.path.join(scratch, f"{theme}__level.png")))
        atlas.add("b_left.png", editor_arrow(True))
        atlas.add("b_right.png", editor_arrow(False))
        for tile in TILES:
            atlas.add(f"{tile}.png", load(os.path.join(scratch, f"{theme}__{tile}.png")))
            if "floor_variant" not in atlases:
                atlas.add(f"2{tile}.png", load(os.path.join(scratch, f"{theme}__2{tile}.png")))
        outputs.append(atlas.write(ROOT, tool))
        if "floor_variant" in atlases:
            atlas = Atlas(f"{MENU}/{atlases['floor_variant']}", f"paved floor tiles of the {theme} theme")
            for tile in TILES:
                atlas.add(f"2{tile}.png", load(os.path.join(scratch, f"{theme}__2{tile}.png")))
            outputs.append(atlas.write(ROOT, tool))
    write_build_pictures(places, os.path.join(world_art, "menu_build"))
    return outputs, places, objects


def write_build_pictures(places, folder):
    """The catalogue icons and the place panel's pictures, packed into menu_build by make data."""
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if name.endswith(".png"):
                os.unlink(os.path.join(folder, name))
    os.makedirs(folder, exist_ok=True)
    for type_id, base, _, _ in PLACES:
        if (base, 3) not in places:
            continue
        icon = scaled(places[(base, 3)][0], 92, 82)
        icon.write_to_png(os.path.join(folder, f"{base}_99.png"))
        greyed(icon).write_to_png(os.path.join(folder, f"{base}_99_bw.png"))
        for d in DIRECTIONS:
            scaled(places[(base, d)][0], 150, 115).write_to_png(os.path.join(folder, f"{base}_{d}.png"))


# ---- the level scripts' reference ------------------------------------------------------------

CAR_FROM_CENTRE = 1.7  # metres from the plot's centre to a served car's ground centre
CAR_GROUND = (70, 88)  # a car sprite's ground centre (tools/art/world/CARS.md)


def car_offset(direction):
    """Where a served car's sprite goes relative to the place position (the plot's top-left).

    The cars screen draws station cars over every place, so a served car must stand where nothing
    is in front of it: on the near half of its own plot, inside the diamond. Facing down (1, 3) it
    stands on the side it faces, nose out; facing up (7, 9) the render shows the place's back, so
    the car stands on the near side opposite its nose and points into the place."""
    along = WORLD_STYLE["pixels_per_metre"] / math.sqrt(2.0)  # screen pixels per metre along a ground axis
    sx = -1 if direction in (1, 9) else 1
    return (round(100 + CAR_FROM_CENTRE * along * sx - CAR_GROUND[0]),
            round(50 + CAR_FROM_CENTRE * along / 2 - CAR_GROUND[1]))


def write_places_md(places, objects):
    lines = ["# Station art: names for the level scripts",
             "",
             "Generated by tools/art/world/station/make_station.py from themes.py, the layout files in",
             "tools/art/world/layouts/ and the rendered models; do not edit by hand.",
             "",
             "## Places (station atlases, set 3)",
             "",
             "The texture of a place kind in direction d is `<base>_<d>`: pass it to `AddPlace(type, \"<base>_<d>\", d, price, extra)`;",
             "the atlas holds `<base>_<d>_on.png` and `<base>_<d>_over.png`, menu_build holds the catalogue icon",
             "`<base>_99.png` (grey `<base>_99_bw.png`) and the panel picture `<base>_<d>.png`. A place stands on a plot",
             "at the plot's exact x, y and direction; `SetObjectOffsets(type, d, ox, oy)` with the offsets below puts",
             "its sprite on the plot's diamond (the sprite is drawn at x - ox, y - oy).",
             "",
             "| type | kind | base | directions | offsets (d: ox, oy) | sprite sizes (d: w x h) | themes |",
             "|---|---|---|---|---|---|---|"]
    for type_id, base, _, what in PLACES:
        themes = [t for t in THEMES if type_id in station_types(t)]
        offsets = ", ".join(f"{d}: {places[(base, d)][2][0]}, {places[(base, d)][2][1]}" for d in DIRECTIONS)
        sizes = ", ".join(f"{d}: {places[(base, d)][0].get_width()}x{places[(base, d)][0].get_height()}"
                          for d in DIRECTIONS)
        lines.append(f"| {type_id} | {what} | `{base}` | 1, 3, 7, 9 | {offsets} | {sizes} | {', '.join(themes)} |")
    lines += ["",
              "Types 29-31 are passive scenery (not offered; placed on plots whose value is the type).",
              "",
              "Car offsets for `SetOffsetForAuto(type, dx, dy, d)`, the same for every place kind: a served car's",
              f"sprite (140x140, ground centre at {CAR_GROUND[0]}, {CAR_GROUND[1]}) is drawn with its top-left at the place position",
              f"+ (dx, dy), so the car stands {CAR_FROM_CENTRE:g} m from the plot's centre on the near half of its own plot: on",
              "the side it faces for 1 and 3, nose out; on the near side for 7 and 9, nose into the place (their renders",
              "show the place's back). Station cars are drawn over every place, so a car must not stand on a",
              "neighbouring plot: " + ", ".join(
                  f"{d}: {car_offset(d)[0]}, {car_offset(d)[1]}" for d in DIRECTIONS) + " (dx is never 0).",
              "",
              "## Plots, barriers, markers (every station atlas)",
              "",
              f"- Plots: `AddFundament(id, \"{PLOT}\", d)` for every direction; `{PLOT}_on.png`, `{PLOT}_over.png` and the paved",
              f"  `2{PLOT}_on.png`, `2{PLOT}_over.png` (floor variant 2), each 200x100: `_over` fills the picture's diamond,",
              f"  `_on` stops {PLOT_MARGIN} px inside it, so the highlight drawn under it in build mode shows as a gold rim.",
              "- `bauplatz.png` (120x60, free-plot marker), `barrier_01.png`, `barrier_02.png`, `menu.png` (1024x768,",
              "  transparent), `z.png`, `zb.png` (debug), `b_left.png`, `b_right.png` (editor, 70x70).",
              "",
              "## Floor tiles (floor atlases, `AddBody(id, name)`)",
              ""]
    for tile in TILES:
        lines.append(f"- `{tile}` (200x100 diamond): `{tile}.png`; the paved `2{tile}.png` in the same atlas on levels 7-24, "
                     "in menu_level_snow_asfalt on levels 1-6.")
    lines += ["",
              "## Objects (trees atlases, `AddOver(id, name)`, `AddMyOver(100..179, x, y)`)",
              "",
              "Each object is `<name>.png` with the alias `<name>`, so the bare name and the name with \".png\" both",
              "find it. `AddMyOver` draws it with its top-left at (x, y): for a foot point (fx, fy) pass",
              "x = fx - foot x, y = fy - foot y.",
              "",
              "| atlas | object | size | foot (x, y) |",
              "|---|---|---|---|"]
    for atlas, names in OBJECTS.items():
        for name in names:
            image, foot = objects[name]
            lines.append(f"| {atlas} | `{name}` | {image.get_width()}x{image.get_height()} | {foot[0]}, {foot[1]} |")
    lines += ["",
              "## Road, queue, exits and plots",
              "",
              "Each theme's layout file (tools/art/world/layouts/<theme>.json) is the one source of the drawn road:",
              "",
              "- `lanes`: `SetAutoBahn(lane, seconds, direction)` and `SetAutoBahnPoints(lane, x1, y1, x2, y2)` from",
              "  `points`, lanes numbered 1, 2 in order; the points are car centres (road vehicles are drawn 70 px up and",
              "  left of them), never sharing an x or a y.",
              "- `queue.slots`: `SetStackCoordinateAndDirection(slot, x, y, direction)` and `SetPathCoordinate(slot, path...)`;",
              "  slot 1 is the head of the queue. On station levels a queue car is drawn with its top-left at the slot,",
              "  so its centre, slot + `centre_offset`, stands on the queue road; on race levels the slot is the centre.",
              "  Waiting cars are drawn over every place, so the slots stand far enough up the queue road that no car in",
              "  them covers a place of any kind on any plot (the head car clears the plot beside the road's lower end).",
              "- `exits`: `SetOutXY(k, marker)`, `SetOutPathX/Y(k, ...)` from the four `zone` corners,",
              "  `SetOutPathDirection(k, direction)`.",
              "- `plots`: `CreateFundament(id, x, y, direction, -1)` at each plot; carrier level 1's tutorial plot is",
              "  (268, 492). `decor`: suggested foot points of objects, off the roads.",
              ""]
    with open(PLACES_MD, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))


# ---- the test pictures a person looks at -----------------------------------------------------

def compose(theme, places, objects, scratch, out):
    """Floor, plots, a few places and objects as the layout places them (for looking, not shipped)."""
    plan = layout(theme)
    image = load(os.path.join(scratch, f"{theme}__level.png"))
    ctx = cairo.Context(image)
    plot = plot_idle(load(os.path.join(scratch, f"{theme}__{PLOT}.png")))
    types = [t for t in station_types(theme) if t < 29] + [t for t in station_types(theme) if t >= 29]
    for index, spot in enumerate(plan["plots"]):
        ctx.set_source_surface(plot, spot["x"], spot["y"])
        ctx.paint()
    for index, spot in sorted(enumerate(plan["plots"]), key=lambda s: s[1]["y"]):
        if index % 4 == 3:
            ctx.set_source_surface(load(os.path.join(scratch, "bauplatz.png")), spot["x"] + 40, spot["y"] + 20)
            ctx.paint()
            continue
        base = place(types[index % len(types)])[1]
        on, _, (ox, oy) = places[(base, spot["direction"])]
        ctx.set_source_surface(on, spot["x"] - ox, spot["y"] - oy)
        ctx.paint()
    for item in sorted(plan["decor"], key=lambda d: d["y"]):
        picture, (fx, fy) = objects[item["object"]]
        ctx.set_source_surface(picture, item["x"] - fx, item["y"] - fy)
        ctx.paint()
    ctx.set_source_rgba(0, 0.8, 0, 0.8)
    offset = plan["queue"]["centre_offset"]
    for slot in plan["queue"]["slots"]:
        ctx.arc(slot["x"] + offset[0], slot["y"] + offset[1], 5, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_source_rgba(1, 0, 1, 0.8)
    for exit_zone in plan["exits"]:
        ctx.move_to(*exit_zone["zone"][0])
        for point in exit_zone["zone"][1:]:
            ctx.line_to(*point)
        ctx.close_path()
        ctx.stroke()
    image.write_to_png(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tool", help="the atlas descriptor writer")
    parser.add_argument("--world-art", default=os.path.join(ROOT, "build", "art", "world"))
    parser.add_argument("--scratch", default=None, help="folder for the renders (default: a temporary one)")
    parser.add_argument("--jobs", type=int, default=2, help="Blender processes at once (2 threads each)")
    parser.add_argument("--skip-render", action="store_true", help="reuse the renders already in --scratch")
    args = parser.parse_args()
    scratch = args.scratch or tempfile.mkdtemp(prefix="station_")
    started = time.time()
    if not args.skip_render:
        render_all(scratch, args.jobs)
    rendered = time.time()
    outputs, places, objects = write_atlases(scratch, os.path.abspath(args.tool), args.world_art)
    write_places_md(places, objects)
    for theme in THEMES:
        compose(theme, places, objects, scratch, os.path.join(scratch, f"composed_{theme}.png"))
    sources = [HERE, os.path.join(WORLD, "layouts"), os.path.join(WORLD, "scene_setup.py"),
               os.path.join(WORLD, "world_manifest.py"), os.path.join(ART, "style.json")]
    world_manifest.write(MANIFEST, ROOT, "tools/art/world/station/make_station.py", sources,
                         [os.path.join(ROOT, o) for o in outputs] + [PLACES_MD])
    print(f"make_station: rendered in {rendered - started:.0f} s, {len(outputs)} atlases, renders in {scratch}")


if __name__ == "__main__":
    main()
