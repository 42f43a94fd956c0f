"""Cairo helpers for the shared look: rounded panels with a soft shadow, lit from the upper left,
buttons in their states, outlined icon shapes, and colour conversions of whole pictures."""
import math

import cairo
import numpy

from .style import BUTTON, OUTLINE, PANEL, SHADOW, darker, lighter, rgb


def surface(width, height):
    """A cleared ARGB surface and its context."""
    if width <= 0 or height <= 0:
        raise ValueError(f"bad picture size {width}x{height}")
    image = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))
    ctx = cairo.Context(image)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return image, ctx


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def soft_shadow(ctx, x, y, w, h, r, blur=None, alpha=None, dx=None, dy=None):
    """A shadow under a rounded rectangle, thrown to the lower right, its edge softened in steps."""
    blur = SHADOW["blur"] if blur is None else blur
    alpha = SHADOW["alpha"] if alpha is None else alpha
    dx = SHADOW["offset_x"] if dx is None else dx
    dy = SHADOW["offset_y"] if dy is None else dy
    steps = max(1, int(blur))
    for i in range(steps):
        grow = blur - i * blur / steps
        rounded_rect(ctx, x + dx - grow / 2, y + dy - grow / 2, w + grow, h + grow, r + grow / 2)
        ctx.set_source_rgba(0, 0, 0, alpha / steps)
        ctx.fill()


def vertical_fill(ctx, y0, y1, top, bottom):
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    gradient.add_color_stop_rgb(0, *top)
    gradient.add_color_stop_rgb(1, *bottom)
    ctx.set_source(gradient)


def lit_fill(ctx, x, y, w, h, colour):
    """A fill lighter at the upper left and darker at the lower right."""
    base = rgb(colour) if isinstance(colour, str) else colour
    gradient = cairo.LinearGradient(x, y, x + w * 0.6, y + h)
    gradient.add_color_stop_rgb(0, *lighter(base))
    gradient.add_color_stop_rgb(0.55, *base)
    gradient.add_color_stop_rgb(1, *darker(base, 0.22))
    ctx.set_source(gradient)


def gloss(ctx, x, y, w, h, r, strength=0.35):
    """The sheen of the light from the upper left over the top half of a rounded shape."""
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    gradient = cairo.LinearGradient(x, y, x + w * 0.3, y + h * 0.6)
    gradient.add_color_stop_rgba(0, 1, 1, 1, strength)
    gradient.add_color_stop_rgba(1, 1, 1, 1, 0)
    rounded_rect(ctx, x + 2, y + 2, w - 4, h * 0.5, max(1, r - 2))
    ctx.set_source(gradient)
    ctx.fill()
    ctx.restore()


def outline(ctx, width=None):
    """Strokes the current path in the outline colour, keeping the path."""
    ctx.set_source_rgb(*rgb(OUTLINE["colour"]))
    ctx.set_line_width(OUTLINE["icon_width"] if width is None else width)
    ctx.stroke_preserve()


def shape(ctx, colour, width=None):
    """Fills the current path lit from the upper left, then outlines it; clears the path."""
    x0, y0, x1, y1 = ctx.fill_extents()
    lit_fill(ctx, x0, y0, max(1, x1 - x0), max(1, y1 - y0), colour)
    ctx.fill_preserve()
    outline(ctx, width)
    ctx.new_path()


def panel(width, height, top=None, bottom=None, rim=None, radius=None, margin=None, alpha=1.0, light=False):
    """A rounded panel with its shadow inside the picture: a gradient body, a rim and the outline.
    Dark (deep blue) by default; light (cream) for panels whose text is dark blue."""
    if light:
        top = top or PANEL["light_top"]
        bottom = bottom or PANEL["light_bottom"]
    margin = SHADOW["blur"] + max(SHADOW["offset_x"], SHADOW["offset_y"]) if margin is None else margin
    image, ctx = surface(width, height)
    r = PANEL["corner_radius"] if radius is None else radius
    x, y = 2, 2
    w, h = width - margin - 2, height - margin - 2
    if margin:
        soft_shadow(ctx, x, y, w, h, r)
    draw_panel_body(ctx, x, y, w, h, r, top, bottom, rim, alpha)
    return image


def draw_panel_body(ctx, x, y, w, h, r, top=None, bottom=None, rim=None, alpha=1.0):
    top = rgb(top or PANEL["fill_top"]) if not isinstance(top, tuple) else top
    bottom = rgb(bottom or PANEL["fill_bottom"]) if not isinstance(bottom, tuple) else bottom
    rim = rgb(rim or PANEL["rim"]) if not isinstance(rim, tuple) else rim
    rounded_rect(ctx, x, y, w, h, r)
    gradient = cairo.LinearGradient(x, y, x + w * 0.25, y + h)
    gradient.add_color_stop_rgba(0, *top, alpha)
    gradient.add_color_stop_rgba(1, *bottom, alpha)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(OUTLINE["colour"]))
    ctx.set_line_width(PANEL["rim_width"] + 2 * OUTLINE["panel_width"])
    ctx.stroke_preserve()
    gradient = cairo.LinearGradient(x, y, x + w, y + h)
    gradient.add_color_stop_rgb(0, *lighter(rim, 0.45))
    gradient.add_color_stop_rgb(0.5, *rim)
    gradient.add_color_stop_rgb(1, *darker(rim, 0.25))
    ctx.set_source(gradient)
    ctx.set_line_width(PANEL["rim_width"])
    ctx.stroke()
    gloss(ctx, x + 2, y + 2, w - 4, min(h - 4, 120), max(2, r - 2), 0.16)


def light_inset(ctx, x, y, w, h, r=8):
    """A recessed field inside a light panel."""
    inset(ctx, x, y, w, h, r, colour=rgb(PANEL["light_inset"]), alpha=0.75)


def inset(ctx, x, y, w, h, r=8, colour=None, alpha=0.55):
    """A recessed field inside a panel (text areas, slots): darker, with its shadow on the upper left."""
    colour = rgb(colour or PANEL["inset"]) if not isinstance(colour, tuple) else colour
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    rounded_rect(ctx, x + 2, y + 3, w + 4, h + 4, r)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.restore()
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.set_line_width(1)
    ctx.stroke()


BUTTON_STATES = {
    "off": ("off_top", "off_bottom", 0),
    "over": ("over_top", "over_bottom", 0),
    "pressed": ("pressed_top", "pressed_bottom", 1),
}


def button(width, height, state, radius=None, colours=None):
    """A blank button (its caption is drawn at run time) in the state off, over or pressed."""
    image, ctx = surface(width, height)
    draw_button(ctx, 0, 0, width, height, state, radius, colours)
    return image


def draw_button(ctx, x, y, width, height, state, radius=None, colours=None):
    top_key, bottom_key, sink = BUTTON_STATES[state]
    top = rgb(colours[0]) if colours else rgb(BUTTON[top_key])
    bottom = rgb(colours[1]) if colours else rgb(BUTTON[bottom_key])
    if colours and state == "over":
        top, bottom = lighter(top, 0.3), lighter(bottom, 0.3)
    if colours and state == "pressed":
        top, bottom = darker(top, 0.15), darker(bottom, 0.15)
    r = BUTTON["corner_radius"] if radius is None else radius
    r = min(r, height / 2 - 1)
    bx, by, bw, bh = x + 1.5, y + 1.5 + sink, width - 3, height - 4
    if not sink:
        rounded_rect(ctx, bx + 1, by + 2, bw, bh, r)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.fill()
    rounded_rect(ctx, bx, by, bw, bh, r)
    vertical_fill(ctx, by, by + bh, top, bottom)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(OUTLINE["colour"]))
    ctx.set_line_width(OUTLINE["panel_width"])
    ctx.stroke()
    if not sink:
        gloss(ctx, bx + 1, by + 1, bw - 2, bh - 2, max(1, r - 1), 0.45)
    else:
        ctx.save()
        rounded_rect(ctx, bx + 1, by + 1, bw - 2, bh - 2, max(1, r - 1))
        ctx.clip()
        rounded_rect(ctx, bx + 1, by + 2, bw + 2, bh + 2, r)
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.restore()


def to_array(image):
    """The surface's premultiplied BGRA bytes as a (height, width, 4) array view."""
    image.flush()
    data = numpy.ndarray(shape=(image.get_height(), image.get_stride() // 4, 4), dtype=numpy.uint8,
                         buffer=image.get_data())
    return data[:, :image.get_width(), :]


def greyed(image, lightness=None, dim=1.0):
    """A copy in grey (unaffordable, locked), keeping the alpha."""
    lightness = BUTTON["grey_lightness"] if lightness is None else lightness
    copy, ctx = surface(image.get_width(), image.get_height())
    ctx.set_source_surface(image)
    ctx.paint()
    pixels = to_array(copy)
    grey = (pixels[..., 0] * 0.114 + pixels[..., 1] * 0.587 + pixels[..., 2] * 0.299) * lightness * dim
    alpha = pixels[..., 3].astype(numpy.float64)
    grey = numpy.minimum(grey + alpha * 0.12, alpha)
    for c in range(3):
        pixels[..., c] = grey.astype(numpy.uint8)
    copy.mark_dirty()
    return copy


def star_path(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def text(ctx, x, y, string, size, colour="white", face=None, bold=True, centre=True, outline_width=0.0):
    """A line of text (title pictures only), centred on x when centre, baseline at y."""
    from .style import FONTS
    ctx.select_font_face(face or FONTS["title"], cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    extents = ctx.text_extents(string)
    left = x - extents.x_advance / 2 if centre else x
    ctx.move_to(left, y)
    ctx.text_path(string)
    if outline_width:
        ctx.set_source_rgb(*rgb("outline"))
        ctx.set_line_width(outline_width)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*(rgb(colour) if isinstance(colour, str) else colour))
    ctx.fill()
    return extents
