"""Pictures the front-end atlases share: the profile panel, the campaign panels, bars, awards."""
import math

import cairo

from artlib import common, icons
from artlib.shapes import gloss, greyed, inset, light_inset, panel, rounded_rect, shape, star_path, surface, vertical_fill
from artlib.style import darker, lighter, rgb

PANEL_SIZE = (513, 430)

AWARD_SYMBOLS = (
    icons.star, icons.money, icons.clock, icons.benzin, icons.wash, icons.repair, icons.wheel, icons.shop,
    icons.gas, icons.electro, icons.bio, icons.restoran, icons.health, icons.parken, icons.gem, icons.tort,
    icons.person, icons.control, icons.tires_sport, icons.lux,
)
METALS = (("#e6a15a", "#9c5a22"), ("#e9edf5", "#9099aa"), ("#ffe07a", "#c8901c"))


def profile_panel(light):
    """The 513-wide panel of the profile page (light, dark blue text) and of the highscores (dark,
    white and yellow text)."""
    image = panel(*PANEL_SIZE, light=light)
    ctx = cairo.Context(image)
    common.title_band(ctx, 16, 10, PANEL_SIZE[0] - 40, 34, light)
    if light:
        light_inset(ctx, 8, 54, PANEL_SIZE[0] - 24, 160)
    else:
        inset(ctx, 8, 54, PANEL_SIZE[0] - 24, 330)
    return image


def campaign_panel(locked):
    """A campaign's panel, 350 wide: the title at +17, the text from +40, Play at +242."""
    image = panel(350, 300, light=True)
    ctx = cairo.Context(image)
    common.title_band(ctx, 12, 8, 318, 32, light=True)
    light_inset(ctx, 8, 44, 326, 190)
    if locked:
        image = greyed(image, 0.9)
        ctx = cairo.Context(image)
        # a padlock where the Play button would be
        ctx.arc(175, 256, 12, math.pi, 2 * math.pi)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb("steel"))
        ctx.set_line_width(3.5)
        ctx.stroke()
        rounded_rect(ctx, 158, 254, 34, 26, 4)
        shape(ctx, "gold", 2)
    return image


def row_button(colour):
    """A profile row, 240x28: green the active, yellow under the mouse, cyan the shown one."""
    image, ctx = surface(240, 28)
    rounded_rect(ctx, 1, 1, 238, 26, 9)
    base = rgb(colour)
    vertical_fill(ctx, 1, 27, lighter(base, 0.3), darker(base, 0.1))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    gloss(ctx, 2, 2, 236, 24, 8, 0.3)
    return image


def progress_track():
    image, ctx = surface(390, 35)
    inset(ctx, 0.5, 0.5, 389, 34, 12, colour=rgb("night"), alpha=0.85)
    return image


def progress_fill():
    image, ctx = surface(390, 35)
    rounded_rect(ctx, 1, 1, 388, 33, 12)
    vertical_fill(ctx, 1, 34, lighter(rgb("gold"), 0.3), rgb("orange"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(2)
    ctx.stroke()
    gloss(ctx, 2, 2, 386, 31, 11, 0.4)
    return image


def award(number):
    """Award n: a medal on a ribbon, its metal by rank, its symbol by number."""
    image, ctx = surface(150, 150)
    light, dark = METALS[(number - 1) % 3]
    for dx, colour in ((-1, "red"), (1, "blue")):
        ctx.move_to(75 + dx * 8, 10)
        ctx.line_to(75 + dx * 40, 10)
        ctx.line_to(75 + dx * 18, 70)
        ctx.line_to(75 + dx * 2, 60)
        ctx.close_path()
        shape(ctx, colour, 2)
    star_path(ctx, 75, 92, 54, 46, 16, -math.pi / 2)
    gradient = cairo.LinearGradient(30, 50, 120, 140)
    gradient.add_color_stop_rgb(0, *lighter(rgb(light), 0.4))
    gradient.add_color_stop_rgb(0.5, *rgb(light))
    gradient.add_color_stop_rgb(1, *rgb(dark))
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(75, 92, 38, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("cream"), 0.95)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(dark))
    ctx.set_line_width(2)
    ctx.stroke()
    symbol = icons.make(AWARD_SYMBOLS[(number - 1) % len(AWARD_SYMBOLS)], 52)
    ctx.set_source_surface(symbol, 49, 66)
    ctx.paint()
    return image


def award_frame():
    image, ctx = surface(150, 150)
    rounded_rect(ctx, 3, 3, 144, 144, 18)
    ctx.set_source_rgba(*rgb("night"), 0.45)
    ctx.fill_preserve()
    ctx.set_dash([10, 6])
    ctx.set_source_rgb(*rgb("gold"))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.set_dash([])
    return image


# Where the awards page puts awards 1..20 (150 px squares): rows of six at y 20 and 520, rows of four
# at y 180 and 350 with the middle left free for the description of the award under the mouse,
# written from (368, 310), 283 px wide.
AWARD_PLACES = tuple((x, y) for y in (20, 180, 350, 520) for x in (17, 184, 351, 518, 685, 852)
                     if y in (20, 520) or x not in (351, 518))
AWARD_SIZE = 150
DESCRIPTION_PLATE = (358, 296, 303, 196)


def empty_award_place(ctx, x, y):
    """A recessed square in a gold frame with the faint outline of a medal: a place still to win."""
    rounded_rect(ctx, x + 3, y + 3, AWARD_SIZE - 6, AWARD_SIZE - 6, 16)
    ctx.set_source_rgba(*rgb("night"), 0.55)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("gold"))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.save()
    rounded_rect(ctx, x + 6, y + 6, AWARD_SIZE - 12, AWARD_SIZE - 12, 13)
    ctx.clip()
    rounded_rect(ctx, x + 8, y + 9, AWARD_SIZE - 12, AWARD_SIZE - 12, 13)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    star_path(ctx, x + AWARD_SIZE / 2, y + 86, 46, 39, 16, -math.pi / 2)
    ctx.set_source_rgba(*rgb("ice"), 0.14)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(x + AWARD_SIZE / 2, y + 86, 30, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("ice"), 0.1)
    ctx.fill()


def awards_title(ctx):
    """The page's title without words: a cup between laurel branches on a ribbon, above the plate
    the award's description is written on."""
    cx, top = 509, 186
    ribbon_y = top + 78
    for sign in (-1, 1):
        ctx.move_to(cx + sign * 70, ribbon_y)
        ctx.line_to(cx + sign * 150, ribbon_y)
        ctx.line_to(cx + sign * 132, ribbon_y + 14)
        ctx.line_to(cx + sign * 150, ribbon_y + 28)
        ctx.line_to(cx + sign * 70, ribbon_y + 28)
        ctx.close_path()
        shape(ctx, "rust", 2)
    rounded_rect(ctx, cx - 110, ribbon_y - 4, 220, 30, 6)
    shape(ctx, "red", 2)
    for sign in (-1, 1):
        for i in range(6):
            phi = 0.55 + i * 0.3
            ctx.save()
            ctx.translate(cx + sign * 60 * math.sin(phi), top + 40 + 52 * math.cos(phi))
            ctx.rotate(sign * (phi + math.pi / 2))
            ctx.scale(1, 0.42)
            ctx.arc(0, 0, 12, 0, 2 * math.pi)
            ctx.restore()
            shape(ctx, "green", 1.5)
    cup = icons.make(icons.trophy, 96)
    ctx.set_source_surface(cup, cx - 48, top - 14)
    ctx.paint()
    for x, y, r in ((cx - 135, top + 20, 10), (cx + 135, top + 20, 10), (cx, ribbon_y + 13, 9)):
        star_path(ctx, x, y, r, r * 0.4)
        shape(ctx, "gold", 1.5)


def awards_backdrop():
    """The awards page: a deep blue hall with rays from the upper left, the twenty empty places the
    won awards are drawn into, and the title above the description plate."""
    image, ctx = common.full_screen_backdrop("blue", "night")
    for i in range(14):
        a0 = math.radians(i * 8 - 6)
        ctx.move_to(-60, -60)
        ctx.line_to(-60 + 2000 * math.cos(a0), -60 + 2000 * math.sin(a0))
        ctx.line_to(-60 + 2000 * math.cos(a0 + 0.06), -60 + 2000 * math.sin(a0 + 0.06))
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.05)
        ctx.fill()
    for x, y in AWARD_PLACES:
        empty_award_place(ctx, x, y)
    x, y, w, h = DESCRIPTION_PLATE
    rounded_rect(ctx, x, y, w, h, 14)
    ctx.set_source_rgba(*rgb("night"), 0.5)
    ctx.fill()
    awards_title(ctx)
    return image


def add_short_and_long_buttons(atlas):
    common.add_short_buttons(atlas)
    atlas.add("menue_button_lang_off.png", common.button_picture(common.LONG_BUTTON, "off"))
    atlas.add("menue_button_lang_over.png", common.button_picture(common.LONG_BUTTON, "over"))
