"""The station's chief: a friendly mechanic in an orange cap and blue overalls, drawn as a face
(the talking frames) and as a half figure in a few poses (the briefing pictures)."""
import math

from .shapes import rounded_rect, shape, surface
from .style import rgb

MOUTHS = ("closed", "small", "open", "wide", "open", "small")


def _ellipse(ctx, x, y, rx, ry):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def head(ctx, lw, mouth="closed", blink=False, look=0.0):
    """The head on a 100x100 unit box: cap, face, moustache, eyes and mouth."""
    _ellipse(ctx, 20, 56, 7, 10)
    shape(ctx, "skin_shade", lw)
    _ellipse(ctx, 80, 56, 7, 10)
    shape(ctx, "skin_shade", lw)
    _ellipse(ctx, 50, 56, 30, 34)
    shape(ctx, "skin", lw)
    # cap
    ctx.move_to(18, 42)
    ctx.curve_to(16, 10, 84, 10, 82, 42)
    ctx.close_path()
    shape(ctx, "orange", lw)
    ctx.move_to(14, 42)
    ctx.curve_to(30, 34, 70, 34, 90, 44)
    ctx.curve_to(72, 50, 30, 48, 14, 42)
    ctx.close_path()
    shape(ctx, "rust", lw)
    _ellipse(ctx, 50, 24, 7, 6)
    shape(ctx, "gold", lw)
    # eyes
    for x in (39, 61):
        if blink:
            ctx.move_to(x - 6, 56)
            ctx.curve_to(x - 3, 59, x + 3, 59, x + 6, 56)
            ctx.set_source_rgb(*rgb("outline"))
            ctx.set_line_width(lw * 1.2)
            ctx.stroke()
        else:
            _ellipse(ctx, x, 55, 6, 7)
            shape(ctx, "white", lw * 0.8)
            _ellipse(ctx, x + 1 + look * 2, 56, 3, 3.6)
            ctx.set_source_rgb(*rgb("outline"))
            ctx.fill()
            _ellipse(ctx, x + look * 2, 54.5, 1.1, 1.1)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
        ctx.move_to(x - 7, 45)
        ctx.curve_to(x - 3, 42, x + 3, 42, x + 7, 45)
        ctx.set_source_rgb(*rgb("rust"))
        ctx.set_line_width(lw * 1.4)
        ctx.stroke()
    # nose, cheeks
    _ellipse(ctx, 50, 66, 6, 5)
    shape(ctx, "skin_shade", lw * 0.8)
    for x in (31, 69):
        _ellipse(ctx, x, 68, 5, 3)
        ctx.set_source_rgba(*rgb("red"), 0.25)
        ctx.fill()
    # mouth under the moustache
    opening = {"closed": 0, "small": 3, "open": 6, "wide": 9}[mouth]
    if opening:
        _ellipse(ctx, 50, 77 + opening / 3, 8 + opening / 3, opening)
        shape(ctx, "rust", lw * 0.8)
        _ellipse(ctx, 50, 79 + opening / 2, 5, opening / 2.5)
        ctx.set_source_rgb(*rgb("red"))
        ctx.fill()
    else:
        ctx.move_to(42, 77)
        ctx.curve_to(46, 81, 54, 81, 58, 77)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(lw)
        ctx.stroke()
    ctx.move_to(34, 74)
    ctx.curve_to(38, 66, 48, 68, 50, 71)
    ctx.curve_to(52, 68, 62, 66, 66, 74)
    ctx.curve_to(58, 76, 54, 75, 50, 73)
    ctx.curve_to(46, 75, 42, 76, 34, 74)
    ctx.close_path()
    shape(ctx, "rust", lw * 0.8)


def face(width, height, mouth="closed", blink=False, look=0.0):
    """The head alone in a round frame, for the talking panels."""
    image, ctx = surface(width, height)
    side = min(width, height)
    ctx.translate((width - side) / 2, (height - side) / 2)
    ctx.scale(side / 100.0, side / 100.0)
    lw = 2.0 * 100.0 / side
    ctx.arc(50, 52, 46, 0, 2 * math.pi)
    shape(ctx, "sky", lw)
    ctx.save()
    ctx.arc(50, 52, 45, 0, 2 * math.pi)
    ctx.clip()
    rounded_rect(ctx, 18, 86, 64, 30, 12)
    shape(ctx, "blue", lw)
    ctx.translate(6, 4)
    ctx.scale(0.88, 0.88)
    head(ctx, lw / 0.88, mouth, blink, look)
    ctx.restore()
    return image


def figure(width, height, pose, mouth="open"):
    """The chief from the waist up; poses: "talk", "point", "thumb", "think"."""
    image, ctx = surface(width, height)
    scale = min(width / 200.0, height / 260.0)
    ctx.translate((width - 200 * scale) / 2, height - 260 * scale)
    ctx.scale(scale, scale)
    lw = 2.0 / scale
    # body
    ctx.move_to(30, 260)
    ctx.curve_to(30, 170, 60, 140, 100, 140)
    ctx.curve_to(140, 140, 170, 170, 170, 260)
    ctx.close_path()
    shape(ctx, "blue", lw)
    rounded_rect(ctx, 70, 150, 60, 110, 6)
    shape(ctx, "sky", lw)
    rounded_rect(ctx, 80, 170, 40, 26, 4)
    shape(ctx, "blue", lw)
    for x in (78, 122):
        ctx.move_to(x, 146)
        ctx.line_to(x, 260)
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(lw)
    ctx.stroke()
    _arm(ctx, lw, pose)
    ctx.save()
    ctx.translate(40, 30)
    ctx.scale(1.2, 1.2)
    head(ctx, lw / 1.2, mouth, False, 0.5 if pose == "point" else 0.0)
    ctx.restore()
    return image


def _arm(ctx, lw, pose):
    if pose == "point":
        ctx.move_to(150, 170)
        ctx.curve_to(170, 150, 182, 120, 186, 96)
        ctx.line_to(198, 100)
        ctx.curve_to(194, 130, 180, 170, 162, 196)
        ctx.close_path()
        shape(ctx, "blue", lw)
        _ellipse(ctx, 192, 92, 9, 10)
        shape(ctx, "skin", lw)
        rounded_rect(ctx, 188, 62, 7, 26, 3)
        shape(ctx, "skin", lw)
    elif pose == "thumb":
        ctx.move_to(150, 175)
        ctx.curve_to(176, 170, 184, 150, 182, 130)
        ctx.line_to(166, 128)
        ctx.curve_to(166, 150, 156, 160, 140, 162)
        ctx.close_path()
        shape(ctx, "blue", lw)
        rounded_rect(ctx, 160, 108, 26, 26, 8)
        shape(ctx, "skin", lw)
        rounded_rect(ctx, 166, 86, 9, 26, 4)
        shape(ctx, "skin", lw)
    elif pose == "think":
        ctx.move_to(60, 180)
        ctx.curve_to(80, 200, 110, 170, 112, 140)
        ctx.line_to(98, 138)
        ctx.curve_to(96, 164, 80, 176, 66, 164)
        ctx.close_path()
        shape(ctx, "blue", lw)
        _ellipse(ctx, 106, 132, 11, 10)
        shape(ctx, "skin", lw)
    else:
        ctx.move_to(150, 168)
        ctx.curve_to(176, 180, 186, 200, 176, 226)
        ctx.line_to(160, 222)
        ctx.curve_to(166, 206, 160, 194, 144, 188)
        ctx.close_path()
        shape(ctx, "blue", lw)
        _ellipse(ctx, 168, 230, 11, 10)
        shape(ctx, "skin", lw)
