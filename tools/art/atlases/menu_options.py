"""The options panel: two sliders, the sound and screen switches and OK."""
import math

import cairo

from artlib import common
from artlib.atlas import Atlas
from artlib.shapes import light_inset, panel, shape
from artlib.style import rgb

from . import front_end

FOLDER = "data/gui/interface/menu/menu_options"


def options_panel():
    """A light panel: the screen writes the slider labels over the tracks and the switches' hint
    below them in dark blue."""
    image = panel(540, 300, light=True)
    ctx = cairo.Context(image)
    for y in (30, 80):
        light_inset(ctx, 70, y, 398, 45, 12)
    light_inset(ctx, 70, 130, 140, 45, 12)
    return image


def speaker(ctx, muted):
    ctx.move_to(14, 13)
    ctx.line_to(20, 13)
    ctx.line_to(28, 6)
    ctx.line_to(28, 29)
    ctx.line_to(20, 22)
    ctx.line_to(14, 22)
    ctx.close_path()
    shape(ctx, "white", 2)
    ctx.set_line_width(2.5)
    if muted:
        ctx.move_to(33, 12)
        ctx.line_to(43, 23)
        ctx.move_to(43, 12)
        ctx.line_to(33, 23)
        ctx.set_source_rgb(*rgb("red"))
    else:
        # white waves with an outline, so they show on the pale hovered face too
        for r in (6, 11):
            ctx.new_sub_path()
            ctx.arc(28, 17.5, r, -math.pi / 3.5, math.pi / 3.5)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(4.5)
        ctx.stroke_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*rgb("white"))
    ctx.stroke()


def screen(ctx, full):
    if full:
        ctx.rectangle(14, 6, 32, 22)
        shape(ctx, "sky", 2)
        ctx.set_source_rgb(*rgb("white"))
        ctx.set_line_width(2)
        for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            cx, cy = 30 - sx * 12, 17 - sy * 7
            ctx.move_to(cx + sx * 5, cy + sy * 3)
            ctx.line_to(cx, cy)
        ctx.stroke()
    else:
        ctx.rectangle(16, 8, 28, 19)
        shape(ctx, "ice", 2)
        ctx.rectangle(16, 8, 28, 5)
        shape(ctx, "blue", 2)


def switch(draw, on, hover):
    """A 60x35 switch button: its picture over an off or hover face."""
    image = common.button_picture((60, 35), "over" if hover else "off")
    ctx = cairo.Context(image)
    draw(ctx, on)
    return image


def build():
    atlas = Atlas(FOLDER, "options panel, sliders and switches")
    atlas.add("menue_options.png", options_panel())
    atlas.add("balken_over.png", front_end.progress_fill())
    for number, muted in (("01", False), ("02", True)):
        atlas.add(f"options_sound_{number}_off.png", switch(speaker, muted, False))
        atlas.add(f"options_sound_{number}_over.png", switch(speaker, muted, True))
    for number, full in (("01", True), ("02", False)):
        atlas.add(f"options_screen_{number}_off.png", switch(screen, full, False))
        atlas.add(f"options_screen_{number}_over.png", switch(screen, full, True))
    common.add_short_buttons(atlas, ("off", "over2"))
    return atlas
