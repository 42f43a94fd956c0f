"""The mouse pointer: "Standard" (an arrow) and "Click" (a pointing hand that pulses), hot spot
at the top left of each picture."""
import math

from artlib.atlas import Atlas
from artlib.shapes import rounded_rect, shape, surface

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
    """A gloved hand whose index finger points up at the hot spot, pressing in and out."""
    image, ctx = surface(32, 32)
    press = 1.5 * (0.5 - 0.5 * math.cos(2 * math.pi * frame / CLICK_FRAMES))
    ctx.translate(press, press)
    # index finger, the three folded fingers, the thumb, the palm
    rounded_rect(ctx, 1.5, 1.5, 6.5, 17, 3.2)
    shape(ctx, "white", 2)
    for i, x in enumerate((8, 13, 18)):
        rounded_rect(ctx, x, 10 + i * 0.8, 5.5, 9, 2.7)
        shape(ctx, "white", 2)
    ctx.move_to(1.5, 16)
    ctx.line_to(1.5, 24)
    ctx.curve_to(1.5, 28, 4, 30, 8, 30)
    ctx.line_to(17, 30)
    ctx.curve_to(21, 30, 24, 27, 24, 22)
    ctx.line_to(24, 17)
    ctx.line_to(1.5, 17)
    ctx.close_path()
    shape(ctx, "white", 2)
    rounded_rect(ctx, 0.5, 16, 4.5, 8, 2.2)
    shape(ctx, "white", 2)
    rounded_rect(ctx, 4, 27, 16, 4, 1.5)
    shape(ctx, "gold", 1.5)
    return image


def build():
    atlas = Atlas(FOLDER, "mouse pointers")
    atlas.add("Standard0000", arrow(), alias="standard0000.tga")
    for frame in range(CLICK_FRAMES):
        atlas.add(f"Click{frame:04d}", hand(frame))
    return atlas
