"""The sprite names of the car models: which render frame becomes which picture name.

Frame i of a model (0..3) is direction DIRECTIONS[i] (1, 7, 9, 3: a quarter turn each, so frames
0 and 2 drive opposite ways along one road). Most models are named `<model>_%04d` by frame; the
fuel trucks keep the direction in two digits (`lkwbenzin_01`) and the repair truck in one
(`repaircar_1`), the names the help screen draws."""

DIRECTIONS = (1, 7, 9, 3)

# every model, in the order of the atlases: ordinary cars, supply trucks, race cars
ORDINARY = ("hatchback", "sedan", "sedanstripe", "estate", "coupe", "gtcar", "van", "pickup", "buswhite", "taxi",
            "patrol", "ecar", "caravan", "suv")
SUPPLY = ("lkwbenzin", "lkwdisel", "lkwgas", "lkwbio", "electrocar", "foodstuffcar", "wheelcar", "repaircar")
RACE = ("racer", "racerblue", "racergreen", "racergold", "racerviolet", "racercyan")
MODELS = ORDINARY + SUPPLY + RACE

# models named by direction rather than by frame: model -> printf format of the direction
BY_DIRECTION = {"lkwbenzin": "{model}_{direction:02d}", "lkwdisel": "{model}_{direction:02d}",
                "lkwgas": "{model}_{direction:02d}", "lkwbio": "{model}_{direction:02d}",
                "repaircar": "{model}_{direction:d}"}


def sprite(model, frame):
    """The base name (without ".png") of a model's frame."""
    direction = DIRECTIONS[frame]
    text = BY_DIRECTION.get(model, "{model}_{frame:04d}")
    return text.format(model=model, frame=frame, direction=direction)
