"""The level choice: the map of the worlds, their greyed (locked) pictures, level buttons and the
trophy page."""
import math

from artlib import common, icons, scenery
from artlib.atlas import Atlas
from artlib.shapes import gloss, greyed, inset, rounded_rect, shape, soft_shadow, star_path, surface, vertical_fill
from artlib.style import darker, lighter, rgb

FOLDER = "data/gui/interface/menu/menu_overlux"
# Top-left corners of the four worlds on the map; the level buttons lie inside them.
WORLD_AT = {"snow": (17, 13), "desert": (525, 13), "village": (17, 313), "race": (525, 313)}
WORLD_SIZE = (482, 292)
LOCKED = {"desert_bw.png": "desert", "forest_bw.png": "village", "race_bw.png": "race"}


def world(theme, seed):
    image, ctx = surface(*WORLD_SIZE)
    picture = scenery.landscape(theme, WORLD_SIZE[0], WORLD_SIZE[1], seed=seed, trees=18, scale=0.75)
    rounded_rect(ctx, 1.5, 1.5, WORLD_SIZE[0] - 3, WORLD_SIZE[1] - 3, 14)
    ctx.save()
    ctx.clip_preserve()
    ctx.set_source_surface(picture)
    ctx.paint()
    ctx.restore()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(3)
    ctx.stroke()
    # the strip the world's six level buttons stand on
    rounded_rect(ctx, 55, 229, 370, 58, 16)
    ctx.set_source_rgba(*rgb("night"), 0.55)
    ctx.fill()
    return image


def level_map(worlds):
    image, ctx = common.full_screen_backdrop("deep", "night")
    for theme, (x, y) in WORLD_AT.items():
        soft_shadow(ctx, x, y, WORLD_SIZE[0], WORLD_SIZE[1], 14)
        ctx.set_source_surface(worlds[theme], x, y)
        ctx.paint()
    # the field of the hovered level's title and text, centred on x 512
    inset(ctx, 262, 620, 500, 140, 14)
    # the plate under the campaign's name and the difficulty, written in dark blue from (5, 622)
    common.name_plate(ctx, -10, 616, 262, 42, rgb("cream"), darker(rgb("cream"), 0.08))
    return image


def level_button(colour, glow=False):
    """A 50x50 round level button; the level's number is written over it at run time."""
    image, ctx = surface(50, 50)
    base = rgb(colour)
    ctx.arc(25, 26, 22, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.arc(24, 24, 21.5, 0, 2 * math.pi)
    vertical_fill(ctx, 3, 46, lighter(base, 0.35), darker(base, 0.15))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(2)
    ctx.stroke()
    if glow:
        ctx.arc(24, 24, 18.5, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("white"))
        ctx.set_line_width(2.5)
        ctx.stroke()
    gloss(ctx, 6, 5, 36, 36, 18, 0.4)
    return image


def trophy_page():
    """The trophy page: a big cup at the left; the text runs from (580, 160)."""
    image, ctx = common.full_screen_backdrop("blue", "night")
    for i in range(18):
        a = i * math.pi / 9
        ctx.move_to(280, 380)
        ctx.line_to(280 + 900 * math.cos(a), 380 + 900 * math.sin(a))
        ctx.line_to(280 + 900 * math.cos(a + 0.12), 380 + 900 * math.sin(a + 0.12))
        ctx.close_path()
        ctx.set_source_rgba(1, 0.9, 0.5, 0.07)
        ctx.fill()
    cup = icons.make(icons.trophy, 420)
    ctx.set_source_surface(cup, 70, 170)
    ctx.paint()
    rounded_rect(ctx, 560, 130, 420, 300, 18)
    ctx.set_source_rgba(*rgb("night"), 0.5)
    ctx.fill()
    for x, y, r in ((120, 140, 18), (470, 200, 14), (200, 640, 12), (900, 620, 16), (700, 520, 10)):
        star_path(ctx, x, y, r, r * 0.4)
        shape(ctx, "gold", 2)
    return image


def build():
    atlas = Atlas(FOLDER, "level choice map, level buttons and trophy page")
    worlds = {theme: world(theme, seed) for seed, theme in enumerate(WORLD_AT, 1)}
    atlas.add("choicelevels.png", level_map(worlds))
    for name, theme in LOCKED.items():
        atlas.add(name, greyed(worlds[theme], 0.85))
    atlas.add("menue_choise_button_blue.png", level_button("grey"))
    atlas.add("menue_choise_button_green.png", level_button("green"))
    atlas.add("menue_choise_button_orange.png", level_button("orange"))
    atlas.add("menue_choise_button_orange2.png", level_button("gold", glow=True))
    common.add_short_buttons(atlas, ("off", "over"))
    atlas.add("pokal.png", trophy_page())
    return atlas
