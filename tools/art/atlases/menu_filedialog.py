"""The file dialog's panel and its language flags (24x15)."""
import math

from artlib import common
from artlib.atlas import Atlas
from artlib.shapes import star_path, surface
from artlib.style import rgb

FOLDER = "data/gui/interface/menu/menu_filedialog"


def stripes(ctx, colours, vertical=False):
    n = len(colours)
    for i, colour in enumerate(colours):
        if vertical:
            ctx.rectangle(24 * i / n, 0, 24 / n + 0.5, 15)
        else:
            ctx.rectangle(0, 15 * i / n, 24, 15 / n + 0.5)
        ctx.set_source_rgb(*colour)
        ctx.fill()


RED, WHITE, BLUE = (0.82, 0.1, 0.15), (1, 1, 1), (0.1, 0.2, 0.55)


def flag(kind):
    image, ctx = surface(24, 15)
    if kind == "ger":
        stripes(ctx, [(0.05, 0.05, 0.05), (0.85, 0.1, 0.1), (1.0, 0.8, 0.0)])
    elif kind == "rus":
        stripes(ctx, [WHITE, (0.0, 0.3, 0.7), RED])
    elif kind == "bul":
        stripes(ctx, [WHITE, (0.0, 0.6, 0.4), RED])
    elif kind == "esp":
        stripes(ctx, [RED, (1.0, 0.77, 0.0), (1.0, 0.77, 0.0), RED])
    elif kind == "chi":
        ctx.rectangle(0, 0, 24, 15)
        ctx.set_source_rgb(*RED)
        ctx.fill()
        star_path(ctx, 5, 4.5, 3.2, 1.3)
        ctx.set_source_rgb(1.0, 0.85, 0.0)
        ctx.fill()
    elif kind == "kaz":
        ctx.rectangle(0, 0, 24, 15)
        ctx.set_source_rgb(0.0, 0.68, 0.8)
        ctx.fill()
        ctx.arc(12, 7, 3.5, 0, 2 * math.pi)
        ctx.set_source_rgb(1.0, 0.85, 0.1)
        ctx.fill()
    elif kind in ("eng", "usa"):
        if kind == "usa":
            stripes(ctx, [RED, WHITE] * 3 + [RED])
            ctx.rectangle(0, 0, 10, 8)
            ctx.set_source_rgb(*BLUE)
            ctx.fill()
        else:
            ctx.rectangle(0, 0, 24, 15)
            ctx.set_source_rgb(*BLUE)
            ctx.fill()
            ctx.set_source_rgb(*WHITE)
            ctx.set_line_width(3.5)
            ctx.move_to(0, 0)
            ctx.line_to(24, 15)
            ctx.move_to(24, 0)
            ctx.line_to(0, 15)
            ctx.stroke()
            ctx.set_line_width(5)
            ctx.move_to(12, 0)
            ctx.line_to(12, 15)
            ctx.move_to(0, 7.5)
            ctx.line_to(24, 7.5)
            ctx.stroke()
            ctx.set_source_rgb(*RED)
            ctx.set_line_width(2.5)
            ctx.move_to(12, 0)
            ctx.line_to(12, 15)
            ctx.move_to(0, 7.5)
            ctx.line_to(24, 7.5)
            ctx.stroke()
    else:
        # the generic picture: a globe
        ctx.rectangle(0, 0, 24, 15)
        ctx.set_source_rgb(*rgb("deep"))
        ctx.fill()
        ctx.arc(12, 7.5, 6, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("sky"))
        ctx.fill_preserve()
        ctx.set_source_rgb(*WHITE)
        ctx.set_line_width(1)
        ctx.stroke()
        ctx.move_to(6, 7.5)
        ctx.line_to(18, 7.5)
        ctx.move_to(12, 1.5)
        ctx.curve_to(8, 5, 8, 10, 12, 13.5)
        ctx.curve_to(16, 10, 16, 5, 12, 1.5)
        ctx.stroke()
    ctx.rectangle(0.5, 0.5, 23, 14)
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.set_line_width(1)
    ctx.stroke()
    return image


def build():
    atlas = Atlas(FOLDER, "file dialog and language flags")
    atlas.add("menue_filedialog.png", common.dialog_panel(600, 420, (20, 56, 544, 280)))
    common.add_short_buttons(atlas, ("off", "over"))
    for kind in ("ger", "eng", "usa", "rus", "bul", "esp", "kaz", "chi"):
        atlas.add(f"{kind}icon.png", flag(kind))
    atlas.add("icon.png", flag("globe"))
    return atlas
