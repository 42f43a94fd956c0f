"""The car models (inside Blender): ordinary cars, supply trucks and race cars. Every model is a
function that builds the car under a root object, facing +X and centred on the origin.

MODELS maps each name of sprite_names.MODELS to (build function, size class); the size class
("road" or "race") chooses the sprite's canvas in render_cars.py. The shapes are our own: boxy, friendly toy cars
with no maker's shape, badge or lettering."""
import car_parts as part
import sprite_names

# --- ordinary cars ----------------------------------------------------------------------------


def _passenger(root, length, width, body, cabin, colour, wheel_x, radius=0.38, cabin_inset=0.22,
               lamp_z=0.72, roof_colour=None):
    """A car of a lower body profile and a glass-house profile; returns (mats, paint, roof top z)."""
    mats = part.materials()
    paint = part.paint(colour)
    part.prism(root, "body", body, width, paint, bevel=0.09)
    top = part.glass_house(root, cabin, width - cabin_inset, part.paint(roof_colour or colour), mats)
    part.wheels(root, wheel_x, width / 2.0 - 0.14, radius, mats=mats)
    part.lamps(root, length / 2.0, -length / 2.0, lamp_z, width / 2.0 - 0.3, mats)
    # dark bumpers along the bottom
    part.box(root, "bumper_f", (length / 2.0 - 0.02, 0, 0.42), (0.16, width - 0.1, 0.16), mats["trim"])
    part.box(root, "bumper_r", (-length / 2.0 + 0.02, 0, 0.42), (0.16, width - 0.1, 0.16), mats["trim"])
    return mats, paint, top


def hatchback(root):
    _passenger(root, 3.9, 1.9,
               [(-1.95, 0.3), (1.95, 0.3), (1.98, 0.72), (1.7, 0.98), (0.75, 1.05), (-1.95, 1.05)],
               [(0.75, 1.03), (0.05, 1.62), (-1.55, 1.62), (-1.92, 1.03)],
               "orange", (1.25, -1.25), radius=0.36)


def sedan(root, colour="blue", stripe=None):
    mats, paint, top = _passenger(
        root, 4.8, 2.0,
        [(-2.4, 0.32), (2.4, 0.32), (2.42, 0.72), (2.2, 0.95), (0.85, 1.02), (-1.55, 1.02), (-2.35, 0.98),
         (-2.45, 0.7)],
        [(0.85, 1.0), (0.05, 1.58), (-1.05, 1.58), (-1.6, 1.0)],
        colour, (1.5, -1.5))
    if stripe:
        mat = part.paint(stripe)
        part.box(root, "stripe_hood", (1.5, 0, 1.0), (1.6, 0.45, 0.05), mat, 0.01)
        part.box(root, "stripe_roof", (-0.5, 0, top), (1.2, 0.45, 0.04), mat, 0.01)
        part.box(root, "stripe_boot", (-2.0, 0, 1.01), (0.7, 0.45, 0.05), mat, 0.01)


def sedanstripe(root):
    sedan(root, "green", stripe="white")


def estate(root):
    _passenger(root, 4.9, 2.0,
               [(-2.45, 0.32), (2.45, 0.32), (2.47, 0.72), (2.25, 0.95), (0.9, 1.02), (-2.45, 1.02)],
               [(0.9, 1.0), (0.1, 1.6), (-2.3, 1.6), (-2.42, 1.0)],
               "leaf", (1.55, -1.55))
    mats = part.materials()
    for side in (-1, 1):
        part.box(root, f"rail{side}", (-1.0, side * 0.7, 1.7), (2.2, 0.07, 0.07), mats["chrome"], 0.02)


def coupe(root):
    _passenger(root, 4.6, 2.0,
               [(-2.3, 0.3), (2.3, 0.3), (2.33, 0.66), (2.1, 0.86), (0.6, 0.94), (-2.3, 0.94)],
               [(0.6, 0.92), (-0.25, 1.42), (-0.9, 1.42), (-2.25, 0.94)],
               "red", (1.45, -1.45), lamp_z=0.64)


def gtcar(root):
    mats, paint, _ = _passenger(
        root, 4.7, 2.15,
        [(-2.35, 0.26), (2.35, 0.26), (2.4, 0.5), (2.0, 0.72), (0.35, 0.86), (-1.9, 0.9), (-2.35, 0.86)],
        [(0.35, 0.84), (-0.45, 1.26), (-1.0, 1.26), (-1.9, 0.88)],
        "gold", (1.5, -1.45), radius=0.37, lamp_z=0.55, cabin_inset=0.4)
    # rear wing on two posts
    part.box(root, "wing", (-2.1, 0, 1.22), (0.45, 1.9, 0.06), mats["trim"], 0.02)
    for side in (-1, 1):
        part.box(root, f"post{side}", (-2.05, side * 0.6, 1.05), (0.12, 0.06, 0.32), mats["trim"], 0.01)
    part.box(root, "stripe", (1.2, 0, 0.82), (2.0, 0.3, 0.05), part.paint("outline"), 0.01)


def van(root):
    _passenger(root, 5.2, 2.1,
               [(-2.6, 0.32), (2.6, 0.32), (2.62, 0.8), (2.3, 1.1), (1.75, 1.2), (-2.6, 1.2)],
               [(1.75, 1.18), (1.1, 2.15), (-2.55, 2.15), (-2.58, 1.18)],
               "sky", (1.75, -1.75), radius=0.4, cabin_inset=0.06, lamp_z=0.8)
    # the load room's sides are painted, not glass: a panel over the glass behind the front doors
    paint = part.paint("sky")
    part.box(root, "load", (-1.0, 0, 1.66), (3.1, 2.08, 1.0), paint, 0.06)
    part.box(root, "band", (-1.0, 0, 1.3), (3.12, 2.1, 0.14), part.paint("white"), 0.02)


def pickup(root):
    mats, paint, _ = _passenger(
        root, 5.2, 2.05,
        [(-2.6, 0.38), (2.6, 0.38), (2.62, 0.85), (2.35, 1.1), (1.1, 1.15), (-0.3, 1.15), (-0.3, 0.95),
         (-2.6, 0.95)],
        [(1.1, 1.13), (0.55, 1.8), (-0.25, 1.8), (-0.28, 1.13)],
        "rust", (1.65, -1.6), radius=0.42, lamp_z=0.82)
    # the open bed: side walls and a tail gate
    for side in (-1, 1):
        part.box(root, f"bedside{side}", (-1.45, side * 0.96, 1.18), (2.3, 0.1, 0.45), paint, 0.03)
    part.box(root, "gate", (-2.56, 0, 1.18), (0.1, 2.0, 0.45), paint, 0.03)
    part.box(root, "load", (-1.2, 0.2, 1.15), (0.8, 0.7, 0.4), part.paint("sand"), 0.05)


def buswhite(root):
    length = 6.9
    mats = part.materials()
    white = part.paint("white")
    part.prism(root, "body", [(-3.45, 0.35), (3.45, 0.35), (3.47, 1.25), (3.3, 1.35), (-3.45, 1.35)], 2.4, white,
               bevel=0.12)
    part.prism(root, "windows", [(3.3, 1.33), (3.0, 2.3), (-3.4, 2.3), (-3.43, 1.33)], 2.34, mats["glass"], bevel=0.03)
    part.box(root, "roof", (-0.2, 0, 2.62), (6.8, 2.4, 0.66), white, 0.14)
    part.box(root, "band", (0, 0, 0.95), (length + 0.04, 2.42, 0.22), part.paint("blue"), 0.02)
    part.box(root, "hatch", (-1.2, 0, 2.98), (1.0, 0.9, 0.12), part.paint("steel"), 0.03)
    part.wheels(root, (2.25, -2.1), 1.06, 0.45, mats=mats)
    part.lamps(root, 3.46, -3.46, 0.8, 0.85, mats)


def taxi(root):
    sedan(root, "gold")
    mats = part.materials()
    part.box(root, "sign", (-0.5, 0, 1.74), (0.5, 0.7, 0.2), part.paint("white"), 0.04)
    part.box(root, "check", (0.0, 0, 0.8), (4.84, 2.04, 0.14), part.paint("outline"), 0.01)
    part.box(root, "sign_lamp", (-0.5, 0, 1.86), (0.3, 0.5, 0.06), mats["lamp"], 0.01)


def patrol(root):
    """A patrol car with neutral markings: white with a blue band and a light bar, no words."""
    sedan(root, "white")
    mats = part.materials()
    part.box(root, "band", (0.0, 0, 0.82), (4.84, 2.04, 0.24), part.paint("deep"), 0.02)
    part.box(root, "bar", (-0.5, 0, 1.7), (0.34, 1.3, 0.12), mats["trim"], 0.03)
    part.box(root, "blue_lamp", (-0.5, -0.35, 1.8), (0.3, 0.5, 0.12), part.scene.material("flash_b", "sky", emission=3.0), 0.03)
    part.box(root, "red_lamp", (-0.5, 0.35, 1.8), (0.3, 0.5, 0.12), part.scene.material("flash_r", "red", emission=3.0), 0.03)


def ecar(root):
    """A small electric car: a rounded bubble with a charging flap."""
    mats = part.materials()
    paint = part.paint("cyan")
    part.prism(root, "body", [(-1.8, 0.3), (1.8, 0.3), (1.85, 0.7), (1.6, 0.95), (0.6, 1.05), (-1.85, 1.05)],
               1.85, paint, bevel=0.16)
    part.prism(root, "glass", [(0.6, 1.03), (-0.1, 1.62), (-1.2, 1.62), (-1.8, 1.03)], 1.65, mats["glass"],
               bevel=0.1)
    part.box(root, "roof", (-0.65, 0, 1.66), (1.2, 1.72, 0.09), part.paint("white"), 0.04)
    part.box(root, "flap", (-1.2, -0.93, 0.85), (0.3, 0.04, 0.22), part.paint("green"), 0.02)
    part.wheels(root, (1.15, -1.15), 0.78, 0.34, mats=mats)
    part.lamps(root, 1.84, -1.84, 0.74, 0.6, mats)


def caravan(root):
    """A motorhome: a small cab with a living box over it."""
    mats = part.materials()
    cream = part.paint("cream")
    part.prism(root, "cab", [(1.4, 0.35), (3.2, 0.35), (3.22, 0.9), (2.9, 1.2), (1.4, 1.2)], 2.1, cream, bevel=0.1)
    part.prism(root, "windscreen", [(2.9, 1.18), (2.35, 1.9), (1.4, 1.9), (1.4, 1.18)], 2.0, mats["glass"], bevel=0.03)
    part.box(root, "living", (-0.45, 0, 1.75), (5.2, 2.3, 2.3), cream, 0.16)
    part.box(root, "overcab", (1.75, 0, 2.45), (1.4, 2.28, 0.8), cream, 0.2)
    part.box(root, "stripe", (-0.45, 0, 1.35), (5.24, 2.34, 0.22), part.paint("orange"), 0.03)
    part.box(root, "stripe2", (-0.45, 0, 1.6), (5.24, 2.34, 0.08), part.paint("rust"), 0.02)
    for side in (-1, 1):
        part.box(root, f"window{side}", (-0.9, side * 1.15, 2.05), (1.3, 0.04, 0.55), mats["glass"], 0.02)
    part.box(root, "door", (0.6, -1.16, 1.45), (0.7, 0.04, 1.4), part.paint("sand"), 0.02)
    part.wheels(root, (2.3, -1.9), 1.0, 0.42, mats=mats)
    part.lamps(root, 3.22, -3.05, 0.8, 0.8, mats)


def suv(root):
    mats, paint, top = _passenger(
        root, 4.8, 2.1,
        [(-2.4, 0.45), (2.4, 0.45), (2.42, 0.95), (2.2, 1.2), (0.95, 1.25), (-2.4, 1.25)],
        [(0.95, 1.23), (0.3, 1.9), (-2.2, 1.9), (-2.36, 1.23)],
        "violet", (1.5, -1.5), radius=0.48, lamp_z=0.98)
    part.cylinder(root, "spare", (-2.52, 0, 1.05), 0.42, 0.25, mats["tyre"], axis="X")
    for side in (-1, 1):
        part.box(root, f"rail{side}", (-0.6, side * 0.75, top + 0.06), (2.2, 0.07, 0.07), mats["chrome"], 0.02)


# --- supply trucks ----------------------------------------------------------------------------

TRUCK_WIDTH = 2.35


def _truck_cab(root, colour, mats, length=6.7):
    """The cab at the front of a truck; returns x where the load begins (going back)."""
    front = length / 2.0
    paint = part.paint(colour)
    part.prism(root, "cab", [(front - 1.9, 0.5), (front, 0.5), (front + 0.02, 1.3), (front - 0.1, 1.5),
                             (front - 1.9, 1.5)], TRUCK_WIDTH, paint, bevel=0.1)
    part.prism(root, "cabglass", [(front - 0.1, 1.48), (front - 0.35, 2.3), (front - 1.85, 2.3), (front - 1.88, 1.48)],
               TRUCK_WIDTH - 0.1, mats["glass"], bevel=0.03)
    part.box(root, "cabroof", (front - 1.0, 0, 2.55), (1.85, TRUCK_WIDTH, 0.5), paint, 0.12)
    part.box(root, "chassis", (-0.3, 0, 0.62), (length - 0.4, 1.6, 0.3), mats["trim"], 0.03)
    part.box(root, "grille", (front + 0.02, 0, 0.95), (0.06, 1.4, 0.35), mats["trim"], 0.02)
    part.box(root, "bumper", (front + 0.05, 0, 0.55), (0.16, TRUCK_WIDTH - 0.1, 0.2), mats["trim"], 0.04)
    part.wheels(root, (front - 0.95, -front + 1.1), TRUCK_WIDTH / 2.0 - 0.2, 0.48, width=0.4, mats=mats)
    part.lamps(root, front + 0.02, -front, 0.75, 0.95, mats)
    return front - 2.05


def _tanker(root, cab, tank, band):
    mats = part.materials()
    start = _truck_cab(root, cab, mats)
    length = start + 3.25
    centre = start - length / 2.0
    part.cylinder(root, "tank", (centre, 0, 1.65), 1.05, length, part.paint(tank), axis="X", segments=32, bevel=0.12)
    part.box(root, "band", (centre, 0, 1.65), (0.35, 2.16, 2.16), part.paint(band), 0.08)
    part.box(root, "walk", (centre, 0, 2.72), (length * 0.8, 0.4, 0.08), mats["chrome"], 0.02)
    part.box(root, "cradle", (centre, 0, 0.8), (length, 1.7, 0.3), mats["trim"], 0.04)
    return mats, start


def lkwbenzin(root):
    _tanker(root, "white", "red", "gold")


def lkwdisel(root):
    _tanker(root, "white", "gold", "outline")


def lkwgas(root):
    mats = part.materials()
    start = _truck_cab(root, "white", mats)
    part.box(root, "deck", (start - 1.6, 0, 0.85), (3.3, TRUCK_WIDTH, 0.2), mats["trim"], 0.04)
    # a rack of upright gas bottles
    for i in range(3):
        for j in range(3):
            x, y = start - 0.55 - i * 1.05, -0.75 + j * 0.75
            part.cylinder(root, f"bottle{i}{j}", (x, y, 1.75), 0.33, 1.6, part.paint("cyan"), axis="Z", bevel=0.1)
            part.cylinder(root, f"valve{i}{j}", (x, y, 2.63), 0.1, 0.2, mats["chrome"], axis="Z")
    part.box(root, "strap", (start - 1.6, 0, 1.9), (3.2, TRUCK_WIDTH + 0.04, 0.12), part.paint("white"), 0.02)


def lkwbio(root):
    mats, start = _tanker(root, "white", "green", "leaf")
    part.sphere(root, "leaf", (start - 1.6, -1.06, 1.9), 0.35, part.paint("leaf"), scale=(1.4, 0.15, 0.8))


def _box_truck(root, cab, box_colour, band, height=2.5):
    mats = part.materials()
    start = _truck_cab(root, cab, mats)
    length = start + 3.3
    centre = start - length / 2.0
    part.box(root, "cargo", (centre, 0, 0.85 + height / 2.0), (length, TRUCK_WIDTH + 0.05, height),
             part.paint(box_colour), 0.1)
    part.box(root, "band", (centre, 0, 1.6), (length + 0.04, TRUCK_WIDTH + 0.09, 0.35), part.paint(band), 0.02)
    return mats, start, centre, length


def electrocar(root):
    """The electricity truck: a battery box with a lightning stripe and charging plugs."""
    mats, start, centre, length = _box_truck(root, "green", "white", "green", height=2.2)
    bolt = [(0.55, 2.85), (-0.35, 1.95), (0.1, 1.95), (-0.45, 1.05), (0.6, 2.15), (0.12, 2.15)]
    for side in (-1, 1):
        part.prism(root, f"bolt{side}", [(centre + x, z) for x, z in bolt], 0.04, part.paint("gold"),
                   y=side * 1.2, bevel=0.0)
    part.box(root, "cells", (centre, 0, 3.1), (length * 0.8, 1.5, 0.12), part.paint("steel"), 0.03)


def foodstuffcar(root):
    mats, start, centre, length = _box_truck(root, "orange", "cream", "orange")
    # an awning over the side hatch
    side = -(TRUCK_WIDTH / 2.0)
    part.box(root, "hatch", (centre, side - 0.02, 2.15), (length * 0.6, 0.04, 0.7), mats["glass"], 0.02)
    for k in range(5):
        stripe = part.paint("red" if k % 2 == 0 else "white")
        x = centre - length * 0.3 + (k + 0.5) * length * 0.12
        part.box(root, f"awning{k}", (x, side - 0.3, 2.7), (length * 0.12, 0.6, 0.08), stripe, 0.01)


def wheelcar(root):
    """The tyre truck: a flat bed stacked with tyres."""
    mats = part.materials()
    start = _truck_cab(root, "blue", mats)
    part.box(root, "deck", (start - 1.6, 0, 0.85), (3.3, TRUCK_WIDTH, 0.2), part.paint("blue"), 0.04)
    for i in range(2):
        for j in range(2):
            for k in range(3):
                x, y = start - 0.9 - i * 1.45, -0.55 + j * 1.1
                part.cylinder(root, f"t{i}{j}{k}", (x, y, 1.1 + k * 0.36), 0.55, 0.32, mats["tyre"], axis="Z",
                              bevel=0.06)
                part.cylinder(root, f"h{i}{j}{k}", (x, y, 1.12 + k * 0.36), 0.25, 0.34, mats["rim"], axis="Z")
    for side in (-1, 1):
        part.box(root, f"side{side}", (start - 1.6, side * 1.15, 1.15), (3.3, 0.06, 0.4), part.paint("blue"), 0.02)


def repaircar(root):
    """The repair truck: an open bed with a toolbox, a small crane and a beacon."""
    mats = part.materials()
    start = _truck_cab(root, "orange", mats)
    paint = part.paint("rust")
    part.box(root, "deck", (start - 1.6, 0, 0.85), (3.3, TRUCK_WIDTH, 0.2), paint, 0.04)
    part.box(root, "toolbox", (start - 0.6, 0, 1.35), (1.0, TRUCK_WIDTH - 0.1, 0.8), part.paint("orange"), 0.06)
    part.box(root, "drawer", (start - 0.6, -1.13, 1.35), (0.8, 0.04, 0.12), mats["chrome"], 0.01)
    part.cylinder(root, "crane_base", (start - 2.4, 0, 1.25), 0.35, 0.6, paint, axis="Z")
    part.box(root, "boom", (start - 2.9, 0, 2.0), (1.6, 0.22, 0.22), part.paint("gold"), 0.03)
    part.box(root, "boom_up", (start - 2.1, 0, 1.65), (0.22, 0.22, 0.9), part.paint("gold"), 0.03)
    part.box(root, "hook", (start - 3.6, 0, 1.6), (0.08, 0.08, 0.7), mats["trim"], 0.01)
    part.box(root, "beacon", (start + 1.1, 0, 2.88), (0.25, 0.6, 0.16),
             part.scene.material("beacon", "orange", emission=3.0), 0.04)


# --- race cars --------------------------------------------------------------------------------


def racer(root, colour="red", accent="white"):
    """An open-wheel race car: a slim nose, wings at both ends, the driver's helmet in the cockpit."""
    root.scale = (1.18, 1.18, 1.18)  # built at 4.7 m, a 5.5 m car
    mats = part.materials()
    paint = part.paint(colour)
    trim = part.paint(accent)
    part.prism(root, "tub", [(-1.9, 0.22), (2.6, 0.22), (2.65, 0.38), (1.2, 0.6), (0.1, 0.78), (-1.2, 0.88),
                             (-1.9, 0.8)], 0.9, paint, bevel=0.1)
    part.box(root, "pods", (-0.55, 0, 0.48), (1.9, 1.55, 0.5), paint, 0.15)
    part.box(root, "stripe", (0.9, 0, 0.55), (2.5, 0.2, 0.12), trim, 0.02)
    part.box(root, "front_wing", (2.6, 0, 0.2), (0.55, 2.1, 0.07), trim, 0.02)
    part.box(root, "rear_wing", (-2.05, 0, 1.05), (0.5, 1.7, 0.08), paint, 0.02)
    for side in (-1, 1):
        part.box(root, f"endplate{side}", (-2.05, side * 0.85, 0.85), (0.55, 0.05, 0.45), trim, 0.01)
    part.box(root, "intake", (-0.5, 0, 0.98), (0.7, 0.35, 0.35), paint, 0.1)
    part.sphere(root, "helmet", (0.05, 0, 0.9), 0.22, part.paint("gold" if colour != "gold" else "white"))
    part.box(root, "visor", (0.24, 0, 0.93), (0.06, 0.28, 0.1), mats["glass"], 0.01)
    for x, r, w in ((1.75, 0.36, 0.34), (-1.45, 0.42, 0.46)):
        for side in (-1, 1):
            part.cylinder(root, f"tyre{x}{side}", (x, side * 0.95, r), r, w, mats["tyre"], bevel=0.05)
            part.cylinder(root, f"rim{x}{side}", (x, side * 0.97, r), r * 0.5, w, part.paint(accent))


TEAMS = {"racer": ("red", "white"), "racerblue": ("blue", "gold"), "racergreen": ("green", "white"),
         "racergold": ("gold", "deep"), "racerviolet": ("violet", "cyan"), "racercyan": ("cyan", "red")}


def _team(colour, accent):
    return lambda root: racer(root, colour, accent)


BUILD = {name: globals()[name] for name in sprite_names.ORDINARY + sprite_names.SUPPLY}
BUILD.update({name: _team(*colours) for name, colours in TEAMS.items()})
MODELS = {name: (BUILD[name], "race" if name in sprite_names.RACE else "road") for name in sprite_names.MODELS}
