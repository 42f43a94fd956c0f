"""The help screen: its big panel, the cards of services, race pits and supplies, right and wrong."""
import cairo

from artlib import common
from artlib.atlas import Atlas
from artlib.shapes import inset, panel, shape, surface
from artlib.style import rgb

FOLDER = "data/gui/interface/menu/menu_help"


def card(width, height):
    image = panel(width, height, radius=12)
    ctx = cairo.Context(image)
    inset(ctx, 8, 8, width - 24, height - 24, 9, colour=rgb("ice"), alpha=0.25)
    return image


def mark(good):
    image, ctx = surface(40, 40)
    ctx.arc(20, 20, 17, 0, 6.3)
    shape(ctx, "green" if good else "red", 2)
    ctx.set_source_rgb(*rgb("white"))
    ctx.set_line_width(5)
    if good:
        ctx.move_to(11, 21)
        ctx.line_to(17, 28)
        ctx.line_to(29, 12)
    else:
        ctx.move_to(12, 12)
        ctx.line_to(28, 28)
        ctx.move_to(28, 12)
        ctx.line_to(12, 28)
    ctx.stroke()
    return image


def build():
    atlas = Atlas(FOLDER, "help screen panels and cards")
    atlas.add("menue_big.png", common.big_panel(1024, 700))
    atlas.add("menue_big_help.png", card(330, 180))
    atlas.add("menue_big_help2.png", card(460, 180))
    atlas.add("menue_big_help3.png", card(480, 175))
    common.add_short_buttons(atlas, ("off", "over"))
    atlas.add("ok.png", mark(True))
    atlas.add("not_ok.png", mark(False))
    return atlas
