"""The icon of the desktop entry (dist/velmora.desktop), in the icon theme's folder layout: a pump
on a round badge."""
import math
import os

from artlib import icons
from artlib.pngopt import optimise_png
from artlib.shapes import gloss, surface, vertical_fill
from artlib.style import rgb

SIZES = (48, 256)


def icon(size):
    image, ctx = surface(size, size)
    s = size / 64.0
    ctx.scale(s, s)
    ctx.arc(32, 32, 30, 0, 2 * math.pi)
    vertical_fill(ctx, 2, 62, rgb("sky"), rgb("deep"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("gold"))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.identity_matrix()
    pump = icons.make(icons.benzin, int(size * 0.62))
    ctx.set_source_surface(pump, size * 0.19, size * 0.17)
    ctx.paint()
    gloss(ctx, size * 0.1, size * 0.08, size * 0.8, size * 0.8, size * 0.4, 0.25)
    return image


def build(root):
    written = []
    for size in SIZES:
        folder = os.path.join(root, "dist", "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "velmora.png")
        icon(size).write_to_png(path)
        optimise_png(path)
        written.append(path)
    return written
