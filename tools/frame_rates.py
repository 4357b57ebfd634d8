#!/usr/bin/env python3
"""Plays the same game at several display frame rates and says where they differ.

Three checks, each against the 60 fps run:
  taps      screen-tap scripts (taps at random screen points, 0.5 s apart) on level 2 after an autoplayed
            level 1: matches, combos, money, toys left and the level's result, and every toy's path
            fraction at every whole second;
  autoplay  the bot's level times over seeds x levels (within 5 %);
  tutorial  a new player's first level: the tutorial's hand leads its move at 10 and 144 fps.

  python3 tools/frame_rates.py [--binary build/release/src/clawline] [--scripts 8] [--seconds 30]
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

RATES = [10, 20, 30, 60, 90, 120, 144]


def run(binary, args, data_dir):
    command = [binary, "--headless", "--data-dir", data_dir, "--max-seconds", "3000"] + args
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"exit {done.returncode}: {' '.join(command)}\n{done.stderr[-2000:]}")
    return done


def tap_script(seed, seconds, folder):
    rng = random.Random(seed)
    steps = []
    for half in range(1, 2 * seconds + 1):
        at = half / 2
        # The look comes first: a tap holds the next step back until its finger lifts, which a slow
        # display sees later than a fast one.
        if half % 2 == 0:
            steps.append({"at": at, "dump": os.path.join(folder, f"second-{half // 2}.json")})
        steps.append({"at": at, "tap": [round(rng.uniform(0.1, 0.9), 3), round(rng.uniform(0.15, 0.85), 3)]})
    return steps


def summary(state):
    level = state["level"] or {}
    toys = sum(len(chain["toys"]) for chain in state["chains"])
    return (level.get("matches"), level.get("combos"), state["money"], toys, level.get("completed"),
            level.get("won"))


def fractions(state):
    return [[toy["fraction"] for toy in chain["toys"]] for chain in state["chains"]]


def taps_at(binary, base, seed, seconds, fps, work):
    folder = os.path.join(work, f"taps-{seed}-{fps}")
    os.makedirs(folder)
    data = os.path.join(folder, "data")
    shutil.copytree(base, data)
    script = os.path.join(folder, "script.json")
    with open(script, "w") as out:
        json.dump(tap_script(seed, seconds, folder), out)
    run(binary, ["--scene", "Gameplay", "--script", script, "--fps", str(fps), "--seed", str(seed),
                 "--state-out", os.path.join(folder, "end.json")], data)
    seconds_seen = []
    for second in range(1, seconds + 1):
        with open(os.path.join(folder, f"second-{second}.json")) as dump:
            seconds_seen.append(json.load(dump))
    with open(os.path.join(folder, "end.json")) as end:
        return summary(json.load(end)), seconds_seen


def worst_fraction_gap(a, b):
    worst = 0.0
    for sa, sb in zip(a, b):
        fa, fb = fractions(sa), fractions(sb)
        if [len(c) for c in fa] != [len(c) for c in fb]:
            return float("inf")
        for ca, cb in zip(fa, fb):
            for x, y in zip(ca, cb):
                worst = max(worst, abs(x - y))
    return worst


def check_taps(binary, scripts, seconds, work):
    base = os.path.join(work, "after-level-1")
    run(binary, ["--autoplay", "--levels", "1", "--seed", "1"], base)
    print(f"screen-tap scripts: {scripts} x {seconds} s on level 2, taps 0.5 s apart")
    print("fps  | same end as 60 fps | worst path-fraction gap at whole seconds")
    failures = 0
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        jobs = {(seed, fps): pool.submit(taps_at, binary, base, seed, seconds, fps, work)
                for seed in range(scripts) for fps in RATES}
        results = {key: job.result() for key, job in jobs.items()}
    for fps in RATES:
        same = sum(results[(s, fps)][0] == results[(s, 60)][0] for s in range(scripts))
        gap = max(worst_fraction_gap(results[(s, fps)][1], results[(s, 60)][1]) for s in range(scripts))
        failures += (same != scripts) + (gap > 1e-4)
        print(f"{fps:4} | {same} of {scripts}            | {gap:.2g}")
    return failures


def level_times(binary, seed, fps, levels, work):
    done = run(binary, ["--autoplay", "--levels", str(levels), "--seed", str(seed), "--fps", str(fps)],
               tempfile.mkdtemp(dir=work))
    return [float(line.split(" in ")[1].split(" s")[0]) for line in done.stderr.splitlines()
            if "Result: " in line]


def check_autoplay(binary, seeds, levels, work):
    print(f"autoplayer: {seeds} seeds x {levels} levels, level times against 60 fps")
    failures = 0
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        jobs = {(seed, fps): pool.submit(level_times, binary, seed, fps, levels, work)
                for seed in range(1, seeds + 1) for fps in (20, 60, 144)}
        times = {key: job.result() for key, job in jobs.items()}
    for fps in (20, 144):
        worst = 0.0
        for seed in range(1, seeds + 1):
            for ours, base in zip(times[(seed, fps)], times[(seed, 60)]):
                worst = max(worst, abs(ours / base - 1))
        failures += worst > 0.05
        print(f"{fps:4} fps: worst level time {worst * 100:.2f} % from 60 fps's")
    return failures


def check_tutorial(binary, work):
    # The tutorial's own move; the hand leads it to its end only if it was shown.
    failures = 0
    for fps in (10, 144):
        folder = tempfile.mkdtemp(dir=work)
        script, state = os.path.join(folder, "script.json"), os.path.join(folder, "state.json")
        with open(script, "w") as out:
            json.dump([{"at": 1.0, "tapToy": {"chain": 0, "index": 0}},
                       {"at": 2.3, "tapToy": {"chain": 0, "index": 3}}], out)
        run(binary, ["--scene", "Gameplay", "--script", script, "--fps", str(fps), "--until", "time:5.2",
                     "--state-out", state], folder)
        with open(state) as dump:
            led = "Tutorial_GrabAndReleaseToys_Shown" in json.load(dump)["prefs"]
        failures += not led
        print(f"tutorial at {fps} fps: {'the hand led the move' if led else 'NO HAND'}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/release/src/clawline")
    parser.add_argument("--scripts", type=int, default=8)
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--seeds", type=int, default=3)
    parser.add_argument("--levels", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        failures = check_taps(args.binary, args.scripts, args.seconds, work)
        failures += check_autoplay(args.binary, args.seeds, args.levels, work)
        failures += check_tutorial(args.binary, work)
    print("all frame rates play the same game" if failures == 0 else f"{failures} checks differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
