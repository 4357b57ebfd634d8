#!/usr/bin/env python3
"""Says which of the campaign's curve rules a level table (the output of `clawline --level-table`) meets.

The rules: a level can be lost (win rate below 1) by about level 8; every hard level's win rate is below the
average of its two neighbours; no normal level wins less than half of its tries; no level's win rate is more
than 0.25 below the median of the five levels around it; the first stretch (levels 1-9) lasts at least 20 s;
no level spends its last quarter with fewer than six toys on the line. A win rate leaves out the tries given
up as stalled. The table must come from enough plays for its win rates to mean something: at ten plays one
loss more or less moves a rate by up to 0.1, as much as the spike rule's margin is wide.

Run it from the repository root: python3 tools/check_curve.py TABLE   (the table as text, or docs/level-table.md)
"""
import json
import pathlib
import statistics
import sys

CATALOGUE = pathlib.Path("assets/LevelConfiguration.json")
FIRST_LOSS_BY = 8
FIRST_STRETCH = range(1, 10)
# Every play wins every level once; with 100 plays a win rate of 0.8 is good to about 0.04 either way.
MIN_PLAYS = 100


def read_table(path):
    rows = {}
    for line in pathlib.Path(path).read_text().splitlines():
        fields = line.split()
        if len(fields) >= 9 and fields[0].startswith("Level") and fields[1].isdigit():
            # A try given up as stalled is a stuck line, a fault of the game, and says nothing of the level.
            tries, wins, stalled = int(fields[1]), int(fields[2]), int(fields[7])
            rows[fields[0]] = {"rate": wins / (tries - stalled), "plays": wins, "seconds": float(fields[3]),
                               "last": float(fields[8]) if len(fields) > 8 else None}
    return rows


def main():
    rows = read_table(sys.argv[1])
    types = {level["LevelName"]: level["LevelType"]
             for level in json.loads(CATALOGUE.read_text())["_levelSpecifications"]}
    names = sorted(rows)
    rates = [rows[n]["rate"] for n in names]
    results = []
    plays = min(rows[n]["plays"] for n in names)
    results.append((plays >= MIN_PLAYS, f"plays of every level: {plays} (at least {MIN_PLAYS})"))
    first_loss = next((i for i, r in enumerate(rates) if r < 1.0), None)
    results.append((first_loss is not None and first_loss <= FIRST_LOSS_BY,
                    f"first level that can be lost: {names[first_loss] if first_loss is not None else 'none'}"))
    for i, name in enumerate(names):
        if types.get(name) == "Hard" and 0 < i < len(names) - 1:
            around = (rates[i - 1] + rates[i + 1]) / 2
            results.append((rates[i] < around, f"hard {name}: {rates[i]:.2f} against neighbours {around:.2f}"))
    low = [f"{n} {rows[n]['rate']:.2f}" for n in names if types.get(n) != "Hard" and rows[n]["rate"] < 0.5]
    results.append((not low, "normal levels below 0.50: " + (", ".join(low) or "none")))
    spikes = []
    for i, name in enumerate(names):
        window = rates[max(0, i - 2):i + 3]
        if rates[i] < statistics.median(window) - 0.25:
            spikes.append(f"{name} {rates[i]:.2f} (median {statistics.median(window):.2f})")
    results.append((not spikes, "win-rate spikes: " + (", ".join(spikes) or "none")))
    short = [f"{names[i]} {rows[names[i]]['seconds']:.1f} s" for i in FIRST_STRETCH
             if i < len(names) and rows[names[i]]["seconds"] < 20.0]
    results.append((not short, "first stretch under 20 s: " + (", ".join(short) or "none")))
    thin = [f"{n} {rows[n]['last']:.1f}" for n in names if rows[n]["last"] is not None and rows[n]["last"] < 6.0]
    results.append((not thin, "last quarter under six toys: " + (", ".join(thin) or "none")))
    for ok, text in results:
        print(("holds  " if ok else "FAILS  ") + text)
    sys.exit(0 if all(ok for ok, _ in results) else 1)


if __name__ == "__main__":
    main()
