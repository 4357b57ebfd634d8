#!/usr/bin/env python3
"""Writes the conveyor layouts (assets/conveyors/ConveyorN.json) from short polylines.

Each layout is a list of points on the play plane (y = 0): S-bends, U-turns, a spiral, hooks and waves, each with the
path fraction past which a rushing chain slows down. The handles of every control point mirror each
other along the direction from the previous point to the next (a Catmull-Rom tangent), which is the smooth
shape the conveyor is drawn with. Every point stays within the claw's reach of 10 units from the origin, and
the belt within 6 units either side of it: the layouts are deeper than wide, like a phone held upright.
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
HALF_WIDTH = 6.0            # a phone held upright frames this much either side of the claw with toys large
TIGHTEST_TURN = 1.16        # the belt's radius at its tightest, so the inner rail runs whole round every corner
SCREEN = (6.7, -10.3)       # a phone held upright shows this much either side of the claw, and this far forward
PRODUCER = (-1.0, 1.4, 2.0)  # the machines' reach behind and ahead of their end of the belt, and to either side
GRINDER = (0.5, 2.9, 1.4)


# name: (slow-down threshold as a path fraction, [(x, z), ...] from the producer to the grinder)
LAYOUTS = {
    "Conveyor1": (0.25, [(-4.26, -6.9), (-5.74, 0.2), (-4.95, 5.6), (-1.4, 7.7), (2.3, 5.5), (2.2, -3.4),
                         (5.05, -3.9), (5.94, 3), (4.26, 8)]),
    # the middle run bows away from the claw
    "Conveyor2": (0.22, [(-5.3, 8.2), (-1, 7.8), (3.4, 8), (5.4, 6.3), (4.1, 3.3), (-1.4, 3.2), (-4.2, 2.1),
                         (-5.8, -3.4), (-2.6, -9.4), (1.8, -9), (3.9, -3.9)]),
    # an S-bend in three runs
    "Conveyor3": (0.2, [(-5.18, -6.9), (0.7, -7.5), (3.68, -5.1), (5.97, -1.3), (2.49, 3.7), (-3.19, 2.1),
                        (-5.57, 3.5), (-4.88, 6.7), (-0.3, 8), (2.89, 8.7)]),
    # one wide U-turn around the claw
    "Conveyor4": (0.28, [(-3.91, -8.8), (-5.28, -0.5), (-5.87, 4.1), (-2.93, 7.9), (-0.59, 8.3), (2.45, 8.2),
                         (5.48, 4.5), (4.69, -1), (4.5, -7.2)]),
    # a spiral that winds in toward the claw
    "Conveyor5": (0.3, [(0.61, -7.95), (5.17, -5.58), (5.92, -0.8), (4.63, 5.41), (0.75, 7.67), (-3.04, 4.63),
                        (-4.04, -0.88), (-2.46, -4.31), (1.08, -4.67), (3.24, -0.96), (3.37, 1.98)]),
    # down the left, along the front with a dip, up the right, then a U at the back
    "Conveyor6": (0.22, [(-3.72, 3.7), (-4.8, -1.9), (-5.87, -7), (-2.94, -9), (0.69, -7.9), (3.03, -7.5),
                         (5.68, -6.1), (5.87, -2.4), (5.97, 2.7), (5.48, 7.3), (3.03, 7.8), (0.2, 5), (-1.66, 5.2),
                         (-3.43, 7.3)]),
    # a horseshoe that hooks back in toward the claw
    "Conveyor7": (0.24, [(-2.8, -8.4), (-4.3, -5.6), (-5.7, 1.1), (-4.8, 5.9), (0.4, 8.3), (4.8, 6.5), (5.5, -0.2),
                         (5.5, -4.8), (3.2, -5.7), (0.1, -3.8), (-1.8, -3.2)]),
    # a wave across the front, a U-turn and a wave back across the rear
    "Conveyor8": (0.2, [(-3.73, -4.4), (-1.96, -7), (1.28, -7.8), (4.62, -7.2), (5.89, -5.4), (5.6, -0.7),
                        (5.01, 4.6), (1.77, 5.2), (-3.93, 2.7), (-5.99, 5), (-4.03, 8.6), (1.57, 7.8), (3.63, 7.8)]),
    # a wide sweep and a back-and-forth up the left
    "Conveyor9": (0.26, [(4.22, -4.88), (2.21, -7.35), (-2.48, -9.47), (-5.98, -6.29), (-3.36, -0.43), (-3.19, 2.36),
                         (-4.07, 6.15), (-2, 8.44), (3.11, 6.85), (4.66, 4.8), (4.59, 0.98)]),
    # a double S that ends curling in on the left
    "Conveyor10": (0.23, [(-3.62, -8.1), (-5.47, -3.9), (-4.4, -2), (-1.27, -2.6), (1.27, -8.2), (4.11, -7.9),
                          (5.96, -3.2), (5.18, 0.7), (4.59, 3.2), (3.42, 6.7), (-0.49, 8.5), (-3.23, 7.4),
                          (-3.32, 1.8)]),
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


def turn_radius(a, b, c):
    """The radius of the circle through three points along the belt."""
    area2 = abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
    return math.dist(a, b) * math.dist(b, c) * math.dist(c, a) / (2.0 * area2) if area2 > 1e-12 else math.inf


def check_machine(name, what, at, towards, reach):
    """The machine standing at `at` and facing `towards` stays where a phone held upright shows it."""
    behind, ahead, side = reach
    length = math.dist(at, towards)
    fx, fz = (towards[0] - at[0]) / length, (towards[1] - at[1]) / length
    for along in (behind, ahead):
        for across in (-side, side):
            x, z = at[0] + fx * along - fz * across, at[1] + fz * along + fx * across
            if abs(x) > SCREEN[0] or z < SCREEN[1]:
                raise SystemExit(f"{name}: the {what} reaches ({x:.1f}, {z:.1f}), off a phone's screen")


def check_belt(name, points):
    samples = bezier_samples(points)
    along = [0.0]
    for a, b in zip(samples, samples[1:]):
        along.append(along[-1] + math.dist(a, b))
    if along[-1] < MINIMUM_LENGTH:
        raise SystemExit(f"{name}: the belt is {along[-1]:.1f} units long, shorter than {MINIMUM_LENGTH}")
    for (x, z) in samples:
        if (not CLAW_CLEARANCE <= math.hypot(x, z) <= REACH or abs(x) > HALF_WIDTH
                or math.dist((x, z), DISPENSER) < DISPENSER_CLEARANCE):
            raise SystemExit(f"{name}: the belt at ({x:.1f}, {z:.1f}) leaves the play area")
    for i in range(0, len(samples), 3):
        for j in range(i + 1, len(samples), 3):
            if along[j] - along[i] > 2.0 * BELT_CLEARANCE and math.dist(samples[i], samples[j]) < BELT_CLEARANCE:
                raise SystemExit(f"{name}: the belt runs into itself near {samples[i]}")
    for a, b, c in zip(samples, samples[2:], samples[4:]):
        if turn_radius(a, b, c) < TIGHTEST_TURN:
            raise SystemExit(f"{name}: the belt turns tighter than {TIGHTEST_TURN} at ({b[0]:.1f}, {b[1]:.1f})")
    check_machines(name, points)


def check_machines(name, points):
    check_machine(name, "producer", points[0], points[1], PRODUCER)
    # the grinder faces on along the belt's last run
    (x, z), (px, pz) = points[-1], points[-2]
    check_machine(name, "grinder", points[-1], (2 * x - px, 2 * z - pz), GRINDER)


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
