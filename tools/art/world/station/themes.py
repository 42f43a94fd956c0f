"""What each theme's station, trees and floor atlases hold: the place kinds and their texture
names, the plot and tile names, the free-standing objects, and the ground colours. Plain data,
read both by the Blender scripts and by make_station.py."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUTS = os.path.join(HERE, "..", "layouts")

# Place kinds: (type, texture base, model, what it is). The texture of a place in direction d is
# "<base>_<d>", so every direction shares the build icon "<base>_99.png" (the base is cut before
# the first "_" or digit 0-8). Types 29-35 are passive scenery.
PLACES = (
    (1, "office", "office", "office"),
    (2, "wash", "wash", "car wash"),
    (3, "brush", "brush", "brush wash"),
    (4, "shop", "shop", "shop"),
    (5, "repair", "repair", "workshop"),
    (6, "benzin", "pump_benzin", "petrol pump"),
    (7, "gas", "pump_gas", "gas pump"),
    (8, "diesel", "pump_diesel", "diesel pump"),
    (9, "electro", "charger", "electric charger"),
    (10, "bio", "pump_bio", "bio fuel pump"),
    (11, "wheel", "wheel", "air and tyres"),
    (12, "parken", "parken", "parking"),
    (13, "restoran", "restoran", "restaurant"),
    (14, "health", "health", "medical point"),
    (25, "pitfuel", "pitfuel", "race pit: fuel"),
    (26, "pittyre", "pittyre", "race pit: tyres"),
    (27, "pitrepair", "pitrepair", "race pit: repair"),
    (29, "flowerbed", "flowerbed", "scenery: flower bed"),
    (30, "fountain", "fountain", "scenery: fountain"),
    (31, "grandstand", "grandstand", "scenery: grandstand"),
)
DIRECTIONS = (1, 3, 7, 9)
STATION_TYPES = (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 29, 30)
RACE_TYPES = (1, 4, 12, 25, 26, 27, 29, 31)

# The plot of every theme: "plot_on.png", "plot_over.png" and the paved "2plot_..." variant.
PLOT = "plot"
# Floor tiles (AddBody): the station ground and a road piece, each with its paved "2" variant.
TILES = ("pave_01", "roads_04_0001")

# Free-standing objects (AddOver / AddMyOver 100-179) of each trees atlas.
OBJECTS = {
    "menu_trees_winter": ("fir_snow_01", "fir_snow_02", "snowman", "bush_snow", "lamp_winter", "rock_snow"),
    "menu_trees_desert": ("palm_01", "cactus_01", "cactus_02", "rock_desert", "bush_dry", "lamp_desert"),
    "menu_trees_sommer": ("tree_01", "tree_02", "bush_01", "flowers_01", "lamp_village", "fence_01"),
    "menu_trees_formula1920": ("tyres_stack", "cones", "flag_pole", "lamp_race", "tree_race", "banner_01"),
    "menu_trees_formula2122": ("tyres_stack", "cones", "flag_pole", "lamp_race", "tree_race", "banner_02"),
    "menu_trees_formula2324": ("tyres_stack", "cones", "flag_pole", "lamp_race", "tree_race", "banner_03"),
}

# Ground of each theme: (ground colour, ground variation, forecourt, plot, kerb), palette names or #rrggbb.
GROUND = {
    "snow": ("#eef4fb", "#c9d8ea", "#aebccd", "#9aa8ba", "white"),
    "desert": ("#e2bf7e", "#c9a060", "#d8c49a", "#c8b48a", "cream"),
    "village": ("#6fae4e", "#4f8f3a", "#c8bda6", "#b5a98f", "cream"),
    "formula1920": ("#5fa84a", "#468a38", "#b9bcc4", "#a4a8b2", "red"),
    "formula2122": ("#7cab52", "#5b8c3c", "#c2b9a8", "#aaa294", "red"),
    "formula2324": ("#4e9a5a", "#3a7c46", "#aab2bd", "#98a0ac", "red"),
}

THEMES = ("snow", "desert", "village", "formula1920", "formula2122", "formula2324")


def layout(theme):
    with open(os.path.join(LAYOUTS, f"{theme}.json"), encoding="utf-8") as file:
        return json.load(file)


def place(type_id):
    for entry in PLACES:
        if entry[0] == type_id:
            return entry
    raise KeyError(type_id)


def station_types(theme):
    return RACE_TYPES if layout(theme)["race"] else STATION_TYPES
