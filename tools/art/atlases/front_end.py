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


def awards_backdrop():
    """The awards page: a deep blue hall with rays from the upper left."""
    image, ctx = common.full_screen_backdrop("blue", "night")
    for i in range(14):
        a0 = math.radians(i * 8 - 6)
        ctx.move_to(-60, -60)
        ctx.line_to(-60 + 2000 * math.cos(a0), -60 + 2000 * math.sin(a0))
        ctx.line_to(-60 + 2000 * math.cos(a0 + 0.06), -60 + 2000 * math.sin(a0 + 0.06))
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.05)
        ctx.fill()
    return image


def add_short_and_long_buttons(atlas):
    common.add_short_buttons(atlas)
    atlas.add("menue_button_lang_off.png", common.button_picture(common.LONG_BUTTON, "off"))
    atlas.add("menue_button_lang_over.png", common.button_picture(common.LONG_BUTTON, "over"))
