"""The help screen: its big panel, the cards of services, race pits and supplies, right and wrong."""
import os
import sys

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


# The places the cards show, (type, direction): services and supplies facing down-left, the office
# up-right, the race pits up-right on the service page and up-left on the upgrade page.
CARD_PLACES = tuple((kind, 1) for kind in (2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14)) + ((1, 9),) + tuple(
    (kind, direction) for kind in (25, 26, 27) for direction in (9, 7))
# The room a card leaves its place picture: the narrowest is the race service card's, between its
# left edge and its first arrow; the lowest the supply and upgrade cards', above their bottom edge.
CARD_PICTURE = (130, 115)


def texture_bases():
    """Place type -> the texture base the station art names its pictures by."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "world", "station"))
    from themes import PLACES
    return {kind: base for kind, base, _, _ in PLACES}


def fitted(image, width, height):
    """The picture scaled down (never up) to fit width x height, standing on the box's bottom centre."""
    scale = min(1.0, width / image.get_width(), height / image.get_height())
    w, h = max(1, round(image.get_width() * scale)), max(1, round(image.get_height() * scale))
    out, ctx = surface(w, h)
    ctx.scale(scale, scale)
    ctx.set_source_surface(image, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return out


def add_card_places(atlas, extra):
    """help_place_<type>_<direction>.png: the build panel's picture of every place kind a card shows,
    scaled to the card, so a card has its picture whatever the level builds."""
    pictures = os.path.join(extra, "menu_build") if extra else None
    if not pictures or not os.path.isdir(pictures):
        raise SystemExit("menu_help: no build panel pictures in the world art folder (make world)")
    bases = texture_bases()
    for kind, direction in CARD_PLACES:
        source = os.path.join(pictures, f"{bases[kind]}_{direction}.png")
        atlas.add(f"help_place_{kind}_{direction}.png",
                  fitted(cairo.ImageSurface.create_from_png(source), *CARD_PICTURE))


def build(extra=None):
    atlas = Atlas(FOLDER, "help screen panels and cards")
    atlas.add("menue_big.png", common.big_panel(1024, 700))
    atlas.add("menue_big_help.png", card(330, 180))
    atlas.add("menue_big_help2.png", card(460, 180))
    atlas.add("menue_big_help3.png", card(480, 175))
    common.add_short_buttons(atlas, ("off", "over"))
    atlas.add("ok.png", mark(True))
    atlas.add("not_ok.png", mark(False))
    add_card_places(atlas, extra)
    return atlas
