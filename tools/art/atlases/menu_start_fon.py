"""The four worlds' full-screen backgrounds behind the start menu. Their road lies under the lanes the
start menu's traffic drives (GameData::InitMenuTraffic): the race picture under the race levels' two
lanes, the others under the two-way road of the other levels."""
from artlib import scenery
from artlib.atlas import Atlas
from artlib.style import SCREEN_H, SCREEN_W

FOLDER = "data/gui/interface/menu/menu_start_fon"
WORLDS = {"level_snow.png": "snow", "level_desert.png": "desert", "level_village.png": "village",
          "level_race.png": "race"}
# The traffic's lanes, start and end of each as the cars' centre points; a car is drawn 70 px up and
# left of its point and its wheels stand 18 px below it (tools/art/world/CARS.md).
LANES = {
    "race": (((1144, 430), (420, 805)), ((1144, 460), (420, 835))),
    "road": (((1144, 475), (420, 850)), ((270, 840), (1144, 395))),
}
WHEELS_BELOW = 18
CAR_ACROSS = 40  # half a car's width across the road, and a little kerb


def lane_y(lane, x):
    (x1, y1), (x2, y2) = lane
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1)


def road_under(lanes):
    """The centre line through the middle of the lanes' wheels, and the road's width across that holds
    both lanes' cars."""
    xs = (0, SCREEN_W)
    mid = [sum(lane_y(lane, x) for lane in lanes) / len(lanes) + WHEELS_BELOW for x in xs]
    slope = (mid[1] - mid[0]) / (xs[1] - xs[0])
    cos = 1 / (1 + slope * slope) ** 0.5
    spread = max(abs(lane_y(lanes[0], x) - lane_y(lanes[1], x)) for x in xs) * cos
    return ((xs[0], mid[0]), (xs[1], mid[1])), spread + 2 * CAR_ACROSS


def build():
    atlas = Atlas(FOLDER, "world backgrounds of the start menu")
    for seed, (name, theme) in enumerate(WORLDS.items(), 1):
        road, width = road_under(LANES["race" if theme == "race" else "road"])
        atlas.add(name, scenery.landscape(theme, SCREEN_W, SCREEN_H, seed=seed, trees=40, scale=1.4, road=road,
                                          road_width=width))
    return atlas
