"""The mouse pointer: "Standard" (an arrow) and "Click" (a pointing hand that pulses), hot spot
at the top left of each picture."""
import math

from artlib.atlas import Atlas
from artlib.shapes import shape, surface

FOLDER = "data/gui/cursor"
CLICK_FRAMES = 6


def arrow():
    image, ctx = surface(32, 32)
    ctx.move_to(1.5, 1.5)
    ctx.line_to(1.5, 24)
    ctx.line_to(7.5, 18.5)
    ctx.line_to(12, 28)
    ctx.line_to(16, 26)
    ctx.line_to(11.5, 17)
    ctx.line_to(19.5, 17)
    ctx.close_path()
    shape(ctx, "gold", 2)
    return image


def hand(frame):
    """A hand whose finger points up-left at the hot spot, pressing in and out."""
    image, ctx = surface(32, 32)
    press = 1.5 * (0.5 - 0.5 * math.cos(2 * math.pi * frame / CLICK_FRAMES))
    ctx.translate(press, press)
    ctx.move_to(1.5, 1.5)
    ctx.line_to(8, 4)
    ctx.line_to(15, 11)
    ctx.line_to(22, 12)
    ctx.curve_to(28, 14, 29, 20, 27, 24)
    ctx.line_to(22, 29)
    ctx.curve_to(17, 30, 12, 27, 10, 24)
    ctx.line_to(10, 17)
    ctx.line_to(4, 8)
    ctx.close_path()
    shape(ctx, "cream", 2)
    ctx.move_to(15, 16)
    ctx.line_to(20, 17)
    ctx.move_to(13, 20)
    ctx.line_to(19, 22)
    ctx.set_source_rgba(0.1, 0.08, 0.2, 0.6)
    ctx.set_line_width(1.2)
    ctx.stroke()
    return image


def build():
    atlas = Atlas(FOLDER, "mouse pointers")
    atlas.add("Standard0000", arrow(), alias="standard0000.tga")
    for frame in range(CLICK_FRAMES):
        atlas.add(f"Click{frame:04d}", hand(frame))
    return atlas
