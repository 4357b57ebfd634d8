#!/usr/bin/env python3
"""Soaks the sanitised game: the autoplayer plays many seeds side by side through the campaign, and every
sanitizer report, crash, stall and failed exit is printed with the command that plays it again.

  python3 tools/soak.py [--binary build/dev/src/clawline] [--seeds 64] [--levels 56] [--jobs N]
                        [--from-level L] [--fps 60]

A stall is a run out of --max-seconds (exit 4) or a level that lasts longer than --stall-seconds of game
time. --from-level L starts each player at level L (0 is the first) with the levels before it won, written
into the player's store, so a late level is reached without playing up to it. Exit 0 when every run is clean.
"""
import argparse
import json
import os
import re
import shlex
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer")
RESULT = re.compile(r"Result: (\S+) (won|lost) in ([0-9.]+) s")
FEATURES = ["Rocket", "Octopus", "Piggy", "BeachBall", "Radio"]


def write_saved_state(folder, level):
    """A player who has won every level before `level` and seen what they brought."""
    os.makedirs(folder, exist_ok=True)
    record = {
        "levelProgresses": [{"levelName": {"value": f"Level{n:03d}"}} for n in range(level)],
        "levelPlayCounts": [],
        "inventory": {"_currencies": {"Money": 100 * level}, "_items": [], "_currentInstanceId": 0,
                      "currencies": {"Money": 100 * level}},
        "selectedLevelToPlay": {"value": f"Level{level:03d}"},
        "cumulativePassedLevelCount": level,
        "allLevelsCompleted": False,
    }
    prefs = {"IsFreshSave": 0, "Tutorial_GrabAndReleaseToys_Shown": 1, "Feature_HiddenToy_Shown": 1,
             "currentLevel": level + 1}
    prefs.update({f"Feature_{kind}Unlocked_Shown": 1 for kind in FEATURES})
    with sqlite3.connect(os.path.join(folder, "preferences.sqlite3")) as store:
        store.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)")
        store.executemany("INSERT INTO preferences VALUES (?, 'int', ?)", prefs.items())
        store.execute("INSERT INTO preferences VALUES ('PlayerData', 'string', ?)", (json.dumps(record),))


def play(args, seed, work):
    data = os.path.join(work, f"seed-{seed}")
    if args.from_level:
        write_saved_state(data, args.from_level)
    command = [args.binary, "--headless", "--autoplay", "--levels", str(args.levels), "--seed", str(seed),
               "--fps", str(args.fps), "--max-seconds", str(args.max_seconds), "--data-dir", data]
    started = time.monotonic()
    done = subprocess.run(command, capture_output=True, text=True, errors="replace")
    problems = []
    log = done.stderr
    if SANITIZER.search(log):
        first = next(line for line in log.splitlines() if SANITIZER.search(line))
        problems.append(f"sanitizer: {first.strip()[:160]}")
    if done.returncode < 0 or done.returncode >= 128:
        problems.append(f"crash: exit {done.returncode}")
    elif done.returncode == 4:
        problems.append("stall: out of --max-seconds")
    elif done.returncode != 0:
        problems.append(f"exit {done.returncode}")
    results = RESULT.findall(log)
    for level, _, seconds in results:
        if float(seconds) > args.stall_seconds:
            problems.append(f"stall: {level} lasted {float(seconds):.0f} s")
    reproduce = " ".join(shlex.quote(part) for part in command)
    if args.from_level:
        reproduce = f"(a saved state at level {args.from_level}: tools/soak.py --from-level) {reproduce}"
    return {"seed": seed, "levels": len(results), "wins": sum(r[1] == "won" for r in results),
            "seconds": time.monotonic() - started, "problems": problems, "command": reproduce,
            "tail": log.splitlines()[-30:] if problems else []}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/dev/src/clawline")
    parser.add_argument("--seeds", type=int, default=64)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--levels", type=int, default=56)
    parser.add_argument("--from-level", type=int, default=0)
    parser.add_argument("--fps", type=int, default=60)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--max-seconds", type=float, default=20000)
    parser.add_argument("--stall-seconds", type=float, default=600)
    parser.add_argument("--verbose", action="store_true", help="print the end of each failing run's log")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no game at {args.binary}: build it first (cmake --build --preset dev)")
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="clawline-soak-") as work:
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            runs = []
            for run in pool.map(lambda seed: play(args, seed, work), seeds):
                runs.append(run)
                mark = "ok" if not run["problems"] else "; ".join(run["problems"])
                print(f"seed {run['seed']}: {run['levels']} levels ({run['wins']} won) "
                      f"in {run['seconds']:.0f} s: {mark}", flush=True)
    bad = [run for run in runs if run["problems"]]
    kinds = {}
    for run in bad:
        for problem in run["problems"]:
            kind = problem.split(":")[0]
            kinds[kind] = kinds.get(kind, 0) + 1
    levels = sum(run["levels"] for run in runs)
    print(f"\n{len(runs)} seeds x {args.levels} levels (from level {args.from_level}, {args.fps} fps): "
          f"{levels} levels played in {time.monotonic() - started:.0f} s; "
          f"{kinds.get('sanitizer', 0)} sanitizer reports, {kinds.get('stall', 0)} stalls, "
          f"{kinds.get('crash', 0)} crashes, {len(bad)} runs with a problem")
    for run in bad:
        print(f"\nseed {run['seed']}: {'; '.join(run['problems'])}\n  {run['command']}")
        if args.verbose:
            print("\n".join("    " + line for line in run["tail"]))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
