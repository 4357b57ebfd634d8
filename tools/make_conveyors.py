#!/usr/bin/env python3
"""Writes the conveyor layouts (assets/conveyors/ConveyorN.json) from short polylines.

Each layout is a list of points on the play plane (y = 0): S-bends, U-turns, a spiral and zig-zags, each with the
path fraction past which a rushing chain slows down. The handles of every control point mirror each
other along the direction from the previous point to the next (a Catmull-Rom tangent), which is the smooth
shape the conveyor is drawn with. Every point stays within the claw's reach of 10 units from the origin.
Run it from the repository root: python3 tools/make_conveyors.py
"""
import json
import math
import pathlib

REACH = 10.0
CLAW_CLEARANCE = 2.2        # the belt keeps clear of the claw at the origin
DISPENSER = (0.0, 12.0)     # where the boxes come in
DISPENSER_CLEARANCE = 3.5
BELT_CLEARANCE = 2.2        # between two passes of one belt, centre to centre
MINIMUM_LENGTH = 35.0       # a level's toys fit on the belt


def spiral(turn_degrees=450.0, outer=9.0, inner=3.5, step=45.0):
    """Winds inward counter-clockwise from the front of the play area."""
    points = []
    for k in range(int(turn_degrees / step) + 1):
        swept = k * step
        angle = math.radians(-90.0 + swept)
        radius = outer - (outer - inner) * swept / turn_degrees
        points.append((round(radius * math.cos(angle), 2), round(radius * math.sin(angle), 2)))
    return points


# name: (slow-down threshold as a path fraction, [(x, z), ...] from the producer to the grinder)
LAYOUTS = {
    "Conveyor1": (0.25, [(-7, -6), (-8, 0), (-6, 6), (-2, 8), (2, 4), (3, -2), (7, -4), (8, 3), (6, 7)]),
    # the middle run bows away from the claw
    "Conveyor2": (0.22, [(-7, 6), (-3, 8), (3, 8), (7, 5), (6, 2), (0, 3.2), (-5, 2), (-8, -3), (-5, -7), (3, -7),
                         (7, -5)]),
    # an S-bend in three runs
    "Conveyor3": (0.2, [(-7, -6), (0, -7), (6, -5), (7, -1), (3, 2.5), (-3, 2.5), (-7, 4), (-6, 7.5), (0, 8.5),
                        (4, 7.5)]),
    # one wide U-turn around the claw
    "Conveyor4": (0.28, [(-6.5, -7), (-7.5, -1), (-6.5, 4.5), (-3, 7.8), (0, 8.5), (3, 7.8), (6.5, 4.5), (7.5, -1),
                         (6.5, -7)]),
    "Conveyor5": (0.3, spiral()),
    # zig-zag along the front, then a V at the back
    "Conveyor6": (0.22, [(-8, 2), (-5.5, -6.5), (-2, -3), (1.5, -7.5), (4.5, -3.5), (7.5, -5.5), (8.5, -1),
                         (5.5, 4.5), (3, 8.5), (-0.5, 4), (-4.5, 8)]),
    # a horseshoe that hooks back in toward the claw
    "Conveyor7": (0.24, [(-3, -8.5), (-7, -5.5), (-8, 0.5), (-5.5, 5.5), (0, 7.5), (5.5, 5.5), (8, 0.5), (6.5, -4.5),
                         (3.5, -5.5), (1, -3.5), (-2, -3.8)]),
    # a wave across the front, a U-turn and a wave back across the rear
    "Conveyor8": (0.2, [(-8, -4.5), (-4, -7.5), (-1, -4), (2, -7.5), (6, -5), (7.5, -0.5), (4.5, 3.5), (0, 4),
                        (-4.5, 3.5), (-7.5, 5.5), (-5, 8.2), (0, 8.3), (4.5, 7.6)]),
    # a wide sweep and a back-and-forth up the left
    "Conveyor9": (0.26, [(7.5, -5), (3, -7.5), (-3, -7.5), (-7.5, -4.5), (-5, -0.5), (-3.5, 3), (-7, 6), (-3, 8.5),
                         (1, 6.5), (4, 3), (7.5, 2)]),
    # a double S that ends curling in on the left
    "Conveyor10": (0.23, [(-6, -7.5), (-7.5, -2), (-3, -3.5), (0, -6.5), (4, -3), (7.5, -4.5), (8, 1.5), (4.5, 3.5),
                          (4, 7.5), (0, 8.2), (-4, 6.5), (-4.5, 3)]),
}


def handles(points, i):
    before = points[max(i - 1, 0)]
    after = points[min(i + 1, len(points) - 1)]
    tx, tz = (after[0] - before[0]) / 6.0, (after[1] - before[1]) / 6.0
    x, z = points[i]
    return [x - tx, 0.0, z - tz], [x + tx, 0.0, z + tz]


def bezier_samples(points, per_segment=100):
    """Points along the belt as it is drawn: cubic segments between the points and their handles."""
    samples = []
    for i in range(len(points) - 1):
        p0, p3 = points[i], points[i + 1]
        p1, p2 = handles(points, i)[1], handles(points, i + 1)[0]
        p1, p2 = (p1[0], p1[2]), (p2[0], p2[2])
        for k in range(per_segment):
            t = k / per_segment
            u = 1.0 - t
            samples.append(tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                                 for a, b, c, d in zip(p0, p1, p2, p3)))
    samples.append(tuple(float(v) for v in points[-1]))
    return samples


def check_belt(name, points):
    samples = bezier_samples(points)
    along = [0.0]
    for a, b in zip(samples, samples[1:]):
        along.append(along[-1] + math.dist(a, b))
    if along[-1] < MINIMUM_LENGTH:
        raise SystemExit(f"{name}: the belt is {along[-1]:.1f} units long, shorter than {MINIMUM_LENGTH}")
    for (x, z) in samples:
        if not CLAW_CLEARANCE <= math.hypot(x, z) <= REACH or math.dist((x, z), DISPENSER) < DISPENSER_CLEARANCE:
            raise SystemExit(f"{name}: the belt at ({x:.1f}, {z:.1f}) leaves the play area")
    for i in range(0, len(samples), 3):
        for j in range(i + 1, len(samples), 3):
            if along[j] - along[i] > 2.0 * BELT_CLEARANCE and math.dist(samples[i], samples[j]) < BELT_CLEARANCE:
                raise SystemExit(f"{name}: the belt runs into itself near {samples[i]}")


def layout_json(name, threshold, points):
    check_belt(name, points)
    control_points = []
    for i, (x, z) in enumerate(points):
        if math.hypot(x, z) > REACH:
            raise SystemExit(f"{name}: point {i} ({x}, {z}) is out of the claw's reach")
        tangent1, tangent2 = handles(points, i)
        control_points.append({"Tangent1": tangent1, "Tangent2": tangent2,
                               "Position": [float(x), 0.0, float(z)], "Normal": [0.0, 1.0, 0.0]})
    return {"Id": name, "ThresholdForSlowingChainDown": threshold, "PathPoints": control_points}


def main():
    out = pathlib.Path("assets/conveyors")
    out.mkdir(parents=True, exist_ok=True)
    for name, (threshold, points) in LAYOUTS.items():
        text = json.dumps(layout_json(name, threshold, points), indent=2)
        (out / f"{name}.json").write_text(text + "\n")
        print(f"wrote {out / name}.json ({len(points)} points)")


if __name__ == "__main__":
    main()
