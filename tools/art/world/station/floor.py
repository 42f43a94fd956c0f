"""The floor picture ("level.png", 1024x768) of a theme, rendered by Blender from the theme's
layout file: the ground, the road lanes, the queue road, the exit roads and the station
forecourt, all where the layout says, so the cars drive on what is drawn.

    blender -b -t 2 -P floor.py -- <theme> <output png>"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)

import scene_setup as S  # noqa: E402
import shapes as G  # noqa: E402
from themes import GROUND, layout  # noqa: E402

WIDTH, HEIGHT = 1024, 768
ANCHOR = (WIDTH // 2, HEIGHT // 2)


def to_world(point):
    """A screen point of the 1024x768 layout as ground metres (the inverse of the camera)."""
    ppm = float(S.style()["world"]["pixels_per_metre"])
    along = ppm / math.sqrt(2.0)
    u = (point[0] - ANCHOR[0]) / along
    v = (point[1] - ANCHOR[1]) / (along / 2.0)
    return ((u + v) / 2.0, (u - v) / 2.0)


def strip(parent, a, b, half_width, z, mat, extend=0.0):
    """A flat band between two ground points, half_width metres either side."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    a = (a[0] - ux * extend, a[1] - uy * extend)
    b = (b[0] + ux * extend, b[1] + uy * extend)
    points = [(a[0] + nx * half_width, a[1] + ny * half_width), (a[0] - nx * half_width, a[1] - ny * half_width),
              (b[0] - nx * half_width, b[1] - ny * half_width), (b[0] + nx * half_width, b[1] + ny * half_width)]
    return G.polygon(parent, points, z, 0.04, mat)


def dashes(parent, a, b, z, mat, dash=2.0, gap=2.5, width=0.15, offset=0.0, extend=0.0):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    a = (a[0] - dx / length * extend, a[1] - dy / length * extend)
    b = (b[0] + dx / length * extend, b[1] + dy / length * extend)
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    s = 0.0
    while s + dash < length:
        p = (a[0] + ux * s + nx * offset, a[1] + uy * s + ny * offset)
        q = (a[0] + ux * (s + dash) + nx * offset, a[1] + uy * (s + dash) + ny * offset)
        strip(parent, p, q, width / 2.0, z, mat)
        s += dash + gap


def line(parent, a, b, offset, width, z, mat, extend=0.0):
    """A solid painted line beside the centre line of a road."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    strip(parent, (a[0] + nx * offset, a[1] + ny * offset), (b[0] + nx * offset, b[1] + ny * offset),
          width / 2.0, z, mat, extend=extend)


def kerb_stripes(parent, a, b, offset, z):
    """Red and white race kerb blocks along one side of a track."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    red, white = S.material("kerb_red", "red", roughness=0.6), S.material("kerb_white", "white", roughness=0.6)
    s, k = 0.0, 0
    while s + 1.5 < length:
        p = (a[0] + ux * s + nx * offset, a[1] + uy * s + ny * offset)
        q = (a[0] + ux * (s + 1.5) + nx * offset, a[1] + uy * (s + 1.5) + ny * offset)
        strip(parent, p, q, 0.5, z, red if k % 2 == 0 else white)
        s, k = s + 1.5, k + 1


def main():
    theme, out = S.args()[:2]
    plan = layout(theme)
    ground_light, ground_dark, forecourt, _, kerb = GROUND[theme]
    S.reset(WIDTH, HEIGHT, ANCHOR)
    root = G.root("floor")
    race = plan["race"]
    G.polygon(root, [(-80, -80), (80, -80), (80, 80), (-80, 80)], 0.0, 0.1,
              G.noise_material("ground", ground_light, ground_dark, scale=0.35, detail=3.0))
    asphalt = G.noise_material("asphalt", "#5d6170", "#4a4d5a", scale=3.0)
    white = S.material("line", "white", roughness=0.6)
    edge = S.material("edge", kerb, roughness=0.7)

    # the forecourt under the plots
    court = [to_world(p) for p in plan["forecourt"]]
    cx = sum(p[0] for p in court) / len(court)
    cy = sum(p[1] for p in court) / len(court)

    def grown(p, by):
        dx, dy = p[0] - cx, p[1] - cy
        return (p[0] + math.copysign(by, dx), p[1] + math.copysign(by, dy))
    G.polygon(root, [grown(p, 0.4) for p in court], 0.03, 0.05, edge)
    G.polygon(root, court, 0.05, 0.05, G.noise_material("court", forecourt, GROUND[theme][3], scale=0.8, detail=2.0))

    # the main road: both lanes in one band, the centre line between them
    lanes = [(to_world(l["points"][0]), to_world(l["points"][1])) for l in plan["lanes"]]
    a1, b1 = lanes[0]
    b2, a2 = lanes[1]
    centre_a = ((a1[0] + a2[0]) / 2, (a1[1] + a2[1]) / 2)
    centre_b = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2)
    half = sum(l["width_m"] for l in plan["lanes"]) / 2.0
    strip(root, centre_a, centre_b, half + (2.2 if race else 0.6), 0.04, edge, extend=40)
    strip(root, centre_a, centre_b, half + (1.2 if race else 0.0), 0.06, asphalt, extend=40)
    if race:
        far_a = (centre_a[0] - (centre_b[0] - centre_a[0]), centre_a[1] - (centre_b[1] - centre_a[1]))
        for side in (half + 1.7, -half - 1.7):
            kerb_stripes(root, far_a, centre_b, side, 0.07)
        dashes(root, centre_a, centre_b, 0.07, white, dash=6.0, gap=6.0, width=0.2, extend=40)
    else:
        dashes(root, centre_a, centre_b, 0.07, white, extend=40)
        for side in (half - 0.3, -half + 0.3):
            line(root, centre_a, centre_b, side, 0.15, 0.07, white, extend=40)

    # exit roads and the queue road
    for road in plan["roads"]:
        a, b = to_world(road["points"][0]), to_world(road["points"][1])
        strip(root, a, b, road["width_m"] / 2.0 + 0.4, 0.045, edge)
        strip(root, a, b, road["width_m"] / 2.0, 0.065, asphalt)
        dashes(root, a, b, 0.075, white, dash=1.5, gap=2.0, width=0.12)
    qa, qb = (to_world(p) for p in plan["queue"]["road"])
    qhalf = plan["queue"]["width_m"] / 2.0
    strip(root, qa, qb, qhalf + 0.4, 0.09, edge, extend=1.5)
    strip(root, qa, qb, qhalf, 0.1, asphalt, extend=1.5)
    line(root, qa, qb, qhalf - 0.25, 0.12, 0.11, white)
    line(root, qa, qb, -qhalf + 0.25, 0.12, 0.11, white)
    # a stop bar at every queue slot's front, so the waiting line reads as bays
    dx, dy = qb[0] - qa[0], qb[1] - qa[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    offset = plan["queue"]["centre_offset"]
    for slot in plan["queue"]["slots"]:
        sx, sy = to_world((slot["x"] + offset[0], slot["y"] + offset[1]))
        front = (sx + ux * 2.6, sy + uy * 2.6)
        strip(root, (front[0] - uy * qhalf * 0.8, front[1] + ux * qhalf * 0.8),
              (front[0] + uy * qhalf * 0.8, front[1] - ux * qhalf * 0.8), 0.12, 0.11, white)
    S.render(out)


main()
