#!/usr/bin/env python3
"""Writes the campaign (assets/LevelConfiguration.json) from the difficulty table below.

Every level outside HAND_TUNED is made from the row of its stretch: how many toys, how many kinds and which,
the chain's normal speed (rising evenly across the stretch), the conveyors taken in turn, how many hidden-toy
spots and the environment. BONUS and HARD name the levels of those types; a hard level runs faster with more
toys, cut into the runs HARD gives it. Each level's dice are seeded by SEED and its own name, so changing one
stretch changes only its levels and the same table always writes the same file; REROLL gives a level that
played far off its stretch in the level table (docs/level-table.md) other dice.

The hand-tuned levels (the tutorial level and every level that introduces something) are copied verbatim from
the current file; tune them there by hand. `--draft LevelNNN` writes a first version of a hand-tuned level from
its row instead (for a level that is new to the table); from then on it is kept as it stands.

Run it from the repository root: python3 tools/make_levels.py [--draft LevelNNN ...] [--check]
"""
import argparse
import json
import math
import pathlib
import random
import sys

SEED = 2612
OUT = pathlib.Path("assets/LevelConfiguration.json")
CONVEYOR_FOLDER = pathlib.Path("assets/conveyors")
LEVEL_COUNT = 51

# The toy kinds in the order the campaign brings them in, with the feature that presents each new one; the
# two starting kinds need no presenting.
KINDS = ["Duck", "Dinosaur", "Rocket", "Octopus", "Piggy", "BeachBall", "Radio", "Strawberry"]
KIND_FEATURES = {"Rocket": "RocketUnlocked", "Octopus": "OctopusUnlocked", "Piggy": "PiggyUnlocked",
                 "BeachBall": "BeachBallUnlocked", "Radio": "RadioUnlocked", "Strawberry": "StrawberryUnlocked"}
CONVEYORS = [f"Conveyor{n}" for n in range(1, 11)]
ENVIRONMENTS = [f"EnvironmentId{n}" for n in range(1, 5)]

# Levels written by hand and kept as they are in the file: what each one is for.
HAND_TUNED = {
    "Level000": "the tutorial: its toy order is fixed for the grab-and-release move",
    "Level003": "RocketUnlocked",
    "Level007": "OctopusUnlocked",
    "Level010": "HiddenToy",
    "Level014": "PiggyUnlocked",
    "Level020": "BeachBallUnlocked",
    "Level027": "RadioUnlocked",
    "Level035": "StrawberryUnlocked",
}

# Levels whose first dice played far off their stretch in the level table, each with the roll it now uses. The
# same toys, speed and conveyor win anywhere from one try in ten to every try depending on the dice alone, so
# a level's rolls were played side by side (a catalogue of just those rolls, given to the level table through
# --assets) and the roll kept whose win rate sits where the level's place on the curve wants it.
REROLL = {"Level008": 2, "Level009": 3, "Level018": 1, "Level019": 1, "Level022": 1, "Level023": 1, "Level025": 3, "Level031": 2, "Level032": 2,
          "Level033": 7, "Level034": 5, "Level036": 1, "Level038": 2, "Level039": 2, "Level040": 2, "Level041": 17, "Level044": 1,
          "Level045": 7, "Level046": 5, "Level048": 1, "Level049": 2}

BONUS = [5, 13, 21, 29, 37, 45]
# Hard levels, each with how its toys are cut into runs (RUNS): shorter runs than its stretch's, but for the
# last one, whose six kinds behind hidden toys are hard enough with runs as long as its stretch's.
HARD = {9: "scattered", 18: "scattered", 25: "scattered", 33: "scattered", 41: "scattered", 48: "loose"}
HARD_SPEED = 1.12   # a hard level's chain runs this much faster than its stretch
HARD_TOYS = 1.15    # and carries this many more toys

# How a level's runs of equal toys are cut: weights of runs of one, two and three toys.
RUNS = {"gentle": (2, 5, 3), "mixed": (4, 4, 2), "loose": (4, 4, 1), "scattered": (5, 3, 1)}

# The difficulty table, one row per stretch of levels. Toys: how many, in lengths of the level's conveyor
# (1.0 fills the belt from producer to grinder), at the first and the last level of the stretch; what does
# not fit waits in the producer and rolls out as the line is cleared, so a level with more toys than its belt
# keeps its line fed until late instead of playing its last quarter on a handful of toys. Kinds: how
# many kinds a level has, taken from the pool (oldest first); a level always has the newest kind of its pool.
# Speed: the chain's normal speed at the first and the last level. Conveyors are taken in turn. Hidden: how
# many hidden-toy spots, spread along the chain. Runs: how the toys are cut into runs (RUNS). The last
# level's speed is also the speed of every level replayed after the campaign.
#        levels   toys         kinds pool                                       speed        conveyors  hidden runs        env
TABLE = [
    ("1-2",   "1.90-2.00", 2, "Duck Dinosaur",                                  "1.00-1.05", "1 2",      0, "gentle",    1),
    ("3-6",   "1.60-1.80", 3, "Duck Dinosaur Rocket",                           "1.25-1.40", "1 2 4",    0, "gentle",    2),
    ("7-9",   "1.50-1.60", 4, "Duck Dinosaur Rocket Octopus",                   "1.75-1.85", "3 4",      0, "loose",     3),
    ("10-13", "1.40-1.50", 4, "Duck Dinosaur Rocket Octopus",                   "1.70-1.75", "3 5 2",    1, "mixed",     4),
    ("14-19", "1.25-1.30", 4, "Duck Dinosaur Rocket Octopus Piggy",             "1.65-1.70", "5 6 7 1",  1, "loose",     1),
    ("20-26", "1.15-1.25", 5, "Duck Dinosaur Rocket Octopus Piggy BeachBall",   "1.65-1.70", "7 8 9 3",  2, "loose",     2),
    ("27-34", "1.00-1.05", 5, "Dinosaur Rocket Octopus Piggy BeachBall Radio",  "1.55-1.60", "9 10 6 2", 3, "loose",     3),
    ("35-42", "1.00-1.10", 5, "Duck Rocket Octopus Piggy BeachBall Radio Strawberry", "1.65-1.70", "8 10 5 4", 3,
     "loose", 4),
    ("43-50", "1.05-1.15", 6, "Duck Dinosaur Rocket Octopus Piggy BeachBall Radio Strawberry", "1.72-1.80",
     "1 2 3 4 5 6 7 8 9 10", 3, "loose", 1),
]


def belt_length(conveyor):
    """The conveyor's length in toys (a toy is one unit long), measured along its drawn curve."""
    points = json.loads((CONVEYOR_FOLDER / f"{conveyor}.json").read_text())["PathPoints"]
    length = 0.0
    for a, b in zip(points, points[1:]):
        controls = [a["Position"], a["Tangent2"], b["Tangent1"], b["Position"]]
        previous = controls[0]
        for k in range(1, 101):
            s = k / 100
            u = 1.0 - s
            point = [u ** 3 * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s ** 3 * p3
                     for p0, p1, p2, p3 in zip(*controls)]
            length += math.dist(previous, point)
            previous = point
    return length


def span(text, kind=int):
    first, _, last = text.partition("-")
    return kind(first), kind(last or first)


def stretch_of(order):
    for row in TABLE:
        first, last = span(row[0])
        if first <= order <= last:
            return row, first, last
    raise SystemExit(f"Level{order:03d}: no stretch of the table covers it")


def level_name(order):
    return f"Level{order:03d}"


def pick_runs(rng, kinds, count, weights, featured=None):
    """Cuts `count` toys into runs of one to three, no two neighbouring runs of one kind. A featured kind (the
    one a level introduces) takes about half the runs among the first dozen toys, so the player meets it at once."""
    toys = []
    previous = None
    while len(toys) < count:
        choices = [k for k in kinds if k != previous]
        if featured and len(toys) < 12:
            kind = featured if previous != featured and rng.random() < 0.5 else rng.choice(choices)
        else:
            kind = rng.choice(choices)
        length = rng.choices((1, 2, 3), weights)[0]
        length = min(length, count - len(toys))
        toys.extend([kind] * length)
        previous = kind
    return toys


def every_kind_can_match(toys, kinds):
    return all(toys.count(kind) >= 3 for kind in kinds)


def hidden_spots(rng, count):
    """Where hidden toys start, as percentages along the chain, ascending."""
    spots = []
    for i in range(count):
        centre = 100.0 * (i + 1) / (count + 1)
        spots.append(int(round(centre + rng.uniform(-6.0, 6.0))))
    return sorted(spots)


def make_level(order, feature="None"):
    row, first, last = stretch_of(order)
    _, toys_span, kind_count, pool_text, speed_span, conveyor_text, hidden, runs, environment = row
    name = level_name(order)
    rng = random.Random(f"{SEED}:{name}" + (f":{REROLL[name]}" if name in REROLL else ""))
    along = 0.0 if last == first else (order - first) / (last - first)
    low_toys, high_toys = span(toys_span, float)
    low_speed, high_speed = span(speed_span, float)
    level_type = "Bonus" if order in BONUS else "Hard" if order in HARD else "Default"

    pool = pool_text.split()
    newest = pool[-1]
    kinds = [newest] + rng.sample(pool[:-1], kind_count - 1)
    kinds.sort(key=KINDS.index)
    conveyors = conveyor_text.split()
    conveyor = f"Conveyor{conveyors[(order - first) % len(conveyors)]}"
    count = int(round((low_toys + (high_toys - low_toys) * along) * belt_length(conveyor)))
    speed = low_speed + (high_speed - low_speed) * along
    weights = RUNS[runs]
    if level_type == "Hard":
        count = int(round(count * HARD_TOYS))
        speed *= HARD_SPEED
        weights = RUNS[HARD[order]]
    elif level_type == "Bonus":
        weights = RUNS["gentle"]
    introduced = next((k for k, f in KIND_FEATURES.items() if f == feature), None)
    while True:
        toys = pick_runs(rng, kinds, count, weights, introduced)
        if every_kind_can_match(toys, kinds):
            break
    spots = 1 if feature == "HiddenToy" else hidden
    return {
        "LevelOrder": order,
        "LevelName": name,
        "LevelType": level_type,
        "TutorialToShow": "None",
        "FeatureToShow": feature,
        "BallsToSpawn": toys,
        "ConveyorIndexToUse": conveyor,
        "BaseChainFlowSpeed": round(speed, 2),
        "HiddenToyIntervalAsPercentage": hidden_spots(rng, spots),
        "EnvironmentId": f"EnvironmentId{environment}",
    }


def dump(value, indent=0):
    """JSON in the catalogue's own layout: objects one field a line, lists of plain values on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        fields = (f"{pad}  {json.dumps(k)}: {dump(v, indent + 1)}" for k, v in value.items())
        return "{\n" + ",\n".join(fields) + f"\n{pad}}}"
    if isinstance(value, list) and any(isinstance(v, (dict, list)) for v in value):
        return "[\n" + ",\n".join(f"{pad}  {dump(v, indent + 1)}" for v in value) + f"\n{pad}]"
    if isinstance(value, list):
        return "[" + ", ".join(json.dumps(v) for v in value) + "]"
    return json.dumps(value)


def check(levels):
    """The campaign's own rules, beyond what the game checks when it loads the file."""
    problems = []
    if [level["LevelOrder"] for level in levels] != list(range(len(levels))):
        problems.append("the orders do not run 0, 1, 2, ... in the file")
    named = {}
    for level in levels:
        feature = level["FeatureToShow"]
        if feature != "None":
            if feature in named:
                problems.append(f"{level['LevelName']}: FeatureToShow {feature} is named by {named[feature]} too")
            named[feature] = level["LevelName"]
    seen = set(levels[0]["BallsToSpawn"])
    for level in levels[1:]:
        for kind in sorted(set(level["BallsToSpawn"]) - seen, key=KINDS.index):
            if level["FeatureToShow"] != KIND_FEATURES.get(kind):
                problems.append(f"{level['LevelName']}: first level with {kind} but FeatureToShow is "
                                f"{level['FeatureToShow']}")
        seen |= set(level["BallsToSpawn"])
    first_hidden = next((level for level in levels if level["HiddenToyIntervalAsPercentage"]), None)
    if first_hidden and first_hidden["FeatureToShow"] != "HiddenToy":
        problems.append(f"{first_hidden['LevelName']}: first level with hidden toys but FeatureToShow is "
                        f"{first_hidden['FeatureToShow']}")
    for feature in list(KIND_FEATURES.values()) + ["HiddenToy"]:
        if feature not in named:
            problems.append(f"no level names {feature}")
        elif HAND_TUNED.get(named[feature]) != feature:
            problems.append(f"{named[feature]}: names {feature} but is not marked hand-tuned for it")
    for field, expected in (("ConveyorIndexToUse", CONVEYORS), ("EnvironmentId", ENVIRONMENTS)):
        unused = sorted(set(expected) - {level[field] for level in levels})
        if unused:
            problems.append(f"{field}: never used: {', '.join(unused)}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--draft", action="append", default=[], metavar="LEVEL",
                        help="write this hand-tuned level from its row instead of keeping it")
    parser.add_argument("--check", action="store_true", help="only say whether the file is what the table writes")
    args = parser.parse_args()
    if "Level000" in args.draft:
        raise SystemExit("Level000 is the tutorial level: its toy order is fixed for the tutorial move")

    current_text = OUT.read_text() if OUT.exists() else ""
    current = json.loads(current_text) if current_text else {}
    kept = {level["LevelName"]: level for level in current.get("_levelSpecifications", [])}
    levels = []
    for order in range(LEVEL_COUNT):
        name = level_name(order)
        if name in HAND_TUNED and name not in args.draft:
            if name not in kept:
                raise SystemExit(f"{name} is hand-tuned but not in {OUT}: write it there, or --draft {name}")
            levels.append(kept[name])
        else:
            feature = HAND_TUNED.get(name, "None")
            levels.append(make_level(order, feature if feature in KIND_FEATURES.values() or
                                     feature == "HiddenToy" else "None"))
    problems = check(levels)
    if problems:
        raise SystemExit("the campaign breaks its rules:\n  " + "\n  ".join(problems))

    catalogue = {k: v for k, v in current.items() if k != "_levelSpecifications"}
    catalogue["_levelSpecifications"] = levels
    text = dump(catalogue) + "\n"
    if args.check:
        if text != current_text:
            sys.exit(f"{OUT} is not what tools/make_levels.py writes: run it and review the diff")
        print(f"{OUT} matches the table")
        return
    OUT.write_text(text)
    last = levels[-1]
    print(f"wrote {OUT}: {len(levels)} levels, replay speed after the campaign {last['BaseChainFlowSpeed']}")


if __name__ == "__main__":
    main()
