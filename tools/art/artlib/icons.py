"""The game's icons, each drawn on a 64-unit square with 2-pixel dark outlines and the light from
the upper left, then scaled to the size a picture needs. No letters: they read in every language."""
import math

import cairo

from .shapes import rounded_rect, shape, star_path, surface
from .style import rgb


def _circle(ctx, x, y, r):
    ctx.new_sub_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)


def _drop(ctx, x, y, r):
    """A drop whose round bottom is centred on (x, y)."""
    ctx.move_to(x, y - r * 2.2)
    ctx.curve_to(x + r * 0.3, y - r * 1.4, x + r, y - r * 0.9, x + r, y)
    ctx.arc(x, y, r, 0, math.pi)
    ctx.curve_to(x - r, y - r * 0.9, x - r * 0.3, y - r * 1.4, x, y - r * 2.2)
    ctx.close_path()


def _pump(ctx, lw, colour, badge=None):
    rounded_rect(ctx, 12, 10, 28, 46, 5)
    shape(ctx, colour, lw)
    rounded_rect(ctx, 16, 15, 20, 13, 3)
    shape(ctx, "ice", lw)
    rounded_rect(ctx, 8, 52, 36, 7, 2)
    shape(ctx, "grey", lw)
    ctx.move_to(40, 20)
    ctx.curve_to(54, 20, 52, 36, 52, 44)
    ctx.set_line_width(lw * 2.2)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.stroke()
    rounded_rect(ctx, 47, 40, 10, 12, 2)
    shape(ctx, "steel", lw)
    if badge:
        _drop(ctx, 26, 44, 6)
        shape(ctx, badge, lw)


def benzin(ctx, lw):
    _pump(ctx, lw, "red", "gold")


def diesel(ctx, lw):
    _pump(ctx, lw, "gold", "outline")


def gas(ctx, lw):
    rounded_rect(ctx, 18, 14, 28, 44, 12)
    shape(ctx, "cyan", lw)
    rounded_rect(ctx, 26, 6, 12, 10, 2)
    shape(ctx, "steel", lw)
    rounded_rect(ctx, 18, 30, 28, 6, 1)
    shape(ctx, "white", lw)


def electro(ctx, lw):
    rounded_rect(ctx, 14, 20, 36, 30, 8)
    shape(ctx, "green", lw)
    for x in (22, 38):
        rounded_rect(ctx, x, 8, 5, 13, 2)
        shape(ctx, "steel", lw)
    ctx.move_to(35, 24)
    ctx.line_to(24, 37)
    ctx.line_to(31, 37)
    ctx.line_to(28, 48)
    ctx.line_to(40, 33)
    ctx.line_to(33, 33)
    ctx.close_path()
    shape(ctx, "gold", lw)
    rounded_rect(ctx, 28, 50, 8, 10, 2)
    shape(ctx, "grey", lw)


def bio(ctx, lw):
    _drop(ctx, 32, 40, 17)
    shape(ctx, "green", lw)
    ctx.move_to(24, 46)
    ctx.curve_to(22, 30, 34, 24, 44, 26)
    ctx.curve_to(44, 40, 34, 48, 24, 46)
    ctx.close_path()
    shape(ctx, "leaf", lw)
    ctx.move_to(24, 46)
    ctx.line_to(38, 32)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw)
    ctx.stroke()


def wash(ctx, lw):
    _drop(ctx, 22, 36, 10)
    shape(ctx, "sky", lw)
    _drop(ctx, 42, 46, 9)
    shape(ctx, "sky", lw)
    for x, y, r in ((44, 18, 7), (32, 12, 4), (12, 54, 4), (54, 30, 4)):
        _circle(ctx, x, y, r)
        shape(ctx, "ice", lw)


def brush(ctx, lw):
    rounded_rect(ctx, 29, 4, 6, 56, 3)
    shape(ctx, "steel", lw)
    for i in range(5):
        y = 10 + i * 9
        rounded_rect(ctx, 12, y, 40, 8, 4)
        shape(ctx, "blue" if i % 2 else "sky", lw)


def shop(ctx, lw):
    ctx.move_to(8, 24)
    ctx.line_to(56, 24)
    ctx.line_to(50, 54)
    ctx.line_to(14, 54)
    ctx.close_path()
    shape(ctx, "orange", lw)
    for x in (22, 32, 42):
        ctx.move_to(x, 30)
        ctx.line_to(x - 1 if x < 32 else (x + 1 if x > 32 else x), 48)
    ctx.set_source_rgb(*rgb("rust"))
    ctx.set_line_width(lw)
    ctx.stroke()
    ctx.arc(32, 24, 14, math.pi, 2 * math.pi)
    ctx.set_line_width(lw * 2)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.stroke()
    _circle(ctx, 22, 18, 6)
    shape(ctx, "red", lw)
    _circle(ctx, 40, 17, 6)
    shape(ctx, "green", lw)


def _wrench_path(ctx):
    ctx.save()
    ctx.translate(32, 32)
    ctx.rotate(-math.pi / 4)
    rounded_rect(ctx, -5, -6, 10, 34, 4)
    ctx.new_sub_path()
    ctx.arc(0, -16, 12, math.radians(-60), math.radians(240))
    ctx.line_to(-3, -24)
    ctx.line_to(-3, -13)
    ctx.line_to(3, -13)
    ctx.line_to(3, -24)
    ctx.close_path()
    ctx.restore()


def repair(ctx, lw):
    _wrench_path(ctx)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    shape(ctx, "steel", lw)


def wheel(ctx, lw):
    _circle(ctx, 32, 32, 26)
    shape(ctx, "outline", lw)
    _circle(ctx, 32, 32, 14)
    shape(ctx, "steel", lw)
    _circle(ctx, 32, 32, 5)
    shape(ctx, "grey", lw)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(lw)
    ctx.arc(32, 32, 21, math.radians(190), math.radians(260))
    ctx.stroke()


def parken(ctx, lw):
    rounded_rect(ctx, 8, 8, 48, 48, 10)
    shape(ctx, "blue", lw)
    # the parking sign's bowed stem, drawn as a shape rather than a letter
    ctx.move_to(24, 48)
    ctx.line_to(24, 16)
    ctx.line_to(35, 16)
    ctx.curve_to(46, 16, 46, 34, 35, 34)
    ctx.line_to(24, 34)
    ctx.set_source_rgb(*rgb("white"))
    ctx.set_line_width(7)
    ctx.stroke()


def restoran(ctx, lw):
    _circle(ctx, 32, 34, 22)
    shape(ctx, "white", lw)
    _circle(ctx, 32, 34, 14)
    shape(ctx, "cream", lw)
    rounded_rect(ctx, 4, 8, 5, 48, 2)
    shape(ctx, "steel", lw)
    rounded_rect(ctx, 55, 8, 5, 48, 2)
    shape(ctx, "steel", lw)
    _circle(ctx, 32, 32, 7)
    shape(ctx, "orange", lw)


def health(ctx, lw):
    _circle(ctx, 32, 32, 26)
    shape(ctx, "white", lw)
    for x, y, w, h in ((26, 14, 12, 36), (14, 26, 36, 12)):
        rounded_rect(ctx, x, y, w, h, 2)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    shape(ctx, "green", lw)


def office(ctx, lw):
    ctx.move_to(8, 30)
    ctx.line_to(32, 10)
    ctx.line_to(56, 30)
    ctx.close_path()
    shape(ctx, "red", lw)
    rounded_rect(ctx, 13, 29, 38, 28, 2)
    shape(ctx, "cream", lw)
    rounded_rect(ctx, 27, 40, 10, 17, 1)
    shape(ctx, "orange", lw)
    for x in (16, 40):
        rounded_rect(ctx, x, 34, 8, 8, 1)
        shape(ctx, "sky", lw)


def gear(ctx, lw, colour="steel"):
    teeth = 8
    for i in range(teeth * 2):
        a0 = i * math.pi / teeth
        r = 27 if i % 2 == 0 else 20
        a1 = a0 + math.pi / teeth
        if i == 0:
            ctx.move_to(32 + r * math.cos(a0), 32 + r * math.sin(a0))
        ctx.arc(32, 32, r, a0, a1)
    ctx.close_path()
    shape(ctx, colour, lw)
    _circle(ctx, 32, 32, 8)
    shape(ctx, "night", lw)


def motor(ctx, lw):
    gear(ctx, lw, "steel")


def parts(ctx, lw):
    gear(ctx, lw, "orange")


def jerrycan(ctx, lw):
    ctx.move_to(14, 14)
    ctx.line_to(40, 14)
    ctx.line_to(52, 24)
    ctx.line_to(52, 58)
    ctx.line_to(14, 58)
    ctx.close_path()
    shape(ctx, "red", lw)
    rounded_rect(ctx, 42, 6, 10, 10, 2)
    shape(ctx, "steel", lw)
    ctx.move_to(20, 24)
    ctx.line_to(44, 50)
    ctx.move_to(44, 24)
    ctx.line_to(20, 50)
    ctx.set_source_rgb(*rgb("rust"))
    ctx.set_line_width(lw * 1.5)
    ctx.stroke()


def money(ctx, lw):
    for i, y in enumerate((46, 38, 30)):
        ctx.save()
        ctx.translate(30, y)
        ctx.scale(1, 0.45)
        _circle(ctx, 0, 0, 20)
        ctx.restore()
        shape(ctx, "gold", lw)
    _circle(ctx, 40, 22, 16)
    shape(ctx, "gold", lw)
    star_path(ctx, 40, 22, 8, 3.5)
    shape(ctx, "orange", lw)


def clock(ctx, lw):
    _circle(ctx, 32, 34, 25)
    shape(ctx, "cream", lw)
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(32 + 19 * math.cos(a), 34 + 19 * math.sin(a))
        ctx.line_to(32 + 22 * math.cos(a), 34 + 22 * math.sin(a))
    ctx.move_to(32, 34)
    ctx.line_to(32, 18)
    ctx.move_to(32, 34)
    ctx.line_to(43, 38)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw * 1.3)
    ctx.stroke()
    rounded_rect(ctx, 27, 3, 10, 7, 2)
    shape(ctx, "red", lw)


def star(ctx, lw):
    star_path(ctx, 32, 34, 28, 12)
    shape(ctx, "gold", lw)


def gem(ctx, lw):
    ctx.move_to(12, 24)
    ctx.line_to(22, 10)
    ctx.line_to(42, 10)
    ctx.line_to(52, 24)
    ctx.line_to(32, 56)
    ctx.close_path()
    shape(ctx, "cyan", lw)
    ctx.move_to(12, 24)
    ctx.line_to(52, 24)
    ctx.move_to(22, 10)
    ctx.line_to(32, 24)
    ctx.line_to(42, 10)
    ctx.move_to(32, 24)
    ctx.line_to(32, 56)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw * 0.7)
    ctx.stroke()


def person(ctx, lw):
    ctx.move_to(10, 60)
    ctx.curve_to(10, 40, 20, 36, 32, 36)
    ctx.curve_to(44, 36, 54, 40, 54, 60)
    ctx.close_path()
    shape(ctx, "blue", lw)
    _circle(ctx, 32, 24, 12)
    shape(ctx, "skin", lw)
    ctx.move_to(18, 20)
    ctx.curve_to(18, 6, 46, 6, 46, 20)
    ctx.line_to(52, 21)
    ctx.line_to(18, 21)
    ctx.close_path()
    shape(ctx, "orange", lw)


def control(ctx, lw):
    ctx.arc(32, 40, 26, math.pi, 2 * math.pi)
    ctx.close_path()
    shape(ctx, "cream", lw)
    for i, colour in enumerate(("green", "gold", "red")):
        ctx.arc(32, 40, 20, math.pi + i * math.pi / 3, math.pi + (i + 1) * math.pi / 3)
        ctx.set_source_rgb(*rgb(colour))
        ctx.set_line_width(6)
        ctx.stroke()
    ctx.move_to(32, 40)
    ctx.line_to(46, 24)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw * 1.6)
    ctx.stroke()
    _circle(ctx, 32, 40, 4)
    shape(ctx, "outline", lw)
    rounded_rect(ctx, 10, 46, 44, 10, 3)
    shape(ctx, "grey", lw)


def wischer(ctx, lw):
    ctx.arc(32, 56, 40, math.radians(200), math.radians(340))
    ctx.arc_negative(32, 56, 12, math.radians(340), math.radians(200))
    ctx.close_path()
    shape(ctx, "ice", lw)
    ctx.move_to(32, 56)
    ctx.line_to(14, 22)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw * 2.2)
    ctx.stroke()
    _circle(ctx, 32, 56, 5)
    shape(ctx, "grey", lw)


def tort(ctx, lw):
    rounded_rect(ctx, 10, 32, 44, 24, 4)
    shape(ctx, "cream", lw)
    rounded_rect(ctx, 10, 30, 44, 9, 4)
    shape(ctx, "red", lw)
    rounded_rect(ctx, 8, 54, 48, 6, 3)
    shape(ctx, "white", lw)
    for x in (20, 32, 44):
        rounded_rect(ctx, x - 2, 16, 4, 14, 1)
        shape(ctx, "sky", lw)
        _drop(ctx, x, 13, 2.5)
        shape(ctx, "gold", lw)


def schlauch(ctx, lw):
    for r in (22, 15, 8):
        _circle(ctx, 30, 34, r)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb("green"))
        ctx.set_line_width(4)
        ctx.stroke()
    rounded_rect(ctx, 46, 6, 10, 18, 2)
    shape(ctx, "steel", lw)


def tires_spikes(ctx, lw):
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(32 + 24 * math.cos(a - 0.15), 32 + 24 * math.sin(a - 0.15))
        ctx.line_to(32 + 31 * math.cos(a), 32 + 31 * math.sin(a))
        ctx.line_to(32 + 24 * math.cos(a + 0.15), 32 + 24 * math.sin(a + 0.15))
        ctx.close_path()
        shape(ctx, "steel", lw * 0.7)
    wheel(ctx, lw)


def tires_sport(ctx, lw):
    wheel(ctx, lw)
    ctx.arc(32, 32, 18, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("orange"))
    ctx.set_line_width(3)
    ctx.stroke()
    for i in range(5):
        a = i * 2 * math.pi / 5
        ctx.move_to(32 + 5 * math.cos(a), 32 + 5 * math.sin(a))
        ctx.line_to(32 + 13 * math.cos(a), 32 + 13 * math.sin(a))
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw)
    ctx.stroke()


def carbon(ctx, lw):
    rounded_rect(ctx, 8, 12, 48, 40, 6)
    shape(ctx, "night", lw)
    ctx.save()
    rounded_rect(ctx, 9, 13, 46, 38, 5)
    ctx.clip()
    for i in range(0, 12):
        for j in range(0, 10):
            if (i + j) % 2:
                ctx.rectangle(8 + i * 4, 12 + j * 4, 4, 4)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()
    ctx.restore()
    rounded_rect(ctx, 8, 12, 48, 40, 6)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw)
    ctx.stroke()


def lux(ctx, lw):
    gem(ctx, lw)
    for x, y, r in ((54, 10, 6), (10, 46, 5)):
        star_path(ctx, x, y, r, r * 0.35, 4)
        shape(ctx, "gold", lw * 0.7)


def hammer_wrench(ctx, lw):
    repair(ctx, lw)
    ctx.save()
    ctx.translate(32, 32)
    ctx.rotate(math.pi / 4)
    rounded_rect(ctx, -3.5, -8, 7, 34, 3)
    shape(ctx, "orange", lw)
    rounded_rect(ctx, -13, -20, 26, 12, 3)
    shape(ctx, "grey", lw)
    ctx.restore()


def asfalt(ctx, lw):
    ctx.move_to(32, 14)
    ctx.line_to(62, 30)
    ctx.line_to(32, 46)
    ctx.line_to(2, 30)
    ctx.close_path()
    shape(ctx, "grey", lw)
    ctx.move_to(2, 30)
    ctx.line_to(32, 46)
    ctx.line_to(62, 30)
    ctx.line_to(62, 36)
    ctx.line_to(32, 52)
    ctx.line_to(2, 36)
    ctx.close_path()
    shape(ctx, "outline", lw)
    for i in range(3):
        x0 = 12 + i * 14
        ctx.move_to(x0, 21 + i * 7)
        ctx.line_to(x0 + 8, 25 + i * 7)
    ctx.set_source_rgb(*rgb("white"))
    ctx.set_line_width(3)
    ctx.stroke()


def reservoar(ctx, lw):
    rounded_rect(ctx, 8, 18, 48, 34, 14)
    shape(ctx, "steel", lw)
    for x in (20, 44):
        rounded_rect(ctx, x - 3, 50, 6, 10, 1)
        shape(ctx, "grey", lw)
    rounded_rect(ctx, 26, 10, 12, 10, 2)
    shape(ctx, "red", lw)
    rounded_rect(ctx, 8, 32, 48, 5, 2)
    shape(ctx, "red", lw)


def demolish(ctx, lw):
    ctx.move_to(8, 4)
    ctx.line_to(30, 30)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw * 1.5)
    ctx.stroke()
    _circle(ctx, 36, 38, 20)
    shape(ctx, "night", lw)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(3)
    ctx.arc(36, 38, 13, math.radians(200), math.radians(250))
    ctx.stroke()


def pump_upgrade(ctx, lw):
    _pump(ctx, lw, "red", "gold")


def trophy(ctx, lw):
    ctx.move_to(16, 8)
    ctx.line_to(48, 8)
    ctx.curve_to(48, 34, 40, 40, 32, 40)
    ctx.curve_to(24, 40, 16, 34, 16, 8)
    ctx.close_path()
    shape(ctx, "gold", lw)
    for sign in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(32 + sign * 17, 18, 7, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(lw * 2.5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb("gold"))
        ctx.set_line_width(lw)
        ctx.stroke()
    rounded_rect(ctx, 28, 39, 8, 10, 1)
    shape(ctx, "orange", lw)
    rounded_rect(ctx, 18, 48, 28, 10, 2)
    shape(ctx, "rust", lw)
    star_path(ctx, 32, 22, 7, 3)
    shape(ctx, "white", lw * 0.6)


def make(draw, width, height=None, padding=0):
    """The icon drawn into a picture of that size (square drawing, centred), outline 2 pixels."""
    height = width if height is None else height
    image, ctx = surface(width, height)
    side = min(width, height) - 2 * padding
    ctx.translate((width - side) / 2.0, (height - side) / 2.0)
    ctx.scale(side / 64.0, side / 64.0)
    draw(ctx, 2.0 * 64.0 / side)
    return image


SERVICES = {
    "office": office, "wash": wash, "brush": brush, "shop": shop, "repair": repair, "benzin": benzin,
    "gas": gas, "diesel": diesel, "electro": electro, "bio": bio, "wheel": wheel, "parken": parken,
    "restoran": restoran, "health": health,
}

RESOURCES = {
    "benzin": benzin, "gaz": gas, "disel": diesel, "electro": electro, "bio": bio, "wheel": wheel,
    "shop": shop, "motor": motor,
}

UPGRADES = {
    "0Pump.png": pump_upgrade, "0Personal.png": person, "0control.png": control, "0wischer.png": wischer,
    "0tort.png": tort, "0schlauch.png": schlauch, "0tires_spikes.png": tires_spikes, "0carbon.png.png": carbon,
    "0lux.png.png": lux, "0tires_sport.png": tires_sport, "0repair.png": hammer_wrench, "0asfalt.png": asfalt,
    "0reservoar.png": reservoar, "0demolish.png": demolish,
}
