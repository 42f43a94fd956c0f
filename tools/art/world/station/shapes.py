"""Building blocks of the station's models inside Blender: boxes, cylinders, cones, spheres, tori,
prisms and text, each parented to a root that scene_setup turns to the four directions. Sizes in
metres; a model faces +X and stands on z = 0."""
import math

import bpy

import scene_setup as S


def root(name="model"):
    empty = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(empty)
    return empty


def _finish(obj, mat, parent, smooth=False):
    if isinstance(mat, str):
        mat = S.material(mat, mat)
    obj.data.materials.append(mat)
    if parent is not None:
        obj.parent = parent
    if smooth:
        for poly in obj.data.polygons:
            poly.use_smooth = True
    return obj


def box(parent, size, at, mat, rot=0.0):
    """A box of size (x, y, z) whose bottom centre stands at at = (x, y, z)."""
    sx, sy, sz = size
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=(at[0], at[1], at[2] + sz / 2.0))
    obj = bpy.context.active_object
    obj.scale = (sx, sy, sz)
    obj.rotation_euler[2] = math.radians(rot)
    return _finish(obj, mat, parent)


def cyl(parent, radius, height, at, mat, verts=24, axis="z", radius2=None):
    """A cylinder (or a cone with radius2) standing on at; axis "x" or "y" lays it down centred on at."""
    if radius2 is None:
        bpy.ops.mesh.primitive_cylinder_add(vertices=verts, radius=radius, depth=height)
    else:
        bpy.ops.mesh.primitive_cone_add(vertices=verts, radius1=radius, radius2=radius2, depth=height)
    obj = bpy.context.active_object
    if axis == "z":
        obj.location = (at[0], at[1], at[2] + height / 2.0)
    else:
        obj.location = at
        obj.rotation_euler = (0.0, math.pi / 2, 0.0) if axis == "x" else (math.pi / 2, 0.0, 0.0)
    return _finish(obj, mat, parent, smooth=True)


def cone(parent, radius, height, at, mat, verts=24, top=0.0):
    return cyl(parent, radius, height, at, mat, verts=verts, radius2=top)


def ball(parent, radius, at, mat, scale=(1.0, 1.0, 1.0), subdivisions=2):
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=subdivisions, radius=radius, location=at)
    obj = bpy.context.active_object
    obj.scale = scale
    return _finish(obj, mat, parent, smooth=True)


def torus(parent, major, minor, at, mat, axis="z"):
    bpy.ops.mesh.primitive_torus_add(major_radius=major, minor_radius=minor, location=at,
                                     major_segments=24, minor_segments=10)
    obj = bpy.context.active_object
    if axis == "x":
        obj.rotation_euler = (0.0, math.pi / 2, 0.0)
    elif axis == "y":
        obj.rotation_euler = (math.pi / 2, 0.0, 0.0)
    return _finish(obj, mat, parent, smooth=True)


def prism_roof(parent, length, width, height, at, mat):
    """A gable roof along Y: base width along X, ridge height above at."""
    x, y, z = at
    hw, hl = width / 2.0, length / 2.0
    verts = [(x - hw, y - hl, z), (x + hw, y - hl, z), (x, y - hl, z + height),
             (x - hw, y + hl, z), (x + hw, y + hl, z), (x, y + hl, z + height)]
    faces = [(0, 1, 2), (5, 4, 3), (0, 3, 4, 1), (1, 4, 5, 2), (2, 5, 3, 0)]
    mesh = bpy.data.meshes.new("roof")
    mesh.from_pydata(verts, [], faces)
    mesh.update()
    obj = bpy.data.objects.new("roof", mesh)
    bpy.context.scene.collection.objects.link(obj)
    return _finish(obj, mat, parent)


def polygon(parent, points, z, thickness, mat):
    """A flat slab over a polygon of (x, y) points, top at z."""
    n = len(points)
    verts = [(x, y, z) for x, y in points] + [(x, y, z - thickness) for x, y in points]
    faces = [tuple(range(n)), tuple(range(2 * n - 1, n - 1, -1))]
    faces += [(i, (i + 1) % n, n + (i + 1) % n, n + i) for i in range(n)]
    mesh = bpy.data.meshes.new("slab")
    mesh.from_pydata(verts, [], faces)
    mesh.update()
    obj = bpy.data.objects.new("slab", mesh)
    bpy.context.scene.collection.objects.link(obj)
    return _finish(obj, mat, parent)


def text(parent, body, size, at, mat, facing="x"):
    """Upright letters on a face looking along +X (or +Y)."""
    curve = bpy.data.curves.new("label", "FONT")
    curve.body = body
    curve.size = size
    curve.extrude = 0.02
    curve.align_x = "CENTER"
    curve.align_y = "CENTER"
    obj = bpy.data.objects.new("label", curve)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = at
    obj.rotation_euler = (math.pi / 2, 0.0, math.pi / 2 if facing == "x" else math.pi)
    return _finish(obj, mat, parent)


def noise_material(name, light, dark, scale=6.0, roughness=0.9, detail=3.0):
    """A matte material mottled between two colours (ground, snow, sand, asphalt)."""
    found = bpy.data.materials.get(name)
    if found:
        return found
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    links = mat.node_tree.links
    bsdf = nodes["Principled BSDF"]
    noise = nodes.new("ShaderNodeTexNoise")
    noise.inputs["Scale"].default_value = scale
    noise.inputs["Detail"].default_value = detail
    ramp = nodes.new("ShaderNodeValToRGB")
    ramp.color_ramp.elements[0].position = 0.35
    ramp.color_ramp.elements[0].color = S.colour(dark)
    ramp.color_ramp.elements[1].position = 0.65
    ramp.color_ramp.elements[1].color = S.colour(light)
    coords = nodes.new("ShaderNodeTexCoord")
    links.new(coords.outputs["Object"], noise.inputs["Vector"])
    links.new(noise.outputs["Fac"], ramp.inputs["Fac"])
    links.new(ramp.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.2
    return mat
