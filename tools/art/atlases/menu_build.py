"""The build catalogue and the place panel: cells, arrows, fields and the upgrade pictures."""
from artlib import common, icons
from artlib.atlas import Atlas
from artlib.shapes import inset, panel, surface
from artlib.style import rgb

FOLDER = "data/gui/interface/menu/menu_build"


def number_field(width, height=20):
    image, ctx = surface(width, height)
    inset(ctx, 1, 1, width - 2, height - 2, 6, colour=rgb("night"), alpha=0.8)
    return image


def picture_frame():
    """The frame behind the chosen place's picture at the left of the panel."""
    image = panel(150, 115, radius=12)
    return image


def build():
    atlas = Atlas(FOLDER, "build catalogue, place panel and upgrade pictures")
    common.add_short_buttons(atlas, ("off", "over2"))
    atlas.add("menue_auswahlfeld_over_x.png", common.field_cell((96, 95), True))
    atlas.add("menue_baufeld_x.png", common.field_cell((96, 95), False))
    atlas.add("menue_baufeld.png", picture_frame())
    atlas.add("menue_textfeld.png", common.dialog_panel(236, 115, (8, 6, 216, 96), light=True))
    atlas.add("menue_zahlenfeld.png", number_field(56))
    atlas.add("menue_zahlenfeld2.png", number_field(44))
    for direction in ("left", "right"):
        atlas.add(f"arrow_{direction}.png", common.arrow(direction, False))
        atlas.add(f"arrow_{direction}_over.png", common.arrow(direction, True))
    atlas.add("menue_dual.png", common.dual_panel())
    common.add_upgrade_icons(atlas, icons.UPGRADES, cell=(96, 85), greyed=True)
    # one per staff member of the chosen place, 30 px apart on the line of its label
    atlas.add("man.png", icons.make(icons.person, 28))
    # "0carbon.png.png" keeps the alias "0carbon.png" the help screen asks for.
    return atlas
