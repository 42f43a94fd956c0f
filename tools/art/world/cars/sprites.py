"""Car sprites from the renders: the car over its softened shadow, a one-pixel dark outline around
the car (the interface art's outline colour), and the highlighted `_over` variant with a gold rim.
Works on premultiplied float arrays (height, width, 4: B, G, R, A as Cairo keeps them)."""
import cairo
import numpy

from artlib.shapes import to_array
from artlib.style import SHADOW, rgb

EDGE_FADE = 8  # pixels over which a shadow fades out before the canvas's edge


def load(path):
    image = cairo.ImageSurface.create_from_png(path)
    return to_array(image).astype(numpy.float32) / 255.0


def to_surface(pixels):
    height, width, _ = pixels.shape
    image = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    target = to_array(image)
    target[...] = numpy.clip(numpy.rint(pixels * 255.0), 0, 255).astype(numpy.uint8)
    image.mark_dirty()
    return image


def over(top, bottom):
    return top + bottom * (1.0 - top[..., 3:4])


def dilate(alpha, radius):
    """The largest alpha within radius pixels (a round neighbourhood)."""
    out = alpha.copy()
    padded = numpy.pad(alpha, radius)
    height, width = alpha.shape
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dx * dx + dy * dy <= radius * radius + radius:
                out = numpy.maximum(out, padded[radius + dy:radius + dy + height, radius + dx:radius + dx + width])
    return out


def flat(alpha, colour):
    """A layer of one palette colour under the given alpha (premultiplied)."""
    r, g, b = rgb(colour)
    layer = numpy.empty(alpha.shape + (4,), dtype=numpy.float32)
    layer[..., 0], layer[..., 1], layer[..., 2], layer[..., 3] = b * alpha, g * alpha, r * alpha, alpha
    return layer


def shadow_layer(shadow):
    """The rendered shadow made as soft as the interface's (its alpha), faded at the edges."""
    height, width, _ = shadow.shape
    alpha = shadow[..., 3] * (SHADOW["alpha"] / max(0.5, float(shadow[..., 3].max())))
    ys = numpy.minimum(numpy.arange(height), numpy.arange(height)[::-1])[:, None]
    xs = numpy.minimum(numpy.arange(width), numpy.arange(width)[::-1])[None, :]
    alpha = alpha * numpy.clip(numpy.minimum(ys, xs) / EDGE_FADE, 0.0, 1.0)
    return flat(alpha.astype(numpy.float32), "outline")


def compose(car, shadow, highlight=False):
    """The sprite: shadow, (gold rim when highlighted,) outline, then the car."""
    alpha = car[..., 3]
    solid = numpy.clip(alpha * 1.6, 0.0, 1.0)
    body = car
    layers = shadow_layer(shadow)
    if highlight:
        layers = over(flat(dilate(solid, 3), "gold"), over(flat(dilate(solid, 5) * 0.45, "gold"), layers))
        lift = 0.18
        body = car.copy()
        body[..., :3] = car[..., :3] * (1 - lift) + lift * alpha[..., None]
    layers = over(flat(dilate(solid, 1), "outline"), layers)
    return to_surface(over(body, layers))
