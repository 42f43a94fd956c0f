"""The art direction's numbers, read once from tools/art/style.json."""
import json
import os

_HERE = os.path.dirname(os.path.abspath(__file__))
STYLE_FILE = os.path.join(os.path.dirname(_HERE), "style.json")

with open(STYLE_FILE, encoding="utf-8") as _file:
    STYLE = json.load(_file)

PALETTE = STYLE["palette"]
LIGHT = STYLE["light"]
OUTLINE = STYLE["outline"]
SHADOW = STYLE["shadow"]
PANEL = STYLE["panel"]
BUTTON = STYLE["button"]
FONTS = STYLE["fonts"]
SCREEN_W = STYLE["layout"]["screen_width"]
SCREEN_H = STYLE["layout"]["screen_height"]


def rgb(name):
    """A palette name (or '#rrggbb') as a Cairo colour triple."""
    value = PALETTE.get(name, name)
    if not value.startswith("#") or len(value) != 7:
        raise ValueError(f"not a palette colour: {name}")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    """Colour a moved towards colour b by t (0..1); either may be a palette name."""
    a = rgb(a) if isinstance(a, str) else a
    b = rgb(b) if isinstance(b, str) else b
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(colour, t=None):
    return mix(colour, (1.0, 1.0, 1.0), LIGHT["highlight"] if t is None else t)


def darker(colour, t=None):
    return mix(colour, (0.0, 0.0, 0.0), LIGHT["shade"] if t is None else t)
