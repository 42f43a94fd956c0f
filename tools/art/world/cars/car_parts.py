"""Building blocks of the car models (inside Blender): side profiles pushed across the car's width,
boxes, wheels and lamps, all parented to one root so that the model turns as a whole.

A model faces +X, stands on z = 0 and is centred on the origin; lengths are metres."""
import math

import bmesh
import bpy

import scene_setup as scene

BEVEL = 0.05


def _link(obj, parent):
    bpy.context.scene.collection.objects.link(obj)
    if parent is not None:
        obj.parent = parent
    return obj


def _mesh_object(name, bm, mat, parent, bevel):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(mat)
    obj = _link(bpy.data.objects.new(name, mesh), parent)
    if bevel > 0:
        modifier = obj.modifiers.new("round", "BEVEL")
        modifier.width = bevel
        modifier.segments = 2
        modifier.limit_method = "ANGLE"
        modifier.angle_limit = math.radians(35)
    return obj


def root(name):
    obj = bpy.data.objects.new(name, None)
    return _link(obj, None)


def prism(parent, name, profile, width, mat, y=0.0, bevel=BEVEL):
    """A side profile [(x, z), ...] (counter-clockwise seen from +Y) pushed across width, centred
    on y."""
    bm = bmesh.new()
    near = [bm.verts.new((x, y - width / 2.0, z)) for x, z in profile]
    far = [bm.verts.new((x, y + width / 2.0, z)) for x, z in profile]
    bm.faces.new(near)
    bm.faces.new(list(reversed(far)))
    count = len(profile)
    for i in range(count):
        j = (i + 1) % count
        bm.faces.new((near[i], near[j], far[j], far[i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _mesh_object(name, bm, mat, parent, bevel)


def box(parent, name, centre, size, mat, bevel=BEVEL):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    for v in bm.verts:
        v.co.x = centre[0] + v.co.x * size[0]
        v.co.y = centre[1] + v.co.y * size[1]
        v.co.z = centre[2] + v.co.z * size[2]
    return _mesh_object(name, bm, mat, parent, min(bevel, min(size) / 3.0))


def cylinder(parent, name, centre, radius, depth, mat, axis="Y", segments=24, bevel=0.0):
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius, radius2=radius, depth=depth)
    for v in bm.verts:
        x, y, z = v.co.x, v.co.y, v.co.z
        if axis == "Y":
            x, y, z = x, z, y
        elif axis == "X":
            x, y, z = z, y, x
        v.co.x, v.co.y, v.co.z = centre[0] + x, centre[1] + y, centre[2] + z
    obj = _mesh_object(name, bm, mat, parent, bevel)
    for face in obj.data.polygons:
        face.use_smooth = len(face.vertices) == 4
    return obj


def sphere(parent, name, centre, radius, mat, scale=(1.0, 1.0, 1.0)):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=20, v_segments=12, radius=radius)
    for v in bm.verts:
        v.co.x = centre[0] + v.co.x * scale[0]
        v.co.y = centre[1] + v.co.y * scale[1]
        v.co.z = centre[2] + v.co.z * scale[2]
    obj = _mesh_object(name, bm, mat, parent, 0.0)
    for face in obj.data.polygons:
        face.use_smooth = True
    return obj


def materials():
    """The materials every car shares: tyres, rims, glass, lamps, chrome, dark trim."""
    return {
        "tyre": scene.material("tyre", "outline", roughness=0.8),
        "rim": scene.material("rim", "steel", roughness=0.3, metallic=0.6),
        "glass": scene.material("glass", "night", roughness=0.08),
        "lamp": scene.material("lamp", "cream", emission=1.5),
        "tail": scene.material("tail", "red", emission=1.0),
        "trim": scene.material("trim", "#2a2740", roughness=0.6),
        "chrome": scene.material("chrome", "steel", roughness=0.2, metallic=0.8),
    }


def paint(name):
    """Car paint of a palette colour: a little gloss."""
    return scene.material("paint_" + name, name, roughness=0.32)


def wheels(parent, xs, track, radius, width=0.32, mats=None):
    """A wheel on both sides at each x; track is the distance of a wheel's centre from y = 0."""
    mats = mats or materials()
    for i, x in enumerate(xs):
        for side in (-1, 1):
            y = side * track
            cylinder(parent, f"tyre{i}{side}", (x, y, radius), radius, width, mats["tyre"], bevel=0.04)
            cylinder(parent, f"rim{i}{side}", (x, y + side * 0.02, radius), radius * 0.55, width, mats["rim"])


def lamps(parent, front_x, back_x, z, half_width, mats=None, size=0.16):
    """Head lamps at the front and tail lamps at the back, a pair each."""
    mats = mats or materials()
    for side in (-1, 1):
        box(parent, f"head{side}", (front_x, side * half_width, z), (0.08, size * 1.6, size), mats["lamp"], 0.02)
        box(parent, f"tail{side}", (back_x, side * half_width, z), (0.08, size * 1.4, size * 0.8), mats["tail"], 0.02)


def glass_house(parent, profile, width, body_mat, mats, roof=0.07):
    """The cabin: glass sides on the profile, with a roof of the body's colour over its top edge
    (the two highest points of the profile, which must come one after the other)."""
    mats = mats or materials()
    prism(parent, "glass", profile, width, mats["glass"], bevel=0.03)
    top = sorted(profile, key=lambda p: -p[1])[:2]
    x0, x1 = sorted(p[0] for p in top)
    z = max(p[1] for p in top)
    box(parent, "roof", ((x0 + x1) / 2.0, 0.0, z + roof / 2.0 - 0.01), (x1 - x0 + 0.1, width + 0.06, roof), body_mat)
    return z + roof
