"""The station's 3D models (places, plots, tiles, barriers, the free-plot marker and the objects of
every theme), rendered headless by Blender:

    blender -b -t 2 -P models.py -- <job file> <output folder>

The job file is JSON, a list of [kind, name, argument]: kind "place" renders a place model in the
four directions to <name>_<direction>.png; "object", "barrier", "marker", "plot" and "tile" render
one picture <name>.png. Every picture is uncropped: make_station.py crops it and derives the
highlighted, icon and panel pictures."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)

import scene_setup as S  # noqa: E402
import shapes as G  # noqa: E402
from themes import GROUND  # noqa: E402

# Canvases (width, height, anchor of the plot centre); make_station.py reads the same numbers.
CANVAS = {
    "place": (260, 290, (130, 210)),
    "object": (200, 260, (100, 220)),
    "barrier": (140, 110, (70, 70)),
    "marker": (120, 60, (60, 30)),
    "plot": (200, 100, (100, 50)),
    "tile": (200, 100, (100, 50)),
}
# metres: the side of a ground square drawn as the plot's diamond
PLOT_SIDE = S.style()["world"]["plot_width_px"] / (2 ** 0.5 * S.style()["world"]["pixels_per_metre"])
ROAD = {"snow": ("#e8eef6", "#aeb6c4"), "desert": ("#b8a07a", "#8f8068")}  # unpaved roads


def concrete():
    return S.material("concrete", "steel", roughness=0.8)


def glass():
    return S.material("glass", "sky", roughness=0.15, metallic=0.3, emission=0.15)


def dark():
    return S.material("dark", "#3a3f4c", roughness=0.6)


def tyre():
    return S.material("tyre", "#22232a", roughness=0.7)


# ---- pumps ---------------------------------------------------------------------------------------

def canopy(r, colour, height=4.2):
    for y in (-2.2, 2.2):
        G.cyl(r, 0.14, height, (0.0, y, 0.18), "steel")
    G.box(r, (4.2, 5.8, 0.35), (0.0, 0.0, height), "white")
    G.box(r, (4.3, 5.9, 0.18), (0.0, 0.0, height + 0.05), colour)


def island(r):
    G.box(r, (1.4, 4.4, 0.18), (0.0, 0.0, 0.0), concrete())


def dispenser(r, y, colour):
    G.box(r, (0.6, 0.9, 1.6), (0.0, y, 0.18), "white")
    G.box(r, (0.64, 0.94, 0.35), (0.0, y, 1.45), colour)
    G.box(r, (0.05, 0.5, 0.35), (0.32, y, 0.95), dark())
    G.cyl(r, 0.05, 0.9, (0.34, y + 0.35, 0.45), dark(), verts=8)


def price_sign(r, colour, at=(-2.6, 2.6)):
    G.cyl(r, 0.1, 4.6, (at[0], at[1], 0.0), "steel", verts=12)
    G.box(r, (0.25, 1.3, 1.5), (at[0], at[1], 4.0), colour)
    G.box(r, (0.27, 1.0, 0.6), (at[0], at[1], 4.2), "white")


def pump(colour, extra=None):
    def build(r):
        island(r)
        for y in (-1.2, 1.2):
            dispenser(r, y, colour)
        canopy(r, colour)
        price_sign(r, colour)
        if extra:
            extra(r)
    return build


def gas_tank(r):
    G.cyl(r, 0.7, 2.6, (-2.4, -1.2, 0.9), "white", axis="y")
    for y in (-2.2, -0.2):
        G.box(r, (0.9, 0.25, 0.6), (-2.4, y, 0.0), "steel")


def bio_planters(r):
    for y in (-2.6, 2.6):
        G.box(r, (1.0, 0.8, 0.5), (1.8, y, 0.0), "#7a5230")
        G.ball(r, 0.45, (1.8, y, 0.75), "leaf", scale=(1.0, 0.8, 0.8))


def charger(r):
    G.box(r, (2.4, 5.6, 0.12), (0.8, 0.0, 0.0), S.material("bay", "#5a6f8f", roughness=0.7))
    for y in (-1.6, 1.6):
        G.box(r, (0.45, 0.55, 1.7), (-0.6, y, 0.12), "blue")
        G.box(r, (0.05, 0.4, 0.35), (-0.36, y, 1.2), S.material("screen", "cyan", emission=1.0))
        G.cyl(r, 0.04, 1.0, (-0.3, y + 0.3, 0.5), dark(), verts=8)
    for y in (-2.4, 2.4):
        G.cyl(r, 0.12, 3.4, (-1.4, y, 0.0), "steel")
    panel = G.box(r, (2.8, 5.8, 0.12), (-0.6, 0.0, 3.4), S.material("solar", "deep", roughness=0.2, metallic=0.5))
    panel.rotation_euler[1] = math.radians(-12)
    G.box(r, (2.9, 5.9, 0.06), (-0.6, 0.0, 3.32), "cyan").rotation_euler[1] = math.radians(-12)


# ---- buildings -------------------------------------------------------------------------------

def wash(r):
    G.box(r, (5.2, 5.8, 0.1), (0.0, 0.0, 0.0), concrete())
    for y in (-2.6, 2.6):
        G.box(r, (4.6, 0.45, 3.0), (0.0, y, 0.1), "white")
        G.box(r, (4.62, 0.47, 0.6), (0.0, y, 2.5), "blue")
    G.box(r, (5.0, 5.9, 0.45), (0.0, 0.0, 3.1), "blue")
    G.box(r, (5.1, 6.0, 0.15), (0.0, 0.0, 3.55), "sky")
    for y in (-1.5, 1.5):
        G.cyl(r, 0.55, 2.6, (0.6, y, 0.2), S.material("bristle_b", "violet", roughness=0.95))
    G.cyl(r, 0.4, 4.2, (0.6, 0.0, 2.4), S.material("bristle_b", "violet"), axis="y")
    G.ball(r, 0.55, (0.0, 0.0, 4.3), "cyan", scale=(0.8, 0.8, 1.2))
    G.cone(r, 0.42, 0.6, (0.0, 0.0, 4.55), "cyan")


def brush(r):
    G.box(r, (5.6, 5.2, 0.1), (0.0, 0.0, 0.0), dark())
    for y in (-2.4, 2.4):
        for x in (-1.6, 1.6):
            G.box(r, (0.3, 0.3, 3.4), (x, y, 0.1), "steel")
        G.box(r, (3.6, 0.32, 0.4), (0.0, y, 3.2), "orange")
    for x in (-1.6, 1.6):
        G.box(r, (0.32, 5.1, 0.4), (x, 0.0, 3.2), "orange")
    for y in (-1.4, 1.4):
        G.cyl(r, 0.75, 2.7, (0.0, y, 0.25), S.material("bristle_o", "gold", roughness=0.95))
    G.cyl(r, 0.5, 3.8, (0.0, 0.0, 2.6), S.material("bristle_o", "gold"), axis="y")
    G.box(r, (0.8, 0.8, 0.6), (0.0, 0.0, 3.5), "red")


def shop(r):
    G.box(r, (5.6, 6.0, 0.12), (0.0, 0.0, 0.0), concrete())
    G.box(r, (4.4, 5.6, 3.0), (-0.6, 0.0, 0.12), "cream")
    G.box(r, (0.06, 4.6, 2.0), (1.62, 0.0, 0.3), glass())
    G.box(r, (0.08, 1.2, 2.2), (1.64, -1.6, 0.12), "steel")
    G.box(r, (4.6, 5.8, 0.45), (-0.6, 0.0, 3.1), "gold")
    for k in range(6):
        stripe = G.box(r, (1.3, 0.96, 0.08), (2.2, -2.4 + 0.96 * k, 2.5), "red" if k % 2 == 0 else "white")
        stripe.rotation_euler[1] = math.radians(18)
    G.box(r, (0.3, 2.6, 0.8), (-0.6, 0.0, 3.55), "red")
    G.text(r, "SHOP", 0.55, (-0.44, 0.0, 3.95), "white")
    for y in (-2.4, 2.4):
        G.ball(r, 0.35, (2.4, y, 0.45), "leaf")


def repair(r):
    G.box(r, (5.8, 6.2, 0.12), (0.0, 0.0, 0.0), concrete())
    G.box(r, (4.6, 5.8, 3.4), (-0.6, 0.0, 0.12), "grey")
    for y in (-1.4, 1.4):
        G.box(r, (0.06, 2.2, 2.6), (1.7, y, 0.12), "steel")
        for k in range(6):
            G.box(r, (0.1, 2.2, 0.05), (1.72, y, 0.4 + 0.4 * k), "grey")
    G.box(r, (4.8, 6.0, 0.35), (-0.6, 0.0, 3.5), "orange")
    G.box(r, (0.3, 2.4, 0.9), (-0.4, 0.0, 3.85), "night")
    G.cyl(r, 0.3, 0.25, (-0.25, 0.0, 4.2), "gold", axis="x")
    for y in (-2.7, -2.1):
        G.cyl(r, 0.3, 0.9, (2.3, y, 0.12), "red", verts=16)
    G.box(r, (0.8, 0.5, 1.0), (2.3, 2.6, 0.12), "red")


def wheel(r):
    G.box(r, (5.0, 5.6, 0.1), (0.0, 0.0, 0.0), concrete())
    G.box(r, (2.2, 2.6, 2.6), (-1.4, -1.2, 0.1), "sky")
    G.box(r, (2.4, 2.8, 0.3), (-1.4, -1.2, 2.7), "night")
    G.box(r, (0.05, 1.0, 1.9), (-0.28, -1.2, 0.1), dark())
    for k, (x, y) in enumerate(((0.8, -2.2), (1.6, -1.2), (-1.2, 1.6), (-0.2, 2.3))):
        for level in range(4 if k % 2 == 0 else 3):
            G.torus(r, 0.34, 0.15, (x, y, 0.25 + 0.3 * level), tyre())
    G.cyl(r, 0.16, 1.4, (1.4, 1.2, 0.1), "steel", verts=12)
    G.box(r, (0.4, 0.4, 0.5), (1.4, 1.2, 1.5), "gold")
    G.torus(r, 0.25, 0.04, (1.6, 1.2, 1.0), dark(), axis="x")


def parken(r):
    G.box(r, (6.0, 6.2, 0.06), (0.0, 0.0, 0.0), S.material("bay", "#5a6f8f", roughness=0.7))
    for y in (-3.0, 0.0, 3.0):
        G.box(r, (5.0, 0.14, 0.02), (0.3, y, 0.06), "white")
    G.box(r, (0.14, 6.1, 0.02), (-2.2, 0.0, 0.06), "white")
    for y in (-1.5, 1.5):
        G.box(r, (0.4, 1.6, 0.18), (-1.9, y, 0.06), concrete())
    G.cyl(r, 0.08, 3.0, (-2.7, 2.7, 0.0), "steel", verts=12)
    G.box(r, (0.12, 1.2, 1.2), (-2.7, 2.7, 2.6), "blue")
    G.text(r, "P", 0.95, (-2.63, 2.7, 3.2), "white")


def restoran(r):
    G.box(r, (6.0, 6.2, 0.1), (0.0, 0.0, 0.0), S.material("terrace", "sand", roughness=0.8))
    G.box(r, (3.4, 5.4, 2.8), (-1.2, 0.0, 0.1), "cream")
    for y in (-1.5, 1.5):
        G.box(r, (0.06, 1.6, 1.2), (0.52, y, 1.0), glass())
    G.box(r, (0.06, 1.0, 2.0), (0.52, 0.0, 0.1), "rust")
    G.prism_roof(r, 5.8, 4.0, 1.6, (-1.2, 0.0, 2.9), "red")
    for y in (-1.8, 1.8):
        G.cyl(r, 0.5, 0.06, (2.0, y, 0.8), "white")
        G.cyl(r, 0.05, 0.8, (2.0, y, 0.1), "steel", verts=8)
        G.cyl(r, 0.05, 1.4, (2.0, y, 0.86), "steel", verts=8)
        G.cone(r, 1.1, 0.5, (2.0, y, 2.1), "green" if y < 0 else "orange", verts=8)


def health(r):
    G.box(r, (5.6, 5.8, 0.1), (0.0, 0.0, 0.0), concrete())
    G.box(r, (3.8, 5.0, 3.0), (-0.8, 0.0, 0.1), "white")
    G.box(r, (4.0, 5.2, 0.3), (-0.8, 0.0, 3.1), "green")
    G.box(r, (0.06, 1.6, 2.1), (1.12, 0.0, 0.1), glass())
    for y in (-1.7, 1.7):
        G.box(r, (0.06, 0.9, 0.9), (1.12, y, 1.2), glass())
    G.box(r, (0.3, 1.5, 1.5), (-0.8, 0.0, 3.4), "white")
    G.box(r, (0.34, 1.3, 0.4), (-0.8, 0.0, 3.95), "green")
    G.box(r, (0.34, 0.4, 1.3), (-0.8, 0.0, 3.5), "green")
    G.box(r, (1.2, 0.5, 0.45), (2.0, -2.3, 0.1), "#7a5230")


def office(r):
    G.box(r, (5.4, 5.6, 0.1), (0.0, 0.0, 0.0), concrete())
    G.box(r, (3.6, 4.4, 5.2), (-0.6, -0.4, 0.1), "cream")
    for z in (1.0, 3.2):
        G.box(r, (3.7, 4.5, 1.0), (-0.6, -0.4, z), glass())
    G.box(r, (3.8, 4.6, 0.3), (-0.6, -0.4, 5.3), "deep")
    G.box(r, (0.06, 1.0, 2.0), (1.22, 0.8, 0.1), "rust")
    G.cyl(r, 0.06, 6.0, (2.0, 2.4, 0.1), "steel", verts=8)
    G.box(r, (0.05, 1.2, 0.7), (2.0, 1.8, 5.2), "gold")


# ---- race pits -------------------------------------------------------------------------------

def garage(r, colour):
    G.box(r, (6.0, 6.2, 0.08), (0.0, 0.0, 0.0), S.material("pitlane", "#6a7080", roughness=0.6))
    G.box(r, (2.4, 6.0, 3.4), (-1.9, 0.0, 0.08), "white")
    G.box(r, (0.06, 4.8, 2.8), (-0.68, 0.0, 0.08), dark())
    G.box(r, (2.6, 6.2, 0.5), (-1.9, 0.0, 3.4), colour)
    G.box(r, (0.06, 6.0, 0.25), (-0.66, 0.0, 3.0), "gold")
    G.box(r, (1.4, 0.2, 0.9), (2.4, -3.0, 0.08), colour)


def pitfuel(r):
    garage(r, "red")
    G.box(r, (0.9, 0.9, 0.3), (0.2, -1.6, 0.08), "steel")
    G.cyl(r, 0.4, 2.2, (0.2, -1.6, 0.38), "gold")
    G.cyl(r, 0.05, 1.6, (0.8, -1.6, 1.6), dark(), axis="x", verts=8)
    G.cyl(r, 0.05, 1.8, (1.4, -1.1, 0.1), dark(), verts=8)


def pittyre(r):
    garage(r, "blue")
    for x, y in ((0.2, -2.2), (0.2, -1.3), (0.2, 1.3), (0.2, 2.2), (1.1, 2.2)):
        for level in range(3):
            G.torus(r, 0.33, 0.14, (x, y, 0.25 + 0.28 * level), tyre())
            G.cyl(r, 0.2, 0.1, (x, y, 0.2 + 0.28 * level), "gold", verts=12)
    G.box(r, (0.5, 0.3, 0.9), (1.2, -0.4, 0.08), "red")


def pitrepair(r):
    garage(r, "orange")
    for y in (-2.2, -1.4):
        G.box(r, (0.6, 0.7, 1.1), (-0.2, y, 0.08), "red")
        for k in range(3):
            G.box(r, (0.62, 0.6, 0.03), (-0.2, y, 0.35 + 0.3 * k), "steel")
    G.box(r, (1.8, 0.25, 0.25), (1.0, 1.0, 0.08), "gold")
    G.box(r, (0.3, 0.4, 0.5), (0.2, 1.0, 0.08), "gold")
    G.box(r, (0.8, 0.8, 0.8), (0.1, 2.3, 0.08), "steel")


# ---- scenery ---------------------------------------------------------------------------------

def flowerbed(r):
    G.box(r, (5.4, 5.4, 0.45), (0.0, 0.0, 0.0), S.material("bed", "#8a6a48", roughness=0.8))
    G.box(r, (5.0, 5.0, 0.5), (0.0, 0.0, 0.0), S.material("soil", "#4a3424", roughness=1.0))
    colours = ("red", "gold", "violet", "white", "orange", "sky")
    for i in range(7):
        for j in range(7):
            x, y = -2.1 + 0.7 * i, -2.1 + 0.7 * j
            G.ball(r, 0.2, (x, y, 0.6), "leaf", subdivisions=1)
            G.ball(r, 0.16, (x, y, 0.8), colours[(i * 3 + j) % len(colours)], subdivisions=1)
    G.ball(r, 0.9, (0.0, 0.0, 1.2), "leaf", scale=(1.0, 1.0, 1.3))


def fountain(r):
    G.cyl(r, 2.8, 0.6, (0.0, 0.0, 0.0), S.material("stone", "sand", roughness=0.8), verts=40)
    G.cyl(r, 2.45, 0.55, (0.0, 0.0, 0.06), S.material("water", "cyan", roughness=0.1, emission=0.25), verts=40)
    G.cyl(r, 0.35, 1.6, (0.0, 0.0, 0.6), "sand")
    G.cyl(r, 1.0, 0.25, (0.0, 0.0, 2.0), "sand", verts=32)
    G.cone(r, 0.5, 1.2, (0.0, 0.0, 2.2), S.material("spray", "ice", roughness=0.1, emission=0.4), top=0.05)


def grandstand(r):
    G.box(r, (6.0, 6.2, 0.08), (0.0, 0.0, 0.0), concrete())
    seats = ("red", "blue", "gold", "green")
    for k in range(4):
        G.box(r, (1.0, 6.0, 0.6 * (k + 1)), (1.5 - k, 0.0, 0.08), "steel")
        G.box(r, (0.4, 5.8, 0.3), (1.6 - k, 0.0, 0.08 + 0.6 * (k + 1)), seats[k])
    for y in (-2.9, 2.9):
        G.cyl(r, 0.1, 4.2, (-2.2, y, 0.08), "steel", verts=8)
        G.cyl(r, 0.1, 3.6, (1.8, y, 0.08), "steel", verts=8)
    roof = G.box(r, (4.6, 6.3, 0.15), (-0.2, 0.0, 3.8), "white")
    roof.rotation_euler[1] = math.radians(8)


MODELS = {
    "office": office, "wash": wash, "brush": brush, "shop": shop, "repair": repair,
    "pump_benzin": pump("red"), "pump_gas": pump("cyan", gas_tank), "pump_diesel": pump("gold"),
    "charger": charger, "pump_bio": pump("green", bio_planters), "wheel": wheel, "parken": parken,
    "restoran": restoran, "health": health, "pitfuel": pitfuel, "pittyre": pittyre,
    "pitrepair": pitrepair, "flowerbed": flowerbed, "fountain": fountain, "grandstand": grandstand,
}


# ---- objects ---------------------------------------------------------------------------------

def fir(r, height, snowy=True):
    G.cyl(r, 0.18, height * 0.25, (0.0, 0.0, 0.0), "#6b4a2e", verts=10)
    for k in range(3):
        radius = (1.5 - 0.4 * k) * height / 6.0
        z = height * (0.18 + 0.24 * k)
        G.cone(r, radius, height * 0.38, (0.0, 0.0, z), "leaf", verts=12)
        if snowy:
            G.cone(r, radius * 0.72, height * 0.24, (-0.05, 0.05, z + height * 0.16), "white", verts=12)


def lamp(r, head="gold"):
    G.cyl(r, 0.1, 4.2, (0.0, 0.0, 0.0), "grey", verts=10)
    G.box(r, (0.9, 0.18, 0.12), (0.4, 0.0, 4.1), "grey")
    G.box(r, (0.5, 0.3, 0.15), (0.75, 0.0, 3.95), S.material("lamp", head, emission=2.0))


def palm(r):
    for k in range(8):
        G.cyl(r, 0.22 - 0.01 * k, 0.65, (0.08 * k * k / 6.0, 0.0, 0.6 * k), "#8a6a48", verts=10)
    top = (0.95, 0.0, 4.9)
    for k in range(7):
        leaf = G.box(r, (2.4, 0.5, 0.06), top, "leaf")
        leaf.rotation_euler = (0.0, math.radians(22), math.radians(k * 360 / 7))
        leaf.location = (top[0] + 1.0 * math.cos(math.radians(k * 360 / 7)),
                         top[1] + 1.0 * math.sin(math.radians(k * 360 / 7)), top[2] - 0.2)


def cactus(r):
    green = S.material("cactus", "#4f9a4a", roughness=0.7)
    G.cyl(r, 0.35, 3.2, (0.0, 0.0, 0.0), green, verts=12)
    G.ball(r, 0.35, (0.0, 0.0, 3.2), green)
    for side, z in ((1, 1.2), (-1, 1.7)):
        G.cyl(r, 0.22, 0.6, (0.3 * side, 0.0, z + 0.3), green, axis="x", verts=10)
        G.cyl(r, 0.22, 1.0, (0.6 * side, 0.0, z + 0.3), green, verts=10)
        G.ball(r, 0.22, (0.6 * side, 0.0, z + 1.3), green)


def barrel_cactus(r):
    green = S.material("cactus", "#4f9a4a", roughness=0.7)
    for x, y, s in ((0.0, 0.0, 1.0), (0.8, 0.5, 0.6), (-0.5, 0.7, 0.5)):
        G.ball(r, 0.7 * s, (x, y, 0.6 * s), green, scale=(1.0, 1.0, 1.2))
        G.ball(r, 0.15 * s, (x, y, 1.4 * s), "red")


def rocks(r, colour, cap=None):
    for x, y, s in ((0.0, 0.0, 1.0), (0.9, -0.4, 0.6), (-0.6, 0.6, 0.5)):
        G.ball(r, 0.8 * s, (x, y, 0.4 * s), colour, scale=(1.2, 1.0, 0.8), subdivisions=1)
        if cap:
            G.ball(r, 0.6 * s, (x - 0.1, y + 0.1, 0.75 * s), cap, scale=(1.2, 1.0, 0.4), subdivisions=1)


def bush(r, colour, cap=None):
    for x, y, s in ((0.0, 0.0, 1.0), (0.7, -0.3, 0.7), (-0.5, 0.5, 0.75)):
        G.ball(r, 0.8 * s, (x, y, 0.7 * s), colour)
        if cap:
            G.ball(r, 0.55 * s, (x, y + 0.1, 1.15 * s), cap, scale=(1.1, 1.1, 0.5))


def snowman(r):
    for z, radius in ((0.6, 0.65), (1.5, 0.45), (2.15, 0.32)):
        G.ball(r, radius, (0.0, 0.0, z), "white")
    G.cone(r, 0.08, 0.4, (0.3, 0.0, 2.15), "orange", verts=8).rotation_euler[1] = math.radians(90)
    G.cyl(r, 0.3, 0.4, (0.0, 0.0, 2.4), "night", verts=16)
    G.cyl(r, 0.42, 0.05, (0.0, 0.0, 2.4), "night", verts=16)
    G.cyl(r, 0.5, 0.15, (0.0, 0.0, 1.75), "red", verts=16)


def tree(r, tall=False):
    G.cyl(r, 0.2, 1.6, (0.0, 0.0, 0.0), "#6b4a2e", verts=10)
    if tall:
        G.ball(r, 1.0, (0.0, 0.0, 3.4), "leaf", scale=(0.9, 0.9, 2.2))
    else:
        for x, y, z, s in ((0.0, 0.0, 3.0, 1.5), (0.8, -0.4, 2.5, 1.0), (-0.6, 0.6, 3.6, 1.0)):
            G.ball(r, s, (x, y, z), "leaf")
        G.ball(r, 0.9, (0.3, -0.2, 3.9), "green")


def flowers(r):
    G.box(r, (2.2, 1.2, 0.4), (0.0, 0.0, 0.0), "#8a6a48")
    colours = ("red", "gold", "violet", "white", "orange")
    for i in range(6):
        for j in range(3):
            G.ball(r, 0.16, (-0.85 + 0.34 * i, -0.35 + 0.35 * j, 0.55), colours[(i + j) % 5], subdivisions=1)


def fence(r):
    wood = S.material("wood", "#9a6a3a", roughness=0.8)
    for y in (-2.0, -1.0, 0.0, 1.0, 2.0):
        G.box(r, (0.15, 0.15, 1.1), (0.0, y, 0.0), wood)
    for z in (0.35, 0.8):
        G.box(r, (0.08, 4.2, 0.15), (0.06, 0.0, z), wood)


def tyre_stack(r):
    colours = ("red", "white", "red", "white")
    for x, y, n in ((0.0, 0.0, 4), (0.75, 0.0, 3), (0.0, 0.75, 3)):
        for level in range(n):
            G.torus(r, 0.34, 0.15, (x, y, 0.18 + 0.3 * level), tyre())
        G.torus(r, 0.36, 0.04, (x, y, 0.18 + 0.3 * (n - 1) + 0.1), colours[n % 2])


def cones(r):
    for x, y in ((0.0, 0.0), (0.9, -0.6), (-0.7, 0.7)):
        G.box(r, (0.55, 0.55, 0.06), (x, y, 0.0), "orange")
        G.cone(r, 0.24, 0.8, (x, y, 0.06), "orange", verts=16, top=0.03)
        G.cyl(r, 0.17, 0.14, (x, y, 0.4), "white", verts=16)


def flag_pole(r):
    G.cyl(r, 0.07, 5.0, (0.0, 0.0, 0.0), "steel", verts=8)
    for i in range(5):
        for j in range(3):
            G.box(r, (0.02, 0.3, 0.3), (0.0, 0.2 + 0.3 * i, 4.0 + 0.3 * j),
                  "night" if (i + j) % 2 else "white")


def banner(colour_a, colour_b):
    def build(r):
        for y in (-1.6, 1.6):
            G.box(r, (0.12, 0.12, 1.0), (0.0, y, 0.0), "steel")
        G.box(r, (0.12, 3.6, 1.1), (0.0, 0.0, 0.9), colour_a)
        G.box(r, (0.14, 3.0, 0.35), (0.0, 0.0, 1.25), colour_b)
        G.box(r, (0.14, 0.7, 0.7), (0.0, -1.2, 1.1), "white")
    return build


OBJECTS = {
    "fir_snow_01": lambda r: fir(r, 6.0), "fir_snow_02": lambda r: fir(r, 4.0),
    "snowman": snowman, "bush_snow": lambda r: bush(r, "leaf", "white"),
    "lamp_winter": lambda r: lamp(r, "ice"), "rock_snow": lambda r: rocks(r, "grey", "white"),
    "palm_01": palm, "cactus_01": cactus, "cactus_02": barrel_cactus,
    "rock_desert": lambda r: rocks(r, "rust"), "bush_dry": lambda r: bush(r, "#9a8a4a"),
    "lamp_desert": lambda r: lamp(r, "gold"),
    "tree_01": lambda r: tree(r), "tree_02": lambda r: tree(r, tall=True), "bush_01": lambda r: bush(r, "leaf"),
    "flowers_01": flowers, "lamp_village": lambda r: lamp(r, "gold"), "fence_01": fence,
    "tyres_stack": tyre_stack, "cones": cones, "flag_pole": flag_pole, "lamp_race": lambda r: lamp(r, "white"),
    "tree_race": lambda r: tree(r), "banner_01": banner("red", "white"), "banner_02": banner("blue", "gold"),
    "banner_03": banner("green", "white"),
}


# ---- barrier, marker, plots, tiles -----------------------------------------------------------

def barrier(r):
    G.box(r, (0.35, 0.35, 1.1), (0.0, -1.9, 0.0), "grey")
    for k in range(6):
        G.box(r, (0.14, 0.6, 0.14), (0.0, -1.5 + 0.6 * k, 0.9), "red" if k % 2 == 0 else "white")
    G.box(r, (0.35, 0.35, 0.7), (0.0, 1.9, 0.0), "grey")


def marker(r):
    for x, y in ((1.2, 0.0), (-1.2, 0.0), (0.0, 1.2), (0.0, -1.2)):
        G.cone(r, 0.22, 0.6, (x, y, 0.0), "orange", verts=12, top=0.03)
        G.cyl(r, 0.15, 0.1, (x, y, 0.3), "white", verts=12)
    G.cyl(r, 0.05, 1.0, (0.0, 0.0, 0.0), "#9a6a3a", verts=8)
    G.box(r, (0.06, 0.9, 0.6), (0.03, 0.0, 0.8), "gold")
    G.box(r, (0.07, 0.6, 0.12), (0.04, 0.0, 1.05), "night")


def plot(theme, paved):
    def build(r):
        half = PLOT_SIDE / 2.0
        edge = 0.35
        if paved:
            rim = S.material("plot_rim_paved", "steel", roughness=0.7)
            face = G.noise_material("asphalt", "#5d6170", "#4a4d5a", scale=9.0)
        else:
            rim = S.material(f"plot_rim_{theme}", GROUND[theme][2], roughness=0.8)
            face = G.noise_material(f"plot_{theme}", GROUND[theme][3], GROUND[theme][2], scale=5.0)
        G.polygon(r, [(-half, -half), (half, -half), (half, half), (-half, half)], 0.0, 0.05, rim)
        h = half - edge
        G.polygon(r, [(-h, -h), (h, -h), (h, h), (-h, h)], 0.01, 0.05, face)
    return build


def tile(theme, name, paved):
    def build(r):
        half = PLOT_SIDE / 2.0
        square = [(-half, -half), (half, -half), (half, half), (-half, half)]
        if paved:
            ground = G.noise_material("asphalt", "#5d6170", "#4a4d5a", scale=9.0)
        else:
            ground = G.noise_material(f"forecourt_{theme}", GROUND[theme][2], GROUND[theme][3], scale=4.0)
        if name.startswith("roads"):
            road = G.noise_material("asphalt", "#5d6170", "#4a4d5a", scale=9.0) if paved else \
                G.noise_material(f"road_{theme}", *ROAD.get(theme, ("#7d8290", "#6a6f7c")), scale=5.0)
            G.polygon(r, square, 0.0, 0.05, road)
            for k in range(3):
                G.box(r, (1.2, 0.14, 0.01), (-2.4 + 2.4 * k, 0.0, 0.0), "white")
        else:
            G.polygon(r, square, 0.0, 0.05, ground)
            if paved:
                for k in (-1, 1):
                    G.box(r, (PLOT_SIDE, 0.05, 0.01), (0.0, k * half / 2.0, 0.0), "#6a6e7c")
    return build


def render_job(kind, name, argument, out):
    width, height, anchor = CANVAS[kind]
    S.reset(width, height, anchor)
    r = G.root()
    if kind == "place":
        MODELS[argument](r)
        return S.render_directions(r, os.path.join(out, name + "_{direction}.png"))
    if kind == "object":
        OBJECTS[name](r)
    elif kind == "barrier":
        barrier(r)
        r.rotation_euler[2] = math.radians(S.HEADING[argument])
    elif kind == "marker":
        marker(r)
    elif kind == "plot":
        plot(argument[0], argument[1])(r)
    elif kind == "tile":
        tile(argument[0], argument[1], argument[2])(r)
    path = os.path.join(out, name + ".png")
    S.render(path)
    return [path]


def main():
    job_file, out = S.args()[:2]
    with open(job_file, encoding="utf-8") as file:
        jobs = json.load(file)
    os.makedirs(out, exist_ok=True)
    for kind, name, argument in jobs:
        render_job(kind, name, argument, out)


main()
