"""The logos shown before the title (data/logos/) and their list "list.csv" (UTF-16LE table with a
header: file, seconds per fade-in step, seconds held, seconds per fade-out step)."""
import math
import os

from artlib import icons
from artlib.pngopt import optimise_png
from artlib.shapes import shape, surface, text, vertical_fill
from artlib.style import SCREEN_H, SCREEN_W, rgb

# name, mark, fade-in step, hold, fade-out step
LOGOS = (
    ("vantoru.png", "VANTORU", "gear", 0.008, 1.5, 0.008),
    ("sonvexu.png", "SONVEXU", "wave", 0.008, 1.5, 0.008),
)


def wave(ctx, lw):
    for i, r in enumerate((10, 18, 26)):
        ctx.new_sub_path()
        ctx.arc(16, 32, r, -math.pi / 3, math.pi / 3)
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(lw * 3.5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb(("gold", "orange", "red")[i]))
        ctx.set_line_width(lw * 1.8)
        ctx.stroke()
    ctx.arc(16, 32, 5, 0, 2 * math.pi)
    shape(ctx, "cyan", lw)


def logo(mark, symbol):
    image, ctx = surface(SCREEN_W, SCREEN_H)
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    vertical_fill(ctx, 0, SCREEN_H, rgb("night"), (0.02, 0.04, 0.1))
    ctx.fill()
    draw = icons.gear if symbol == "gear" else wave
    picture = icons.make(draw, 200)
    ctx.set_source_surface(picture, SCREEN_W / 2 - 100, 190)
    ctx.paint()
    text(ctx, SCREEN_W / 2, 500, mark, 72, "cream", outline_width=6)
    return image


def build(root):
    folder = os.path.join(root, "data", "logos")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.unlink(os.path.join(folder, name))
    rows = ["file;fadein;hold;fadeout"]
    for name, mark, symbol, fade_in, hold, fade_out in LOGOS:
        path = os.path.join(folder, name)
        logo(mark, symbol).write_to_png(path)
        optimise_png(path)
        rows.append(f"{name};{fade_in};{hold};{fade_out}")
    with open(os.path.join(folder, "list.csv"), "wb") as file:
        file.write(b"\xff\xfe" + "\r\n".join(rows + [""]).encode("utf-16-le"))
    return [folder]
