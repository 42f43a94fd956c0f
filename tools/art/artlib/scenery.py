"""Landscapes of the four worlds (snow, desert, village, race track) for the menu backgrounds and
the level-choice map: a sky lit from the upper left, rolling hills and a road running at the
world's 2:1 slope."""
import math
import random

import cairo

from .shapes import shape, surface, vertical_fill
from .style import darker, lighter, mix, rgb

THEMES = {
    "snow": {"sky": ("#7fb6ec", "#e6f2ff"), "hills": ("#f4f8ff", "#dce8f7", "#c3d5ee"), "ground": "#eef4fc",
             "tree": "pine"},
    "desert": {"sky": ("#f2a75a", "#ffe7b0"), "hills": ("#e8b56c", "#d99c55", "#c98744"), "ground": "#f0cf8e",
               "tree": "cactus"},
    "village": {"sky": ("#6fb3ec", "#dff0ff"), "hills": ("#8acb5c", "#6db84a", "#4f9c3a"), "ground": "#9ad46a",
                "tree": "round"},
    "race": {"sky": ("#4f86d9", "#cfe3ff"), "hills": ("#7cc25a", "#5eaa47", "#468f38"), "ground": "#6db84f",
             "tree": "flag"},
}


def _hill_line(ctx, width, base, amplitude, seed, height):
    rng = random.Random(seed)
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(3)]
    ctx.move_to(0, height)
    for x in range(0, width + 8, 8):
        y = base + amplitude * (0.6 * math.sin(x / width * 2 * math.pi + phases[0])
                                + 0.3 * math.sin(x / width * 5 * math.pi + phases[1])
                                + 0.1 * math.sin(x / width * 11 * math.pi + phases[2]))
        ctx.line_to(x, y)
    ctx.line_to(width, height)
    ctx.close_path()


def _tree(ctx, kind, x, y, s):
    lw = 2
    if kind == "pine":
        ctx.rectangle(x - 2 * s, y - 6 * s, 4 * s, 6 * s)
        shape(ctx, "rust", lw)
        for i, w in enumerate((14, 11, 8)):
            ctx.move_to(x - w * s, y - (6 + i * 8) * s)
            ctx.line_to(x, y - (22 + i * 8) * s)
            ctx.line_to(x + w * s, y - (6 + i * 8) * s)
            ctx.close_path()
            shape(ctx, "leaf", lw)
        ctx.move_to(x - 6 * s, y - 28 * s)
        ctx.line_to(x, y - 38 * s)
        ctx.line_to(x + 6 * s, y - 28 * s)
        ctx.close_path()
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    elif kind == "cactus":
        for dx, top, w in ((0, 34, 8), (-9, 22, 5), (9, 26, 5)):
            ctx.new_sub_path()
            ctx.arc(x + dx * s, y - top * s + w * s / 2, w * s / 2, math.pi, 2 * math.pi)
            ctx.line_to(x + dx * s + w * s / 2, y - (8 if dx else 0) * s)
            ctx.line_to(x + dx * s - w * s / 2, y - (8 if dx else 0) * s)
            ctx.close_path()
            shape(ctx, "green", lw)
    elif kind == "round":
        ctx.rectangle(x - 2.5 * s, y - 12 * s, 5 * s, 12 * s)
        shape(ctx, "rust", lw)
        ctx.arc(x, y - 20 * s, 12 * s, 0, 2 * math.pi)
        shape(ctx, "green", lw)
    else:
        ctx.rectangle(x - 1 * s, y - 34 * s, 2.5 * s, 34 * s)
        shape(ctx, "steel", lw)
        ctx.save()
        ctx.rectangle(x + 1.5 * s, y - 34 * s, 18 * s, 12 * s)
        ctx.clip()
        for i in range(6):
            for j in range(4):
                ctx.rectangle(x + 1.5 * s + i * 3 * s, y - 34 * s + j * 3 * s, 3 * s, 3 * s)
                ctx.set_source_rgb(*((1, 1, 1) if (i + j) % 2 else rgb("outline")))
                ctx.fill()
        ctx.restore()
        ctx.rectangle(x + 1.5 * s, y - 34 * s, 18 * s, 12 * s)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(lw)
        ctx.stroke()


def landscape(theme, width, height, seed=1, trees=14, scale=1.0, road_at=0.55, slope=0.5, road=None,
              road_width=None):
    """The world's landscape filling a picture; the road starts at road_at of the height on the left
    and runs down to the right at the world's slope (half a pixel down for each across). A picture
    whose traffic has fixed lanes gives the road's centre line instead, road = ((x1, y1), (x2, y2)),
    and its width across in pixels, road_width."""
    if road is None:
        line_x, line_y, line_slope = -20, height * road_at, slope
    else:
        (x1, y1), (x2, y2) = road
        line_x, line_y, line_slope = x1, y1, (y2 - y1) / (x2 - x1)

    def road_y(x):
        return line_y + (x - line_x) * line_slope

    t = THEMES[theme]
    image, ctx = surface(width, height)
    ctx.rectangle(0, 0, width, height)
    vertical_fill(ctx, 0, height * 0.6, rgb(t["sky"][0]), rgb(t["sky"][1]))
    ctx.fill()
    sun = cairo.RadialGradient(width * 0.12, height * 0.1, 0, width * 0.12, height * 0.1, height * 0.35)
    sun.add_color_stop_rgba(0, 1, 1, 0.9, 0.9)
    sun.add_color_stop_rgba(0.2, 1, 0.95, 0.7, 0.5)
    sun.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    ctx.set_source(sun)
    ctx.paint()
    for i, colour in enumerate(t["hills"]):
        _hill_line(ctx, width, height * (0.38 + 0.1 * i), height * (0.08 - 0.015 * i), seed * 10 + i, height)
        vertical_fill(ctx, height * (0.3 + 0.1 * i), height, lighter(rgb(colour), 0.15), darker(rgb(colour), 0.08))
        ctx.fill()
    # the road: a band along its centre line
    ctx.move_to(-20, road_y(-20))
    ctx.line_to(width + 20, road_y(width + 20))
    road = road_width or 46 * scale
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(road + 4)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*mix("grey", "outline", 0.35))
    ctx.set_line_width(road)
    ctx.stroke_preserve()
    ctx.set_dash([18 * scale, 16 * scale])
    ctx.set_source_rgb(*rgb("white"))
    ctx.set_line_width(3 * scale)
    ctx.stroke()
    ctx.set_dash([])
    if theme == "race":
        ctx.move_to(-20, road_y(-20) - road / 2 - 2)
        ctx.line_to(width + 20, road_y(width + 20) - road / 2 - 2)
        ctx.set_dash([10 * scale, 10 * scale])
        ctx.set_source_rgb(*rgb("red"))
        ctx.set_line_width(6 * scale)
        ctx.stroke()
        ctx.set_dash([])
    rng = random.Random(seed)
    spots = []
    for _ in range(trees):
        x = rng.uniform(0.03, 0.97) * width
        side = rng.choice((-1, 1))
        y = road_y(x) + side * rng.uniform(road * 1.1, road * 3.2)
        if height * 0.42 < y < height * 0.98:
            spots.append((y, x))
    for y, x in sorted(spots):
        _tree(ctx, t["tree"], x, y, scale * (0.7 + 0.6 * (y / height)))
    if theme == "snow":
        for _ in range(int(width * height / 2500)):
            ctx.arc(rng.uniform(0, width), rng.uniform(0, height), rng.uniform(0.8, 2.2), 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.8)
            ctx.fill()
    return image
