"""The chief in the briefing's pictures (names start with "mechanik")."""
from artlib import mechanic
from artlib.atlas import Atlas

FOLDER = "data/gui/interface/menu/menu_mechanik"

POSES = {"mechanik_talk.png": "talk", "mechanik_point.png": "point", "mechanik_thumb.png": "thumb",
         "mechanik_think.png": "think"}


def build():
    atlas = Atlas(FOLDER, "the chief in the briefing")
    for name, pose in POSES.items():
        atlas.add(name, mechanic.figure(200, 260, pose, "closed" if pose == "think" else "open"))
    return atlas
