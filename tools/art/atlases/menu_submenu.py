"""The in-level bar along the bottom, the top bar, the race bar, gauges, task bars and labels."""
import math

import cairo

from artlib import common, icons
from artlib.atlas import Atlas
from artlib.shapes import gloss, panel, rounded_rect, shape, surface, text, vertical_fill
from artlib.style import FONTS, darker, lighter, rgb

FOLDER = "data/gui/interface/menu/menu_submenu"


def top_bar():
    image, ctx = surface(1024, 32)
    ctx.rectangle(0, 0, 1024, 30)
    vertical_fill(ctx, 0, 30, rgb("deep"), rgb("night"))
    ctx.fill()
    ctx.rectangle(0, 29, 1024, 3)
    ctx.set_source_rgb(*rgb("gold"))
    ctx.fill()
    return image


# The logo is drawn at x 774 in the top bar. On race levels the bar shows the round from x 680 (label,
# 10 px, a two-digit count: to x 796 in the widest language) and the position from x 900, so the
# word mark's plate keeps between the two.
LOGO_AT = 774
LOGO_PLATE = (797, 893)


def game_logo(height=40):
    """The game's name as a word mark (a proper name, the same in every language) on a small plate;
    the picture is transparent left of the plate."""
    left, right = (x - LOGO_AT for x in LOGO_PLATE)
    image, ctx = surface(right + 1, height)
    rounded_rect(ctx, left + 1, 7, right - left - 2, height - 13, 9)
    vertical_fill(ctx, 7, height - 6, rgb("sky"), rgb("deep"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("gold"))
    ctx.set_line_width(2)
    ctx.stroke()
    # the largest size at which the name fits the plate with a little room
    size = 17.0
    while size > 10 and text_width(ctx, "VELMORA", size) > right - left - 14:
        size -= 0.5
    text(ctx, (left + right) / 2, height / 2 + size / 2 - 1, "VELMORA", size, "gold", outline_width=3)
    return image


def text_width(ctx, string, size):
    ctx.select_font_face(FONTS["title"], cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    return ctx.text_extents(string).x_advance


# The race levels write their position from x 900 in the top bar ("Pos. 12" ends near x 963) and the
# minimise button stands at x 966: the buttons' faces keep 3 px of their 23 clear on the left.
WINDOW_FACE = (3.5, 2.5, 18, 18)


def window_button(kind, hover):
    """The 23x23 buttons at the top right: minimise (1), close in a window (2), close full screen (3)."""
    image, ctx = surface(23, 23)
    colour = "blue" if kind == 1 else ("red" if kind == 2 else "rust")
    x, y, w, h = WINDOW_FACE
    cx, cy = x + w / 2, y + h / 2
    rounded_rect(ctx, x, y, w, h, 5)
    shape(ctx, colour, 2)
    if hover:
        rounded_rect(ctx, x, y, w, h, 5)
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.fill()
    gloss(ctx, x + 0.5, y + 0.5, w - 1, h - 1, 4, 0.35)
    ctx.set_source_rgb(*rgb("white"))
    ctx.set_line_width(2.5)
    if kind == 1:
        ctx.move_to(cx - 4.5, cy + 4)
        ctx.line_to(cx + 4.5, cy + 4)
    else:
        ctx.move_to(cx - 4, cy - 4)
        ctx.line_to(cx + 4, cy + 4)
        ctx.move_to(cx + 4, cy - 4)
        ctx.line_to(cx - 4, cy + 4)
    ctx.stroke()
    if kind == 3:
        ctx.rectangle(cx - 6.5, cy - 6.5, 13, 13)
        ctx.set_line_width(1)
        ctx.stroke()
    return image


def need_mark():
    """A small bonus item with a red ring: the race upgrade's price still to be earned."""
    image = icons.make(icons.star, 22, padding=2)
    ctx = cairo.Context(image)
    ctx.arc(11, 11, 10, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("red"))
    ctx.set_line_width(2)
    ctx.stroke()
    return image


def status_piece(part):
    """A 20x20 piece of a task bar: a capsule cut into left end, middle and right end. The bar's
    label and target are written in dark blue, the count in white: a mid-tone capsule carries both."""
    image, ctx = surface(20, 20)
    ctx.save()
    ctx.rectangle(0, 0, 20, 20)
    ctx.clip()
    x = {"left": 1, "middle": -20, "right": -39}[part]
    rounded_rect(ctx, x + 0.5, 1.5, 58, 17, 8)
    vertical_fill(ctx, 1, 19, common.MID_FIELD, darker(common.MID_FIELD, 0.06))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.restore()
    return image


def label_piece(part):
    """The place label: a round left end that holds the place's icon, a middle and a right end."""
    if part == "links":
        image, ctx = surface(44, 40)
        ctx.arc(20, 20, 18, 0, 2 * math.pi)
        shape(ctx, "deep", 2)
        ctx.rectangle(36, 9, 8, 22)
        ctx.set_source_rgb(*rgb("deep"))
        ctx.fill()
        ctx.move_to(36, 10)
        ctx.line_to(44, 10)
        ctx.move_to(36, 30)
        ctx.line_to(44, 30)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(2)
        ctx.stroke()
        return image
    width = 44 if part == "mitte" else 14
    image, ctx = surface(width, 22)
    if part == "mitte":
        ctx.rectangle(0, 1, width, 20)
        ctx.set_source_rgb(*rgb("deep"))
        ctx.fill()
        ctx.move_to(0, 1)
        ctx.line_to(width, 1)
        ctx.move_to(0, 21)
        ctx.line_to(width, 21)
    else:
        ctx.move_to(0, 1)
        ctx.line_to(3, 1)
        ctx.arc(3, 11, 10, -math.pi / 2, math.pi / 2)
        ctx.line_to(0, 21)
        ctx.set_source_rgb(*rgb("deep"))
        ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(2)
    ctx.stroke()
    return image


def service_icon(draw):
    """A place kind's 40x40 icon for the label's round end."""
    image, ctx = surface(40, 40)
    symbol = icons.make(draw, 30)
    ctx.set_source_surface(symbol, 5, 5)
    ctx.paint()
    return image


def rating_row(player):
    image, ctx = surface(250, 26)
    rounded_rect(ctx, 1, 1, 248, 24, 8)
    if player:
        vertical_fill(ctx, 1, 25, rgb("gold"), rgb("orange"))
    else:
        vertical_fill(ctx, 1, 25, rgb("blue"), rgb("deep"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    gloss(ctx, 2, 2, 246, 22, 7, 0.25)
    return image


# The race bar's rim strip is drawn 16 px above the bottom bar only while the bar's buttons show.
# The ratings write the level's text in dark blue at (800, bar + 38), 200 px wide, over the dark bar:
# the strip reaches down to the screen's bottom and carries a light plate there. The upgrade panel
# and the level text box, drawn over it, cover all but the plate's edges.
RIM_ABOVE = 16
BAR_HEIGHT = 158
RACE_TEXT_PLATE = (792, 1008, 32)  # left, right, top below the bar's top; it runs to the bottom


def race_rim_strip():
    strip = common.rim_strip(race=True)
    image, ctx = surface(strip.get_width(), RIM_ABOVE + BAR_HEIGHT)
    left, right, top = RACE_TEXT_PLATE
    y = RIM_ABOVE + top
    ctx.move_to(left, RIM_ABOVE + BAR_HEIGHT + 2)
    ctx.line_to(left, y + 10)
    ctx.arc(left + 10, y + 10, 10, math.pi, -math.pi / 2)
    ctx.arc(right - 10, y + 10, 10, -math.pi / 2, 0)
    ctx.line_to(right, RIM_ABOVE + BAR_HEIGHT + 2)
    ctx.close_path()
    vertical_fill(ctx, y, RIM_ABOVE + BAR_HEIGHT, lighter(rgb("sky"), 0.55), lighter(rgb("sky"), 0.35))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.set_source_surface(strip, 0, 0)
    ctx.paint()
    return image


def race_upgrade_field():
    image = panel(320, 125, radius=12)
    return image


def symbol(draw):
    return icons.make(draw, 40)


BONUS_ITEMS = {
    "bonus_star.png": icons.star, "bonus_gem.png": icons.gem, "bonus_coin.png": icons.money,
    "bonus_wrench.png": icons.repair, "bonus_tyre.png": icons.wheel, "bonus_can.png": icons.jerrycan,
}


def build():
    atlas = Atlas(FOLDER, "in-level bars, gauges, labels and race panels")
    atlas.add("menue_big.png", common.bottom_bar())
    atlas.add("menue_unten.png", common.bottom_bar(name_plate_at=common.PLACE_NAME_PLATE,
                                                   mid_band_at=common.UPGRADES_LABEL_BAND))
    atlas.add("menue_rand.png", common.rim_strip())
    atlas.add("menue_rand2.png", race_rim_strip())
    common.add_short_buttons(atlas)
    atlas.add("menue_aufgabe.png", common.dialog_panel(520, 300, (20, 60, 472, 150)))
    atlas.add("menue_top.png", top_bar())
    atlas.add("logo.png", game_logo())
    atlas.add("close1_off.png", window_button(1, False))
    atlas.add("close1_over.png", window_button(1, True))
    for kind in (2, 3):
        atlas.add(f"close{kind}_off.png", window_button(kind, False))
        atlas.add(f"close{kind}_over.png", window_button(kind, True))
    for colour, name in (("green", "green"), ("gold", "yellow"), ("red", "red")):
        atlas.add(f"timerstripe{name}.png", common.bar_fill(1018, 6, colour))
    atlas.add("money1.png", icons.make(icons.money, 22))
    atlas.add("clock1.png", icons.make(icons.clock, 22))
    atlas.add("bonus1.png", icons.make(icons.star, 22))
    atlas.add("bonus2.png", icons.make(icons.gem, 22))
    atlas.add("bonus1_need.png", need_mark())
    # items the level scripts hand out with AddBonus, shown in the top bar
    for name, draw in BONUS_ITEMS.items():
        atlas.add(name, icons.make(draw, 22))
    # the level text box writes dark blue on it from (15, 15); the race standing box, the same picture,
    # white labels at (10, 20) and (10, 50) and yellow counts at (230, 20) and (230, 50)
    atlas.add("menue_textfeld_02.png", common.mid_panel(320, 115, (6, 6, 302, 97)))
    for part in ("left", "middle", "right"):
        atlas.add(f"status_01_{part}.png", status_piece(part))
    for part in ("links", "mitte", "rechts"):
        atlas.add(f"label_{part}.png", label_piece(part))
    for kind, draw in icons.SERVICES.items():
        atlas.add(f"icon_{kind}.png", service_icon(draw))
    for frame in range(20):
        atlas.add(f"helpPointer_{frame:04d}.png", common.help_pointer(frame))
    atlas.add("rating_over", rating_row(True))
    atlas.add("rating_off", rating_row(False))
    atlas.add("menue_update_boden.png", race_upgrade_field())
    atlas.add("menue_auswahlfeld_over_x.png", common.field_cell((100, 100), True))
    atlas.add("menue_baufeld_x.png", common.field_cell((100, 100), False))
    for name, draw in (("0Pump.png", icons.pump_upgrade), ("0personal.png", icons.person),
                       ("0Tires_sport.png", icons.tires_sport), ("0carbon.png", icons.carbon)):
        atlas.add(name, icons.make(draw, 100, 100, padding=12))
    atlas.add("symbols_benzin.png", symbol(icons.jerrycan))
    atlas.add("symbols_reifen.png", symbol(icons.wheel))
    atlas.add("symbols_parts.png", symbol(icons.parts))
    for kind in icons.RESOURCES:
        atlas.add(f"resource_{kind}.png", common.resource_gauge(kind, False))
        atlas.add(f"resource_{kind}_over.png", common.resource_gauge(kind, True))
    atlas.add("resource_bar.png", common.bar_fill(64, 12, "sky", pale=True))
    for colour, name in (("red", "red"), ("gold", "yellow"), ("green", "green")):
        atlas.add(f"resource_bar_{name}.png", common.bar_fill(64, 12, colour, pale=True))
    return atlas
