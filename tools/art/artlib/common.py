"""Pictures several atlases share: the buttons, the bottom bar, the dialog panels and the gauges."""
import math

import cairo

from . import icons
from .shapes import gloss, inset, light_inset, panel, rounded_rect, shape, surface, vertical_fill
from .style import SCREEN_W, darker, lighter, mix, rgb

SHORT_BUTTON = (155, 35)
LONG_BUTTON = (215, 35)


def add_short_buttons(atlas, states=("off", "over", "over2")):
    """menue_button_kurz_off/_over/_over2: off, hover and pressed."""
    state_of = {"off": "off", "over": "over", "over2": "pressed"}
    for suffix in states:
        atlas.add(f"menue_button_kurz_{suffix}.png", button_picture(SHORT_BUTTON, state_of[suffix]))


def button_picture(size, state, colours=None):
    from .shapes import button
    return button(size[0], size[1], state, colours=colours)


def name_plate(ctx, x, y, w, h, top, bottom):
    """A light plate that dark text is written on, over a dark picture."""
    rounded_rect(ctx, x, y, w, h, min(8, h / 2))
    vertical_fill(ctx, y, y + h, top, bottom)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(1.5)
    ctx.stroke()


# Where the build panel writes the chosen place's name in dark blue, below the bar's buttons.
PLACE_NAME_PLATE = (4, 21, 250, 20)
# Where the place panel writes "improvements" in dark blue above its upgrade cells (from x 418,
# 18 px below the panel's top, the bar's 23 px above it), long enough for the widest language. The
# stock gauges' white and yellow labels fall on it too when the panel is closed, so it is mid-tone.
UPGRADES_LABEL_BAND = (410, 37, 330, 24)


def bottom_bar(width=SCREEN_W, height=158, race=False, name_plate_at=None, mid_band_at=None):
    """The bar along the bottom of the screen: a deep blue band under a gold rim; with name_plate_at
    and mid_band_at (x, y, w, h), mid-tone plates there that both dark blue and white texts read on
    (the stock gauges' labels reach over both)."""
    image, ctx = surface(width, height)
    ctx.rectangle(0, 0, width, height)
    vertical_fill(ctx, 0, height, rgb("blue"), rgb("night"))
    ctx.fill()
    ctx.save()
    ctx.rectangle(0, 0, width, height)
    ctx.clip()
    step = 24
    for x in range(-height, width + height, step):
        ctx.move_to(x, height)
        ctx.line_to(x + height, 0)
    ctx.set_source_rgba(1, 1, 1, 0.035)
    ctx.set_line_width(8)
    ctx.stroke()
    if race:
        for i in range(0, width // 16 + 1):
            for j in range(2):
                if (i + j) % 2 == 0:
                    ctx.rectangle(i * 16, 6 + j * 8, 16, 8)
        ctx.set_source_rgba(1, 1, 1, 0.16)
        ctx.fill()
    ctx.restore()
    gradient = cairo.LinearGradient(0, 0, 0, 22)
    gradient.add_color_stop_rgba(0, 1, 1, 1, 0.22)
    gradient.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.rectangle(0, 0, width, 22)
    ctx.set_source(gradient)
    ctx.fill()
    ctx.rectangle(0, 0, width, 3)
    ctx.set_source_rgb(*rgb("gold"))
    ctx.fill()
    ctx.rectangle(0, 3, width, 2)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.fill()
    for plate in (name_plate_at, mid_band_at):
        if plate:
            name_plate(ctx, *plate, MID_FIELD, darker(MID_FIELD, 0.04))
    return image


def rim_strip(width=SCREEN_W, height=20, race=False):
    """The strip just above the bottom bar that the bar's buttons sit on."""
    image, ctx = surface(width, height)
    ctx.move_to(0, height)
    ctx.line_to(0, 8)
    ctx.curve_to(0, 3, 4, 2, 10, 2)
    ctx.line_to(width - 10, 2)
    ctx.curve_to(width - 4, 2, width, 3, width, 8)
    ctx.line_to(width, height)
    ctx.close_path()
    vertical_fill(ctx, 0, height, rgb("deep"), rgb("night"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("gold"))
    ctx.set_line_width(2)
    ctx.stroke()
    if race:
        for i in range(0, width // 10 + 1):
            if i % 2 == 0:
                ctx.rectangle(i * 10, 6, 10, 5)
            else:
                ctx.rectangle(i * 10, 11, 10, 5)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    return image


def dialog_panel(width, height, inner=None, light=False):
    """A centred dialog: the panel with a recessed field (x, y, w, h) for its text; light panels
    for dark blue text, dark ones for white and yellow text."""
    image = panel(width, height, light=light)
    if inner:
        ctx = cairo.Context(image)
        if light:
            light_inset(ctx, *inner)
        else:
            inset(ctx, *inner)
    return image


# The recessed field of a mid-tone panel: dark enough for white and yellow text with its shadow and
# light enough for dark blue text, at about 3:1 against both.
MID_FIELD = darker(rgb("sky"), 0.1)


def mid_panel(width, height, inner):
    """A panel that both kinds of text are written on: a pale to mid blue body around a flat field
    (x, y, w, h) of the mid tone, recessed by a dark line along its top and left edges."""
    image = panel(width, height, top=lighter(rgb("sky"), 0.2), bottom=mix(rgb("sky"), rgb("blue"), 0.5))
    ctx = cairo.Context(image)
    x, y, w, h = inner
    rounded_rect(ctx, x, y, w, h, 8)
    ctx.set_source_rgb(*MID_FIELD)
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, x, y, w, h, 8)
    ctx.clip()
    rounded_rect(ctx, x + 1, y + 1.5, w + 4, h + 4, 8)
    ctx.set_source_rgba(*rgb("outline"), 0.45)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()
    return image


def title_band(ctx, x, y, w, h=30, light=False):
    """The band a panel title sits on: pale blue under dark blue titles, blue under light ones."""
    rounded_rect(ctx, x, y, w, h, 8)
    if light:
        vertical_fill(ctx, y, y + h, lighter(rgb("ice"), 0.4), rgb("ice"))
    else:
        vertical_fill(ctx, y, y + h, lighter(rgb("blue"), 0.2), rgb("blue"))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("gold" if not light else "sky"), 0.9)
    ctx.set_line_width(1.5)
    ctx.stroke()


def big_panel(width, height, title=True, light=False):
    image = panel(width, height, light=light)
    ctx = cairo.Context(image)
    if title:
        title_band(ctx, 16, 10, width - 40, 34, light)
    return image


def dual_panel():
    """The yes-or-no question panel: title at +40, text at +70, two buttons 43 above the bottom."""
    return dialog_panel(420, 200, (18, 56, 376, 44))


def field_cell(size, hover):
    """A catalogue or upgrade cell: a recessed square, lit gold on hover."""
    w, h = size
    image, ctx = surface(w, h)
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 10)
    if hover:
        vertical_fill(ctx, 3, h - 3, lighter(rgb("gold"), 0.4), rgb("orange"))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(2)
        ctx.stroke()
        rounded_rect(ctx, 8, 8, w - 16, h - 16, 7)
        ctx.set_source_rgba(*rgb("cream"), 0.9)
        ctx.fill()
    else:
        vertical_fill(ctx, 3, h - 3, rgb("sky"), rgb("blue"))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(2)
        ctx.stroke()
        inset(ctx, 8, 8, w - 16, h - 16, 7, colour=rgb("ice"), alpha=0.85)
    return image


def add_upgrade_icons(atlas, names, cell=(96, 85), greyed=False):
    from .shapes import greyed as grey
    for name in names:
        draw = icons.UPGRADES[name]
        image = icons.make(draw, cell[0], cell[1], padding=8)
        atlas.add(name, image, alias=None)
        if greyed:
            atlas.add("1" + name, grey(image))


# The stock bar is drawn 10 px right of the gauge and 73 px below its top, 64x12, and its percent
# in dark olive over it: the gauge picture carries a pale trough there so the text reads at any fill.
GAUGE_TROUGH = (8, 71, 68, 16)


def resource_gauge(kind, hover):
    """A round gauge face with the stock's icon in its top-left 60x60, lit on hover, and the pale
    trough of the stock bar below it."""
    tx, ty, tw, th = GAUGE_TROUGH
    image, ctx = surface(tx + tw + 2, ty + th + 2)
    rounded_rect(ctx, tx, ty, tw, th, 4)
    ctx.set_source_rgb(*lighter(rgb("cream"), 0.3))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.arc(30, 30, 27, 0, 2 * math.pi)
    vertical_fill(ctx, 3, 57, rgb("gold" if hover else "sky"), rgb("orange" if hover else "blue"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(30, 30, 22, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("cream"), 0.95)
    ctx.fill()
    symbol = icons.make(icons.RESOURCES[kind], 36)
    ctx.set_source_surface(symbol, 12, 12)
    ctx.paint()
    gloss(ctx, 6, 5, 48, 48, 24, 0.3)
    return image


def bar_fill(width, height, colour, pale=False):
    """A bar meant to be cut from its left edge: the colour with a highlight along its top; pale for
    a bar that dark text is written over."""
    image, ctx = surface(width, height)
    ctx.rectangle(0, 0, width, height)
    base = rgb(colour)
    if pale:
        vertical_fill(ctx, 0, height, lighter(base, 0.7), lighter(base, 0.4))
    else:
        vertical_fill(ctx, 0, height, lighter(base, 0.35), darker(base, 0.2))
    ctx.fill()
    ctx.rectangle(0, 0, width, max(1, height // 4))
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    ctx.rectangle(0, height - 1, width, 1)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    return image


def arrow(direction, hover):
    """A 66x78 big arrow button pointing left or right."""
    image, ctx = surface(66, 78)
    sign = -1 if direction == "left" else 1
    cx = 33
    ctx.move_to(cx - sign * 22, 12)
    ctx.line_to(cx + sign * 26, 39)
    ctx.line_to(cx - sign * 22, 66)
    ctx.curve_to(cx - sign * 28, 66, cx - sign * 28, 12, cx - sign * 22, 12)
    ctx.close_path()
    soft_path_shadow(ctx)
    shape(ctx, "gold" if hover else "orange", 2.5)
    return image


def soft_path_shadow(ctx):
    path = ctx.copy_path()
    ctx.save()
    ctx.translate(3, 4)
    ctx.append_path(path)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)


def help_pointer(frame, frames=20):
    """The tutorial's pointing arrow, bobbing up and down; its tip at the bottom centre."""
    image, ctx = surface(60, 110)
    bob = 10 * (0.5 - 0.5 * math.cos(2 * math.pi * frame / frames))
    top = 4 + bob
    ctx.move_to(20, top)
    ctx.line_to(40, top)
    ctx.line_to(40, top + 52)
    ctx.line_to(54, top + 52)
    ctx.line_to(30, 106)
    ctx.line_to(6, top + 52)
    ctx.line_to(20, top + 52)
    ctx.close_path()
    soft_path_shadow(ctx)
    shape(ctx, "red", 2.5)
    ctx.move_to(24, top + 4)
    ctx.line_to(24, top + 50)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.set_line_width(3)
    ctx.stroke()
    return image


def full_screen_backdrop(top, bottom):
    image, ctx = surface(1024, 768)
    ctx.rectangle(0, 0, 1024, 768)
    vertical_fill(ctx, 0, 768, rgb(top), rgb(bottom))
    ctx.fill()
    return image, ctx
