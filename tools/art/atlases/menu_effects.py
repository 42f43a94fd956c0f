"""Weather, the level end's two star bursts, and the frames of the effects scripts start."""
import math

import cairo

from artlib import icons
from artlib.atlas import Atlas
from artlib.shapes import shape, star_path, surface
from artlib.style import rgb

FOLDER = "data/gui/interface/menu/menu_effects"
STAR_FRAMES = 61
EFFECT_FRAMES = 16


def snowflake():
    image, ctx = surface(10, 10)
    gradient = cairo.RadialGradient(5, 5, 0, 5, 5, 5)
    gradient.add_color_stop_rgba(0, 1, 1, 1, 1)
    gradient.add_color_stop_rgba(0.6, 1, 1, 1, 0.8)
    gradient.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(gradient)
    ctx.paint()
    return image


def raindrop():
    image, ctx = surface(2, 32)
    gradient = cairo.LinearGradient(0, 0, 0, 32)
    gradient.add_color_stop_rgba(0, *rgb("ice"), 0)
    gradient.add_color_stop_rgba(1, *rgb("ice"), 0.75)
    ctx.set_source(gradient)
    ctx.paint()
    return image


def spinning_star(frame):
    """Burst 1: a gold star that pops up, turns once and settles."""
    image, ctx = surface(60, 60)
    t = frame / (STAR_FRAMES - 1)
    grow = min(1.0, t * 3) * (1 + 0.25 * math.sin(min(1.0, t * 3) * math.pi))
    ctx.translate(30, 30)
    ctx.rotate(2 * math.pi * t)
    star_path(ctx, 0, 0, 27 * grow + 0.5, 11 * grow + 0.2)
    shape(ctx, "gold", 2)
    return image


def sparkle_ring(frame):
    """Burst 2: a ring of small sparkles flying out and fading."""
    image, ctx = surface(60, 60)
    t = frame / (STAR_FRAMES - 1)
    radius = 4 + 24 * t
    alpha = 1 - t
    for i in range(8):
        a = i * math.pi / 4 + t
        x, y = 30 + radius * math.cos(a), 30 + radius * math.sin(a)
        star_path(ctx, x, y, 5.5 * (1 - 0.5 * t) + 0.5, 2, 4)
        ctx.set_source_rgba(*rgb("gold" if i % 2 else "white"), alpha)
        ctx.fill()
    return image


def smoke(frame):
    """Kind 20: a puff that rises, grows and thins."""
    image, ctx = surface(64, 64)
    t = frame / (EFFECT_FRAMES - 1)
    for i, (dx, r) in enumerate(((-8, 10), (6, 12), (0, 14))):
        y = 52 - t * 36 - i * 6
        radius = r * (0.6 + 0.8 * t)
        gradient = cairo.RadialGradient(32 + dx - radius * 0.3, y - radius * 0.3, 0, 32 + dx, y, radius)
        gradient.add_color_stop_rgba(0, 0.95, 0.95, 0.97, 0.8 * (1 - t))
        gradient.add_color_stop_rgba(1, 0.6, 0.63, 0.7, 0)
        ctx.set_source(gradient)
        ctx.arc(32 + dx, y, radius, 0, 2 * math.pi)
        ctx.fill()
    return image


def rising(draw, frame, fade=True):
    """A symbol rising from the bottom and fading out: the reward over a served car."""
    t = frame / (EFFECT_FRAMES - 1)
    image, ctx = surface(64, 64)
    symbol = icons.make(draw, 36)
    ctx.set_source_surface(symbol, 14, 26 - 24 * t)
    ctx.paint_with_alpha(1 - t * t if fade else 1.0)
    return image


def sparkle(frame):
    image, ctx = surface(64, 64)
    t = frame / (EFFECT_FRAMES - 1)
    for i, (x, y, phase) in enumerate(((20, 22, 0), (44, 18, 0.3), (34, 44, 0.6), (14, 46, 0.8))):
        s = math.sin(math.pi * ((t + phase) % 1.0))
        star_path(ctx, x, y, 10 * s + 0.5, 2.5 * s + 0.2, 4)
        ctx.set_source_rgba(*rgb("gold" if i % 2 else "white"), 0.9)
        ctx.fill()
    return image


EFFECTS = {
    "smoke": smoke,
    "coins": lambda f: rising(icons.money, f),
    "stars": lambda f: rising(icons.star, f),
    "gems": lambda f: rising(icons.gem, f),
    "sparkle": sparkle,
    "wrench": lambda f: rising(icons.repair, f),
}


def build():
    atlas = Atlas(FOLDER, "weather, star bursts and effect frames")
    atlas.add("snow.png", snowflake())
    atlas.add("rain2.png", raindrop())
    for frame in range(STAR_FRAMES):
        atlas.add(f"star01{frame:04d}.png", spinning_star(frame))
        atlas.add(f"star02{frame:04d}.png", sparkle_ring(frame))
    for name, draw in EFFECTS.items():
        for frame in range(EFFECT_FRAMES):
            atlas.add(f"{name}{frame:02d}.png", draw(frame))
    return atlas
