"""The world's one camera, light and render set-up for Blender, shared by every world model script.

Run inside Blender (`blender -b -P model.py -- args`); every number comes from tools/art/style.json
("world", "light", "palette"), so cars, places, plots and floors share scale, angle and sun.

Interface (kept small; other world generators rely on it):

    style()                        the parsed style.json
    colour(name_or_hex)            linear RGBA of a palette name ("red") or "#rrggbb"
    reset(width, height, anchor)   empty scene: Cycles on the CPU, transparent film, sun, ambient,
                                   camera whose picture is width x height pixels with the world
                                   origin at pixel anchor = (x, y) (y down from the top)
    material(name, colour, roughness=0.5, metallic=0.0, emission=0.0)   a principled material
    DIRECTIONS                     (1, 7, 9, 3): the keypad directions in frame order 0..3
    HEADING[d]                     degrees about Z that turn a model built facing +X to direction d
    render_directions(root, pattern, directions=DIRECTIONS)
                                   turns root (an object; its children follow) to each direction and
                                   renders pattern.format(direction=d, frame=i) as RGBA PNG
    render(path)                   one still of the scene as it stands
    args()                         the arguments after "--" on Blender's command line

Geometry: +Z is up, one Blender unit is one metre, and a model faces +X. The camera is fixed
(orthographic, `camera_elevation_degrees` above the ground, looking along the diagonal) so that
world +X runs down-right on screen (direction 3), +Y up-right (9), -X up-left (7), -Y down-left (1);
a model is turned, never the camera, so the sun always comes from the screen's upper left. A
ground square becomes a diamond twice as wide as high, and one metre across the screen is
`pixels_per_metre` pixels: a square of side s metres is s * sqrt(2) * pixels_per_metre wide.
"""
import json
import math
import os
import sys

import bpy

STYLE_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "style.json")
DIRECTIONS = (1, 7, 9, 3)
HEADING = {3: 0.0, 9: 90.0, 7: 180.0, 1: 270.0}
THREADS = 2  # other work shares the machine

_style = None


def style():
    global _style
    if _style is None:
        with open(STYLE_PATH, encoding="utf-8") as file:
            _style = json.load(file)
    return _style


def args():
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def _linear(channel):
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


def colour(name):
    """Linear RGBA of a palette name or of "#rrggbb"."""
    text = name if name.startswith("#") else style()["palette"][name]
    rgb = [int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]
    return tuple(_linear(c) for c in rgb) + (1.0,)


def material(name, tint, roughness=0.5, metallic=0.0, emission=0.0):
    """A principled material of a palette colour; reused when the name exists."""
    found = bpy.data.materials.get(name)
    if found:
        return found
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    rgba = colour(tint) if isinstance(tint, str) else tint
    bsdf.inputs["Base Color"].default_value = rgba
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Specular"].default_value = 0.3
    if emission > 0:
        bsdf.inputs["Emission"].default_value = rgba
        bsdf.inputs["Emission Strength"].default_value = emission
    mat.diffuse_color = rgba
    return mat


def _render_settings(width, height):
    world = style()["world"]
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = max(64, int(world["render_samples"]))
    scene.cycles.use_denoising = False
    scene.cycles.use_adaptive_sampling = False
    scene.cycles.max_bounces = 4
    scene.cycles.diffuse_bounces = 2
    scene.cycles.glossy_bounces = 2
    scene.cycles.transparent_max_bounces = 4
    scene.cycles.transmission_bounces = 2
    scene.cycles.pixel_filter_type = "BLACKMAN_HARRIS"
    scene.cycles.filter_width = 1.2
    scene.cycles.seed = 7
    scene.render.threads_mode = "FIXED"
    scene.render.threads = THREADS
    scene.render.film_transparent = True
    scene.render.resolution_x = width
    scene.render.resolution_y = height
    scene.render.resolution_percentage = 100
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGBA"
    scene.render.image_settings.color_depth = "8"
    scene.render.image_settings.compression = 15
    scene.view_settings.view_transform = "Standard"
    scene.view_settings.look = "None"
    scene.view_settings.exposure = 0.0
    scene.view_settings.gamma = 1.0


def _camera(width, height, anchor):
    world = style()["world"]
    elevation = math.radians(world["camera_elevation_degrees"])
    ppm = float(world["pixels_per_metre"])
    data = bpy.data.cameras.new("view")
    data.type = "ORTHO"
    largest = max(width, height)
    data.ortho_scale = largest / ppm
    data.shift_x = (width / 2.0 - anchor[0]) / largest
    data.shift_y = (anchor[1] - height / 2.0) / largest
    data.clip_start = 0.1
    data.clip_end = 200.0
    camera = bpy.data.objects.new("view", data)
    bpy.context.scene.collection.objects.link(camera)
    distance = 60.0
    # from the (+X, -Y) side, so +X runs down-right and +Y up-right on screen
    horizontal = distance * math.cos(elevation)
    camera.location = (horizontal / math.sqrt(2), -horizontal / math.sqrt(2), distance * math.sin(elevation))
    camera.rotation_euler = (math.pi / 2 - elevation, 0.0, math.radians(45.0))
    bpy.context.scene.camera = camera
    return camera


def _screen_to_world(screen_degrees):
    """A direction on screen (degrees, 0 = right, 90 = up) as a horizontal world vector."""
    a = math.radians(screen_degrees)
    sx, sy = math.cos(a), math.sin(a)
    right = (1 / math.sqrt(2), 1 / math.sqrt(2))
    away = (-1 / math.sqrt(2), 1 / math.sqrt(2))  # up the screen is away from the camera
    return (sx * right[0] + sy * away[0], sx * right[1] + sy * away[1])


def _lights():
    light = style()["light"]
    world_style = style()["world"]
    hx, hy = _screen_to_world(light["azimuth_degrees"])
    elevation = math.radians(light["elevation_degrees"])
    towards_sun = (hx * math.cos(elevation), hy * math.cos(elevation), math.sin(elevation))
    sun_data = bpy.data.lights.new("sun", "SUN")
    sun_data.energy = float(world_style["sun_strength"])
    sun_data.angle = math.radians(float(world_style["sun_softness_degrees"]))
    sun = bpy.data.objects.new("sun", sun_data)
    bpy.context.scene.collection.objects.link(sun)
    # a sun shines along its own -Z: point +Z at the sun
    sun.rotation_euler = _rotation_to(towards_sun)
    sky = bpy.data.worlds.new("sky")
    sky.use_nodes = True
    background = sky.node_tree.nodes["Background"]
    background.inputs["Color"].default_value = colour(world_style["sky_colour"])
    # the sky lights only the half of the sphere above the ground: twice the interface's ambient share
    background.inputs["Strength"].default_value = float(light["ambient"]) * 2.0
    bpy.context.scene.world = sky


def _rotation_to(vector):
    """Euler angles that turn +Z onto vector."""
    x, y, z = vector
    length = math.sqrt(x * x + y * y + z * z)
    tilt = math.acos(z / length)
    heading = math.atan2(y, x)
    return (0.0, tilt, heading)


def reset(width, height, anchor):
    """An empty scene set up for a width x height sprite with the world origin at pixel anchor."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for block in (bpy.data.meshes, bpy.data.materials, bpy.data.cameras, bpy.data.lights, bpy.data.worlds):
        for item in list(block):
            block.remove(item)
    _render_settings(width, height)
    _camera(width, height, anchor)
    _lights()


def render(path):
    bpy.context.scene.render.filepath = path
    bpy.ops.render.render(write_still=True)


def render_directions(root, pattern, directions=DIRECTIONS):
    """Renders root turned to each direction; returns the paths written."""
    written = []
    base = root.rotation_euler[2]
    for frame, direction in enumerate(DIRECTIONS):
        if direction not in directions:
            continue
        root.rotation_euler[2] = base + math.radians(HEADING[direction])
        path = pattern.format(direction=direction, frame=frame)
        render(path)
        written.append(path)
    root.rotation_euler[2] = base
    return written


def alpha_box(path, threshold=0):
    """(left, top, right, bottom) in pixels, y down, of the pixels of a PNG whose alpha is above
    threshold (0..255); None for an empty picture."""
    import numpy
    image = bpy.data.images.load(path, check_existing=False)
    try:
        width, height = image.size
        pixels = numpy.empty(width * height * 4, dtype=numpy.float32)
        image.pixels.foreach_get(pixels)
    finally:
        bpy.data.images.remove(image)
    alpha = pixels.reshape(height, width, 4)[::-1, :, 3]
    rows = numpy.nonzero((alpha * 255.0 > threshold).any(axis=1))[0]
    cols = numpy.nonzero((alpha * 255.0 > threshold).any(axis=0))[0]
    if len(rows) == 0:
        return None
    return (int(cols[0]), int(rows[0]), int(cols[-1]) + 1, int(rows[-1]) + 1)


def crop(path, box, out=None):
    """Writes the box (left, top, right, bottom; y down) of a PNG to out (default: in place)."""
    import numpy
    image = bpy.data.images.load(path, check_existing=False)
    try:
        width, height = image.size
        pixels = numpy.empty(width * height * 4, dtype=numpy.float32)
        image.pixels.foreach_get(pixels)
    finally:
        bpy.data.images.remove(image)
    left, top, right, bottom = box
    rows = pixels.reshape(height, width, 4)[height - bottom:height - top, left:right, :]
    result = bpy.data.images.new("crop", right - left, bottom - top, alpha=True)
    try:
        result.pixels.foreach_set(numpy.ascontiguousarray(rows).ravel())
        result.filepath_raw = out or path
        result.file_format = "PNG"
        result.save()
    finally:
        bpy.data.images.remove(result)
