"""The highscore table's panels and buttons."""
from artlib import common
from artlib.atlas import Atlas

from . import front_end

FOLDER = "data/gui/interface/menu/menu_highscore"


def build():
    atlas = Atlas(FOLDER, "highscore panels")
    atlas.add("menue_big1.png", front_end.profile_panel(light=False))
    atlas.add("menue_big2.png", front_end.profile_panel(light=False))
    common.add_short_buttons(atlas, ("off", "over"))
    return atlas
