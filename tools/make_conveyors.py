#!/usr/bin/env python3
"""Writes the conveyor layouts (assets/conveyors/ConveyorN.json) from short polylines.

Each layout is a list of points on the play plane (y = 0): S-bends, U-turns, a spiral, hooks and waves, each with the
path fraction past which a rushing chain slows down. The handles of every control point mirror each
other along the direction from the previous point to the next (a Catmull-Rom tangent), which is the smooth
shape the conveyor is drawn with. Every point stays within the claw's reach of 10 units from the origin, and
the belt within 5.64 units either side of it and 6.9 in front of it: the layouts are deeper than wide, like a
phone held upright, and narrow enough for a phone's width to show a toy laid across it at 7.5 % of the screen.
(They were drawn 6 units either side for a belt 1.8 wide; their x was narrowed by 0.94 for the belt of 1.0.) The machines at both ends keep clear of each other, of the claw, of the box
dispenser and of the belt's other runs.
Run it from the repository root: python3 tools/make_conveyors.py
"""
import json
import math
import pathlib

REACH = 10.0
CLAW_CLEARANCE = 1.8        # the belt keeps clear of the claw at the origin
DISPENSER = (0.0, 12.0)     # where the boxes come in
DISPENSER_CLEARANCE = 3.5
BELT_CLEARANCE = 1.8        # between two passes of one belt, centre to centre
MINIMUM_LENGTH = 35.0       # a level's toys fit on the belt
HALF_WIDTH = 5.64           # a phone held upright frames this much either side of the claw with toys large
FRONT = 6.9                 # and this much in front of it
TIGHTEST_TURN = 0.7         # the belt's radius at its tightest, so the inner rail runs whole round every corner
SCREEN = (6.2, -7.6)        # a phone held upright shows this much either side of the claw, and this far forward
# Where each machine's drawing reaches from its end of the belt, facing along it: from behind to ahead, from
# its left to its right (the producer's arm is on its right), and up.
PRODUCER = (-0.9, 1.3, -1.3, 1.3, 2.1)
GRINDER = (0.4, 2.4, -1.05, 1.05, 1.0)
# The level camera looks down at 58 degrees (src/game/content/LevelCamera.hpp): a height shows this far back.
LEAN = 1.0 / math.tan(math.radians(58.0))
# The box dispenser's frame and the roller table on its right, from its middle; its near side keeps a grinder's
# lean in hand.
DISPENSER_REACH = (-2.6, 2.3, -2.3, 5.5, 0.0)
MACHINE_CLAW_CLEARANCE = 2.0  # the claw turns freely between the machines
MACHINE_RUN_OUT = 4.0       # how much of the belt runs under a machine at its end
MACHINE_BELT_CLEARANCE = 0.5  # elsewhere a machine may hide the belt's edge, never its middle


# name: (slow-down threshold as a path fraction, [(x, z), ...] from the producer to the grinder)
LAYOUTS = {
    "Conveyor1": (0.25, [(-2.32, -4.7), (-5.22, -1.14), (-5.39, 6.54), (-3.21, 8.67), (2.53, 6.68), (1.91, -3.08),
                         (4.64, -3.5), (4.95, 4.47), (4.95, 6.2)]),
    # the middle run bows away from the claw
    "Conveyor2": (0.22, [(-5.01, 8.27), (-0.76, 8.36), (3.83, 8.49), (5.57, 6.16), (3.99, 3.51), (-2.17, 4.17),
                         (-5.21, 1.4), (-5.21, -3.8), (-3.26, -6.67), (1.9, -6.08), (3.72, -1.34)]),
    # an S-bend in three runs
    "Conveyor3": (0.2, [(-4.6, -3.33), (0.52, -5.9), (3.62, -4.76), (5.47, 0.14), (3.51, 3.22), (-3.51, 2.1),
                        (-5.47, 4.88), (-4.93, 7.48), (-1.11, 8.46), (2.66, 7.39)]),
    # one wide U-turn around the claw
    "Conveyor4": (0.28, [(-3.48, -6.24), (-3.47, 0.49), (-5.6, 5.88), (-4.16, 8.71), (1.02, 8.29), (3.96, 8.3),
                         (5.61, 6.23), (3.96, 0.49), (3.99, -4.34)]),
    # a spiral that winds in toward the claw
    "Conveyor5": (0.3, [(0.47, -5.84), (3.33, -4.54), (5.27, -1.93), (5.33, 5.4), (2.86, 8.54), (-3.87, 5.77),
                        (-5.6, 0.25), (-3.51, -1.9), (0.26, -2.62), (2.55, -0.16), (2.71, 3.9)]),
    # down the left, along the front with a dip, up the right, then a U at the back
    "Conveyor6": (0.22, [(-4.49, 4.3), (-3.92, 0.02), (-5.57, -4.61), (-3.71, -6.72), (-0.04, -6.01), (3.6, -6.46),
                         (5.09, -5.08), (5.3, -1.29), (5.61, 2.77), (5.27, 7.35), (3.02, 7.83), (0.18, 5.01),
                         (-1.67, 5.26), (-3.3, 7.77)]),
    # a horseshoe that hooks back in toward the claw
    "Conveyor7": (0.24, [(-4.65, -6.07), (-4.98, -3.95), (-5.57, -0.98), (-4.86, 7.16), (0.34, 8.41), (4.88, 7.8),
                         (5.24, -0.8), (5.44, -4.66), (3.21, -5.97), (-0.42, -3.94), (-1.84, -2.86)]),
    # a wave across the front, a U-turn and a wave back across the rear
    "Conveyor8": (0.2, [(-4.15, -1.59), (-1.66, -5.93), (0.99, -6.37), (3.37, -5.71), (5.2, -4.19), (5.3, -0.29),
                        (5.25, 3.46), (2.8, 5.38), (-3.29, 2.04), (-5.6, 4.08), (-3.65, 8.22), (2.3, 7.98),
                        (3.46, 7.93)]),
    # a wide sweep and a back-and-forth up the left
    "Conveyor9": (0.26, [(2.98, -3.64), (0.64, -6.35), (-3.95, -6.75), (-5.5, -4.52), (-2.17, 0.31), (-2.28, 2.65),
                         (-3.51, 5.47), (-2.44, 8.26), (3.99, 7.94), (5.56, 5.67), (5.08, 0.62)]),
    # a double S that ends curling in on the left
    "Conveyor10": (0.23, [(-4.6, -6.07), (-5.1, -2.64), (-4.21, -1.08), (-2.11, -1.42), (0.56, -6.03), (4.51, -6.76),
                          (5.56, -4.33), (3.23, 0.69), (5.46, 5.21), (4.56, 8.38), (-1.12, 8.25), (-3.61, 7.1),
                          (-4.42, 2.79)]),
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


def footprint(at, towards, reach):
    """The corners of the floor a machine standing at `at` and facing `towards` covers, and its two axes."""
    behind, ahead, left, right, height = reach
    length = math.dist(at, towards)
    fx, fz = (towards[0] - at[0]) / length, (towards[1] - at[1]) / length
    corners = [(at[0] + fx * along + fz * across, at[1] + fz * along - fx * across)
               for along in (behind, ahead) for across in (left, right)]
    return corners, [(fx, fz), (fz, -fx)], height


def spans(corners, axis):
    values = [x * axis[0] + z * axis[1] for x, z in corners]
    return min(values), max(values)


def footprints_meet(a, b):
    """Two footprints overlap unless one of their axes separates them."""
    for axis in a[1] + b[1]:
        (low_a, high_a), (low_b, high_b) = spans(a[0], axis), spans(b[0], axis)
        if high_a < low_b or high_b < low_a:
            return False
    return True


def distance_to(machine, point=(0.0, 0.0)):
    """How far the point (the claw, unless given) stands from the machine's footprint."""
    corners, axes, _ = machine
    offsets = []
    for axis in axes:
        low, high = spans(corners, axis)
        along = point[0] * axis[0] + point[1] * axis[1]
        offsets.append(max(low - along, 0.0, along - high))
    return math.hypot(*offsets)


def check_machine(name, what, machine):
    """The machine stays where a phone held upright shows it, and clear of the claw."""
    for x, z in machine[0]:
        if abs(x) > SCREEN[0] or z < SCREEN[1]:
            raise SystemExit(f"{name}: the {what} reaches ({x:.1f}, {z:.1f}), off a phone's screen")
    if (gap := distance_to(machine)) < MACHINE_CLAW_CLEARANCE:
        raise SystemExit(f"{name}: the {what} stands {gap:.1f} from the claw, closer than {MACHINE_CLAW_CLEARANCE}")


def check_belt(name, points):
    samples = bezier_samples(points)
    along = [0.0]
    for a, b in zip(samples, samples[1:]):
        along.append(along[-1] + math.dist(a, b))
    if along[-1] < MINIMUM_LENGTH:
        raise SystemExit(f"{name}: the belt is {along[-1]:.1f} units long, shorter than {MINIMUM_LENGTH}")
    for (x, z) in samples:
        if (not CLAW_CLEARANCE <= math.hypot(x, z) <= REACH or abs(x) > HALF_WIDTH or z < -FRONT
                or math.dist((x, z), DISPENSER) < DISPENSER_CLEARANCE):
            raise SystemExit(f"{name}: the belt at ({x:.1f}, {z:.1f}) leaves the play area")
    for i in range(0, len(samples), 3):
        for j in range(i + 1, len(samples), 3):
            if along[j] - along[i] > 2.0 * BELT_CLEARANCE and math.dist(samples[i], samples[j]) < BELT_CLEARANCE:
                raise SystemExit(f"{name}: the belt runs into itself near {samples[i]}")
    for a, b, c in zip(samples, samples[2:], samples[4:]):
        if turn_radius(a, b, c) < TIGHTEST_TURN:
            raise SystemExit(f"{name}: the belt turns tighter than {TIGHTEST_TURN} at ({b[0]:.1f}, {b[1]:.1f})")
    check_machines(name, points, samples, along)


def distance_on_screen(machine, point):
    """How far the point on the floor shows from the machine, whose top leans back up the screen."""
    lean = machine[2] * LEAN
    return min(distance_to(machine, (point[0], point[1] - lean * k / 4)) for k in range(5))


def machines(points):
    producer = footprint(points[0], points[1], PRODUCER)
    # the grinder faces on along the belt's last run
    (x, z), (px, pz) = points[-1], points[-2]
    return producer, footprint(points[-1], (2 * x - px, 2 * z - pz), GRINDER)


def check_machines(name, points, samples, along):
    producer, grinder = machines(points)
    check_machine(name, "producer", producer)
    check_machine(name, "grinder", grinder)
    if footprints_meet(producer, grinder):
        raise SystemExit(f"{name}: the producer and the grinder stand on each other")
    dispenser = footprint(DISPENSER, (DISPENSER[0], DISPENSER[1] + 1.0), DISPENSER_REACH)
    for what, machine in (("producer", producer), ("grinder", grinder)):
        if footprints_meet(machine, dispenser):
            raise SystemExit(f"{name}: the {what} stands on the box dispenser")
    # the belt leaves each machine from under it, and passes it elsewhere only beside it
    for what, machine, near in (("producer", producer, lambda a: a < MACHINE_RUN_OUT),
                                ("grinder", grinder, lambda a: a > along[-1] - MACHINE_RUN_OUT)):
        for point, a in zip(samples, along):
            if not near(a) and distance_on_screen(machine, point) < MACHINE_BELT_CLEARANCE:
                raise SystemExit(f"{name}: the belt at ({point[0]:.1f}, {point[1]:.1f}) runs under the {what}")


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
