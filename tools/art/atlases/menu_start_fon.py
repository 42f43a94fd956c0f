"""The four worlds' full-screen backgrounds behind the start menu."""
from artlib import scenery
from artlib.atlas import Atlas
from artlib.style import SCREEN_H, SCREEN_W

FOLDER = "data/gui/interface/menu/menu_start_fon"
WORLDS = {"level_snow.png": "snow", "level_desert.png": "desert", "level_village.png": "village",
          "level_race.png": "race"}


def build():
    atlas = Atlas(FOLDER, "world backgrounds of the start menu")
    for seed, (name, theme) in enumerate(WORLDS.items(), 1):
        atlas.add(name, scenery.landscape(theme, SCREEN_W, SCREEN_H, seed=seed, trees=40, scale=1.4))
    return atlas
