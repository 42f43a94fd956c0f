"""Renders car models in the four directions (run by make_cars.py inside Blender):

    blender -b -P render_cars.py -- <folder> [model ...]

For each model and direction frame i (0..3 = directions 1, 7, 9, 3) it writes <model>_<i>.png, the
car alone, and <model>_<i>_shadow.png, the shadow the car throws on the ground (black with alpha),
rendered with the car itself hidden; make_cars.py puts the two together. Every model of a size
class stands at the same pixel, so a sprite drawn at a slot's point always puts the car there."""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]

import bpy  # noqa: E402

import car_models  # noqa: E402
import car_parts  # noqa: E402
import scene_setup as scene  # noqa: E402

# canvas (width, height) and the pixel where the car's ground centre lands
CANVAS = {"road": ((140, 140), (70, 88)), "race": ((160, 165), (80, 95))}


def render_model(name, folder):
    build, size_class = car_models.MODELS[name]
    (width, height), anchor = CANVAS[size_class]
    scene.reset(width, height, anchor)
    root = car_parts.root(name)
    build(root)
    scene.render_directions(root, os.path.join(folder, name + "_{frame}.png"))
    # the shadow pass: a ground that only catches shadows, the car hidden from the camera
    bpy.ops.mesh.primitive_plane_add(size=40.0)
    ground = bpy.context.object
    ground.is_shadow_catcher = True
    for obj in bpy.data.objects:
        if obj.parent is root:
            obj.visible_camera = False
    bpy.context.scene.cycles.samples = 64
    scene.render_directions(root, os.path.join(folder, name + "_{frame}_shadow.png"))


def main():
    arguments = scene.args()
    if not arguments:
        sys.exit(__doc__)
    folder = os.path.abspath(arguments[0])
    os.makedirs(folder, exist_ok=True)
    names = arguments[1:] or list(car_models.MODELS)
    for name in names:
        if name not in car_models.MODELS:
            sys.exit(f"render_cars: no model {name}")
        start = time.time()
        render_model(name, folder)
        print(f"render_cars: {name} in {time.time() - start:.1f} s", flush=True)


main()
