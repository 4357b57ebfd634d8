#!/usr/bin/env python3
"""Writes the conveyor layouts (assets/conveyors/ConveyorN.json) from short polylines.

Each layout is a list of points on the play plane (y = 0). The handles of every control point mirror each
other along the direction from the previous point to the next (a Catmull-Rom tangent), which is the smooth
shape the conveyor is drawn with. Every point stays within the claw's reach of 10 units from the origin.
Run it from the repository root: python3 tools/make_conveyors.py
"""
import json
import math
import pathlib

REACH = 10.0

# name: (slow-down threshold as a path fraction, [(x, z), ...] from the producer to the grinder)
LAYOUTS = {
    "Conveyor1": (0.25, [(-7, -6), (-8, 0), (-6, 6), (-2, 8), (2, 4), (3, -2), (7, -4), (8, 3), (6, 7)]),
    "Conveyor2": (0.22, [(-7, 6), (-3, 8), (3, 8), (7, 5), (6, 1), (-5, 1), (-8, -3), (-5, -7), (3, -7), (7, -5)]),
}


def handles(points, i):
    before = points[max(i - 1, 0)]
    after = points[min(i + 1, len(points) - 1)]
    tx, tz = (after[0] - before[0]) / 6.0, (after[1] - before[1]) / 6.0
    x, z = points[i]
    return [x - tx, 0.0, z - tz], [x + tx, 0.0, z + tz]


def layout_json(name, threshold, points):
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
