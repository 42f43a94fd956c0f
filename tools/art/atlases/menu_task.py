"""The task window and the briefing's comic frames, speech bubbles and pictures."""
import math

from artlib import common, icons
from artlib.atlas import Atlas
from artlib.shapes import rounded_rect, shape, soft_shadow, surface, vertical_fill
from artlib.style import rgb

FOLDER = "data/gui/interface/menu/menu_task"


def comic_frame(width, height):
    """A page of the briefing: cream paper with a dark border, for dark blue text."""
    image, ctx = surface(width, height)
    soft_shadow(ctx, 4, 4, width - 14, height - 14, 10)
    rounded_rect(ctx, 4, 4, width - 14, height - 14, 10)
    vertical_fill(ctx, 4, height - 10, rgb("cream"), rgb("sand"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, 12, 12, width - 30, height - 30, 6)
    ctx.set_source_rgba(*rgb("orange"), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    return image


def bubble(width, height, tail):
    """A speech bubble whose tail points to the lower left or right."""
    image, ctx = surface(width, height)
    body_h = height - 30
    rounded_rect(ctx, 3, 3, width - 8, body_h, 22)
    tail_x = 40 if tail == "left" else width - 60
    # drawn in the body's turning sense, so that the two fill as one shape
    ctx.move_to(tail_x, body_h - 2)
    ctx.line_to(tail_x + 22, body_h - 2)
    ctx.line_to(tail_x + (-14 if tail == "left" else 34), height - 3)
    ctx.close_path()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("white"))
    ctx.fill()
    return image


def picture(draw, size=96):
    image, ctx = surface(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 3, 0, 2 * math.pi)
    shape(ctx, "cream", 2)
    symbol = icons.make(draw, int(size * 0.7))
    ctx.set_source_surface(symbol, size * 0.15, size * 0.15)
    ctx.paint()
    return image


PICTURES = {
    "comic_money.png": icons.money, "comic_clock.png": icons.clock, "comic_star.png": icons.star,
    "comic_pump.png": icons.benzin, "comic_wash.png": icons.wash, "comic_repair.png": icons.repair,
    "comic_wheel.png": icons.wheel, "comic_shop.png": icons.shop, "comic_build.png": icons.office,
    "comic_upgrade.png": icons.gear, "comic_demolish.png": icons.demolish, "comic_electro.png": icons.electro,
}


def build():
    atlas = Atlas(FOLDER, "task window and briefing pages")
    atlas.add("menue_aufgabe.png", common.dialog_panel(620, 420, (24, 56, 564, 270), light=True))
    common.add_short_buttons(atlas, ("off", "over2"))
    atlas.add("comic_frame.png", comic_frame(900, 600))
    atlas.add("comic_frame_small.png", comic_frame(620, 380))
    atlas.add("comic_bubble_left.png", bubble(380, 190, "left"))
    atlas.add("comic_bubble_right.png", bubble(380, 190, "right"))
    for name, draw in PICTURES.items():
        atlas.add(name, picture(draw))
    return atlas
