"""The tutorial's talking panels and the chief's 24 talking and blinking frames."""
from artlib import mechanic
from artlib.atlas import Atlas
from artlib.shapes import rounded_rect, surface
from artlib.style import rgb

FOLDER = "data/gui/interface/menu/menu_faces"
WIDTH = 800
PIECE = 59
FRAMES = 24
BLINKS = (7, 8, 19)


def tall_panel(width=WIDTH, height=3 * PIECE):
    image, ctx = surface(width, height)
    rounded_rect(ctx, 6, 5, width - 10, height - 8, 16)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    rounded_rect(ctx, 2, 2, width - 10, height - 10, 16)
    ctx.set_source_rgba(*rgb("cream"), 0.96)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("orange"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    return image


def panel_piece(part):
    """A slice of the tall talking panel: the top, a middle that repeats (its last row over and
    over, so that any number of them join without a seam) and the bottom."""
    whole = tall_panel()
    image, ctx = surface(WIDTH, PIECE)
    if part == "middle":
        for y in range(PIECE):
            ctx.set_source_surface(whole, 0, y - (PIECE - 1))
            ctx.rectangle(0, y, WIDTH, 1)
            ctx.fill()
    else:
        ctx.set_source_surface(whole, 0, 0 if part == "top" else -2 * PIECE)
        ctx.paint()
    return image


def small_panel():
    image, ctx = surface(510, 96)
    rounded_rect(ctx, 6, 6, 500, 86, 14)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    rounded_rect(ctx, 2, 2, 500, 86, 14)
    ctx.set_source_rgba(*rgb("cream"), 0.96)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("orange"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    return image


def build():
    atlas = Atlas(FOLDER, "tutorial panels and the talking chief")
    atlas.add("tutorial_top2.png", panel_piece("top"))
    atlas.add("tutorial_middle2.png", panel_piece("middle"))
    atlas.add("tutorial_down2.png", panel_piece("down"))
    atlas.add("tutorial_small.png", small_panel())
    for frame in range(FRAMES):
        mouth = mechanic.MOUTHS[frame % len(mechanic.MOUTHS)]
        atlas.add(f"chief_{frame:04d}.png", mechanic.face(76, 80, mouth, frame in BLINKS))
    return atlas
