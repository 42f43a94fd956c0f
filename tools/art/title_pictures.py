"""The title pictures of every language folder data/gui/menu/images_<code>/: the title "truck.dds"
(a DXT1 DDS, stretched over the screen), the start button in its two states with the word for
Start, and the maker pair "orvane_01.png" and "orvane_02.png" (opaque, full screen)."""
import math
import os

import cairo

from artlib import scenery
from artlib.dds import dxt1_file
from artlib.pngopt import optimise_png
from artlib.shapes import gloss, rounded_rect, shape, soft_shadow, star_path, surface, text, to_array, vertical_fill
from artlib.style import FONTS, SCREEN_H, SCREEN_W, lighter, rgb

# The word on the start button in each language; Hebrew stored in visual order (drawn left to right).
START_WORDS = {
    "ger": "START", "eng": "START", "esp": "JUGAR", "rus": "СТАРТ", "bul": "СТАРТ", "chi": "开始",
    "kaz": "БАСТАУ", "cze": "START", "pol": "START", "tur": "BAŞLA", "heb": "התחל"[::-1],
}
BUTTON_SIZE = (113, 107)
BUTTON_AT = (468, 400)


def truck(ctx, x, y, s):
    """A tanker lorry seen from the side, facing left, wheels on the line y."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    rounded_rect(ctx, 78, -92, 210, 66, 30)
    shape(ctx, "steel", 2.5)
    for bx in (120, 180, 240):
        ctx.move_to(bx, -90)
        ctx.line_to(bx, -28)
    ctx.set_source_rgba(*rgb("outline"), 0.5)
    ctx.set_line_width(2)
    ctx.stroke()
    rounded_rect(ctx, 84, -68, 198, 12, 4)
    shape(ctx, "red", 2)
    rounded_rect(ctx, 60, -30, 236, 12, 3)
    shape(ctx, "outline", 2)
    ctx.move_to(0, -24)
    ctx.line_to(0, -70)
    ctx.curve_to(0, -96, 14, -108, 34, -108)
    ctx.line_to(72, -108)
    ctx.line_to(72, -24)
    ctx.close_path()
    shape(ctx, "orange", 2.5)
    ctx.move_to(8, -66)
    ctx.curve_to(8, -88, 18, -98, 34, -98)
    ctx.line_to(60, -98)
    ctx.line_to(60, -66)
    ctx.close_path()
    shape(ctx, "ice", 2)
    rounded_rect(ctx, -4, -40, 14, 10, 3)
    shape(ctx, "gold", 2)
    for wx in (36, 200, 256):
        ctx.arc(wx, -16, 17, 0, 2 * math.pi)
        shape(ctx, "outline", 2)
        ctx.arc(wx, -16, 8, 0, 2 * math.pi)
        shape(ctx, "steel", 2)
    ctx.restore()


def station(ctx, x, y, s):
    """A small filling station: a canopy on two posts over a pump, and a shop behind."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    rounded_rect(ctx, 120, -110, 150, 110, 6)
    shape(ctx, "cream", 2.5)
    rounded_rect(ctx, 140, -80, 50, 40, 3)
    shape(ctx, "sky", 2)
    rounded_rect(ctx, 210, -70, 36, 70, 3)
    shape(ctx, "orange", 2)
    ctx.move_to(110, -110)
    ctx.line_to(280, -110)
    ctx.line_to(270, -128)
    ctx.line_to(120, -128)
    ctx.close_path()
    shape(ctx, "red", 2.5)
    for px in (0, 90):
        rounded_rect(ctx, px + 4, -140, 10, 140, 2)
        shape(ctx, "steel", 2)
    rounded_rect(ctx, -14, -160, 130, 24, 6)
    shape(ctx, "blue", 2.5)
    rounded_rect(ctx, 36, -62, 26, 62, 5)
    shape(ctx, "red", 2)
    rounded_rect(ctx, 40, -56, 18, 14, 2)
    shape(ctx, "ice", 2)
    ctx.restore()


def title_picture():
    """The title: the village under a bright sky, the station, a tanker arriving, the game's name,
    and a light pad where the start button sits."""
    image, ctx = surface(SCREEN_W, SCREEN_H)
    # a level road along the bottom, the station on the left above it, the tanker arriving from the right
    ctx.set_source_surface(scenery.landscape("village", SCREEN_W, SCREEN_H, seed=7, trees=22, scale=1.5,
                                             road_at=0.9, slope=0.0))
    ctx.paint()
    station(ctx, 70, 650, 1.2)
    truck(ctx, 660, 712, 1.1)
    # the game's name, a proper name written the same in every language
    soft_shadow(ctx, 212, 60, 600, 130, 30)
    rounded_rect(ctx, 212, 60, 600, 130, 30)
    vertical_fill(ctx, 60, 190, rgb("blue"), rgb("night"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("gold"))
    ctx.set_line_width(3)
    ctx.stroke()
    gloss(ctx, 216, 64, 592, 122, 26, 0.2)
    text(ctx, 512, 155, "VELMORA", 96, "gold", outline_width=8)
    for sx, sy, r in ((250, 90, 14), (780, 170, 12), (790, 82, 9)):
        star_path(ctx, sx, sy, r, r * 0.4)
        shape(ctx, "white", 2)
    # a soft light around the start button, and the button itself: the game draws only the hover
    # picture over it, so the title shows where to click. One title serves every language, so its
    # button carries the play sign alone; the hover picture adds the word.
    cx, cy = BUTTON_AT[0] + BUTTON_SIZE[0] / 2, BUTTON_AT[1] + BUTTON_SIZE[1] / 2
    glow = cairo.RadialGradient(cx, cy, 40, cx, cy, 110)
    glow.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.6)
    glow.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    ctx.set_source(glow)
    ctx.arc(cx, cy, 110, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_surface(start_button(None, None, False), *BUTTON_AT)
    ctx.paint()
    return image


def start_button(word, face, hover):
    """The round start button: a play sign and the word (none: the play sign alone, centred);
    brighter with a ring on hover."""
    image, ctx = surface(*BUTTON_SIZE)
    cx, cy, r = 56, 52, 48
    ctx.arc(cx + 2, cy + 3, r, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    top, bottom = (rgb("gold"), rgb("orange")) if hover else (rgb("orange"), rgb("rust"))
    vertical_fill(ctx, cy - r, cy + r, lighter(top, 0.2), bottom)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("outline"))
    ctx.set_line_width(3)
    ctx.stroke()
    if hover:
        ctx.arc(cx, cy, r - 5, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("white"))
        ctx.set_line_width(2.5)
        ctx.stroke()
    gloss(ctx, cx - r + 6, cy - r + 4, 2 * r - 12, 2 * r - 12, r - 6, 0.4)
    lift = 16 if word else -2
    ctx.move_to(cx - 13, cy - 18 - lift)
    ctx.line_to(cx + 19, cy - lift)
    ctx.line_to(cx - 13, cy + 18 - lift)
    ctx.close_path()
    shape(ctx, "white", 2.5)
    if not word:
        return image
    size = 22
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    while size > 10:
        ctx.set_font_size(size)
        if ctx.text_extents(word).x_advance <= 80:
            break
        size -= 1
    text(ctx, cx, cy + 32, word, size, "white", face=face, outline_width=3.5)
    return image


def maker_picture(second):
    """The maker's sign on the night blue: a ring of light and the maker's mark; the second picture
    lights it up."""
    image, ctx = surface(SCREEN_W, SCREEN_H)
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    vertical_fill(ctx, 0, SCREEN_H, rgb("deep"), rgb("night"))
    ctx.fill()
    cx, cy = SCREEN_W / 2, SCREEN_H / 2 - 20
    if second:
        glow = cairo.RadialGradient(cx, cy, 40, cx, cy, 420)
        glow.add_color_stop_rgba(0, 1, 0.85, 0.4, 0.55)
        glow.add_color_stop_rgba(1, 1, 0.85, 0.4, 0)
        ctx.set_source(glow)
        ctx.paint()
    for i in range(5):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(i * 2 * math.pi / 5 - math.pi / 2)
        ctx.move_to(0, -20)
        ctx.curve_to(50, -40, 90, -10, 96, 30)
        ctx.curve_to(60, 10, 30, 0, 0, -20)
        ctx.close_path()
        ctx.restore()
        shape(ctx, ("gold", "orange", "red", "cyan", "sky")[i], 3)
    ctx.arc(cx, cy, 26, 0, 2 * math.pi)
    shape(ctx, "cream" if second else "steel", 3)
    text(ctx, cx, cy + 190, "ORVANE", 64, "cream" if second else "steel", outline_width=6)
    return image


def write_png(image, path):
    image.write_to_png(path)
    optimise_png(path)


def opaque_rgb(image):
    pixels = to_array(image)
    return pixels[..., [2, 1, 0]].copy()


def build(root, languages):
    title = dxt1_file(opaque_rgb(title_picture()))
    makers = [maker_picture(False), maker_picture(True)]
    written = []
    for code in languages:
        folder = os.path.join(root, "data", "gui", "menu", f"images_{code}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "truck.dds"), "wb") as file:
            file.write(title)
        face = FONTS["title_cjk"] if code == "chi" else FONTS["title"]
        for number, hover in (("01", False), ("02", True)):
            write_png(start_button(START_WORDS[code], face, hover),
                      os.path.join(folder, f"first_startbild_{code}_button_{number}.png"))
        for number, image in enumerate(makers, 1):
            write_png(image, os.path.join(folder, f"orvane_{number:02d}.png"))
        written.append(folder)
    return written
