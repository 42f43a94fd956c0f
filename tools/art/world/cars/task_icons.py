"""The cars' signs, drawn with the interface art's Cairo icons: what a waiting car needs (a
bubble over the car that bobs, 15 frames), what a supply truck unloads (a gold bubble with a
falling arrow), the work and wrong-place animations, the race symbols and timer, the patience
bar, and the exit markers on the ground."""
import math

import cairo

from artlib import icons
from artlib.shapes import rounded_rect, shape, surface
from artlib.style import rgb

FRAMES = 15
ICON = 52  # side of a task icon's picture; the patience bar is drawn under it
WRONG_FRAMES = 46
MARKER_FRAMES = 6
MARKER_SIZE = (96, 56)


def battery(ctx, lw, level=1.0):
    """A battery on its side; level (0..1) of it is filled green."""
    rounded_rect(ctx, 8, 18, 44, 28, 5)
    shape(ctx, "steel", lw)
    rounded_rect(ctx, 52, 26, 6, 12, 2)
    shape(ctx, "grey", lw)
    if level > 0:
        rounded_rect(ctx, 12, 22, 36 * level, 20, 3)
        ctx.set_source_rgb(*rgb("green"))
        ctx.fill()
    ctx.move_to(33, 21)
    ctx.line_to(25, 33)
    ctx.line_to(31, 33)
    ctx.line_to(27, 43)
    ctx.line_to(37, 30)
    ctx.line_to(31, 30)
    ctx.close_path()
    shape(ctx, "gold", lw)


def _bubble(ctx, cx, cy, radius, fill, rim, lw):
    ctx.new_sub_path()
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.save()
    ctx.translate(1.5, 2)
    ctx.fill_preserve()
    ctx.restore()
    ctx.new_path()
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    shape(ctx, fill, lw)
    ctx.arc(cx, cy, radius - 2.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(rim))
    ctx.set_line_width(2.5)
    ctx.stroke()


def bubble_icon(draw, frame, fill="cream", rim="sky", arrow=False):
    """A bubble with an icon, bobbing with the frame; with arrow a falling delivery arrow."""
    image, ctx = surface(ICON, ICON)
    phase = 2 * math.pi * frame / FRAMES
    bob = math.sin(phase) * 2.0
    grow = 1.0 + 0.05 * math.cos(phase)
    cx, cy = ICON / 2.0, ICON / 2.0 - 1 + bob
    radius = (ICON / 2.0 - 4) * grow
    _bubble(ctx, cx, cy, radius, fill, rim, 2.0)
    side = radius * 1.45
    ctx.save()
    ctx.translate(cx - side / 2, cy - side / 2)
    ctx.scale(side / 64.0, side / 64.0)
    draw(ctx, 2.0 * 64.0 / side)
    ctx.restore()
    if arrow:
        drop = (frame % FRAMES) / FRAMES
        y = 6 + drop * 22
        ctx.move_to(ICON - 13, y)
        ctx.rel_line_to(7, 0)
        ctx.rel_line_to(0, 7)
        ctx.rel_line_to(4, 0)
        ctx.rel_line_to(-7.5, 8)
        ctx.rel_line_to(-7.5, -8)
        ctx.rel_line_to(4, 0)
        ctx.close_path()
        ctx.push_group()
        shape(ctx, "green", 1.5)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(1.0 - 0.6 * drop)
    return image


def patience(level):
    """waitpatience<level> (1..5): a bar of five pips under the task icon, level of them lit."""
    colours = {1: "red", 2: "orange", 3: "gold", 4: "green", 5: "green"}
    image, ctx = surface(ICON, ICON + 12)
    x0, y0, pip, gap = 6, ICON + 1, 7, 1
    rounded_rect(ctx, x0 - 2, y0 - 1, 5 * (pip + gap) + 3, pip + 3, 3)
    shape(ctx, "night", 1.5)
    for i in range(5):
        rounded_rect(ctx, x0 + i * (pip + gap), y0 + 0.5, pip, pip, 1.5)
        ctx.set_source_rgb(*rgb(colours[level] if i < level else "deep"))
        ctx.fill()
    return image


def action_common(frame):
    """Work in progress: a gear turning (an eighth of a turn over the 15 frames, seamless)."""
    image, ctx = surface(56, 56)
    _bubble(ctx, 28, 28, 25, "ice", "gold", 2.0)
    ctx.save()
    ctx.translate(28, 28)
    ctx.rotate(math.radians(45.0 * frame / FRAMES))
    ctx.scale(34 / 64.0, 34 / 64.0)
    ctx.translate(-32, -32)
    icons.gear(ctx, 2.0 * 64.0 / 34, "steel")
    ctx.restore()
    return image


def wrong(frame):
    """The car stands at the wrong place: a red badge with a white cross that shakes and throbs."""
    image, ctx = surface(56, 56)
    phase = 2 * math.pi * frame / WRONG_FRAMES
    shake = math.sin(phase * 4) * math.radians(12) * (0.5 + 0.5 * math.cos(phase))
    grow = 1.0 + 0.08 * math.sin(phase * 2)
    ctx.translate(28, 28)
    ctx.rotate(shake)
    ctx.scale(grow, grow)
    _bubble(ctx, 0, 0, 22, "red", "rust", 2.0)
    # both bars outlined first and filled after, so the cross reads as one shape
    for paint in ("outline", "white"):
        for angle in (45, -45):
            ctx.save()
            ctx.rotate(math.radians(angle))
            rounded_rect(ctx, -13, -4, 26, 8, 3)
            ctx.restore()
        ctx.set_source_rgb(*rgb(paint))
        if paint == "outline":
            ctx.set_line_width(4.0)
            ctx.stroke()
        else:
            ctx.fill()
    return image


def timer():
    return icons.make(icons.clock, 36)


def exit_marker(direction, frame):
    """Three chevrons on the ground pointing the way out (direction 1 or 9); a light runs along
    them with the frame."""
    width, height = MARKER_SIZE
    image, ctx = surface(width, height)
    sign = 1 if direction == 9 else -1
    # ground coordinates: u along the way out, v across it; 2:1 on screen
    ctx.translate(width / 2.0, height / 2.0)
    ctx.transform(cairo.Matrix(sign * 1.0, -sign * 0.5, 1.0, 0.5, 0, 0))
    for k in range(3):
        lit = (frame - k) % MARKER_FRAMES
        strength = max(0.0, 1.0 - lit / 3.0)
        u = (k - 1) * 17
        ctx.move_to(u - 6, -16)
        ctx.line_to(u + 8, 0)
        ctx.line_to(u - 6, 16)
        ctx.line_to(u - 14, 16)
        ctx.line_to(u, 0)
        ctx.line_to(u - 14, -16)
        ctx.close_path()
        r0, g0, b0 = rgb("orange")
        r1, g1, b1 = rgb("gold")
        ctx.set_source_rgb(r0 + (r1 - r0) * strength, g0 + (g1 - g0) * strength, b0 + (b1 - b0) * strength)
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb("outline"))
        ctx.save()
        ctx.identity_matrix()
        ctx.set_line_width(1.5)
        ctx.stroke()
        ctx.restore()
    return image


# need (task) icons of menu_icon_wait: name -> icon
WAIT = {
    "waitWasher": icons.wash, "waitBrush": icons.brush, "waitShop": icons.shop, "waitRepair": icons.repair,
    "waitBenzin": icons.benzin, "waitGas": icons.gas, "waitDizel": icons.diesel, "waitElectro": icons.electro,
    "waitBio": icons.bio, "waitWheel": icons.wheel, "waitRestoran": icons.restoran, "waitMedic": icons.health,
}

# deliveries of menu_icon: name -> icon
UPLOAD = {
    "waitBenzinUpload": icons.benzin, "waitDizelUpload": icons.diesel, "waitGasUpload": icons.gas,
    "waitBioUpload": icons.bio, "waitElectroUpload": icons.electro, "waitEmergencyUpload": icons.hammer_wrench,
    "waitRestoranUpload": icons.restoran, "waitWheelUpload": icons.wheel, "waitRepairUpload": icons.parts,
}


def add_wait_icons(atlas):
    for frame in range(FRAMES):
        atlas.add(f"accu{frame:04d}.png", bubble_icon(lambda c, lw, f=frame: battery(c, lw, (f + 1) / FRAMES), frame))
        for name, draw in WAIT.items():
            atlas.add(f"{name}_{frame:04d}.png", bubble_icon(draw, frame))


def add_icons(atlas):
    for frame in range(FRAMES):
        for name, draw in UPLOAD.items():
            atlas.add(f"{name}_{frame:04d}.png", bubble_icon(draw, frame, fill="white", rim="gold", arrow=True))
        atlas.add(f"actionCommon_{frame:04d}", action_common(frame))
    for frame in range(WRONG_FRAMES):
        atlas.add(f"wrong_{frame:04d}", wrong(frame))
    for name, draw in (("symbols_benzin.png", icons.jerrycan), ("symbols_reifen.png", icons.wheel),
                       ("symbols_parts.png", icons.parts)):
        atlas.add(name, icons.make(draw, 40))
    atlas.add("waitTimer.png", timer())


def add_markers_and_patience(atlas):
    for direction, prefix in ((1, "11"), (9, "99")):
        for frame in range(MARKER_FRAMES):
            atlas.add(f"{prefix}_{frame:04d}.png", exit_marker(direction, frame))
    for level in range(1, 6):
        atlas.add(f"waitpatience{level}.png", patience(level))
