"""The start menu: profile and campaign pages, the loading bar and the awards page."""
from artlib import common
from artlib.atlas import Atlas

from . import front_end

FOLDER = "data/gui/interface/menu/menu_start"


def build():
    atlas = Atlas(FOLDER, "start menu, profiles, campaigns, loading bar and awards")
    atlas.add("menue_big1.png", front_end.profile_panel(light=True))
    atlas.add("menue_big2.png", front_end.profile_panel(light=True))
    atlas.add("menue_unten.png", common.bottom_bar())
    front_end.add_short_and_long_buttons(atlas)
    atlas.add("menue_mis_car.png", front_end.campaign_panel(False))
    atlas.add("menue_mis_car_off.png", front_end.campaign_panel(True))
    atlas.add("menue_dual.png", common.dual_panel())
    atlas.add("batton_green.png", front_end.row_button("green"))
    atlas.add("batton_yellow.png", front_end.row_button("gold"))
    atlas.add("batton_cyan.png", front_end.row_button("cyan"))
    atlas.add("balken_blue.png", front_end.progress_track())
    atlas.add("balken_over.png", front_end.progress_fill())
    atlas.add("background_bonuses.png", front_end.awards_backdrop())
    atlas.add("award_rahmen.png", front_end.award_frame())
    for number in range(1, 21):
        atlas.add(f"award{number}.png", front_end.award(number))
    return atlas
