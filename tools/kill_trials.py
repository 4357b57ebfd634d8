#!/usr/bin/env python3
"""Kills the headless autoplayer with SIGKILL at random moments and checks that no win is lost.

Each lane is one player's data folder: a trial starts the game on it, kills it after a random time, and then
reads what the store and the analytics outbox hold. A win the outbox reports must be in the saved record
(a lost win), and the won-level counter "currentLevel" must stay one above the record's passed count (a torn
counter). Lanes run side by side; later trials go on from the progress the earlier ones saved.

    python3 tools/kill_trials.py --trials 2000 --jobs 4
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def saved_state(folder):
    """(passed count, currentLevel, reported wins, unreadable outbox lines) of a data folder."""
    store = os.path.join(folder, "preferences.sqlite3")
    prefs = {}
    if os.path.exists(store):
        # Read-write, as the game opens it: a journal left by a kill is rolled back first.
        db = sqlite3.connect(store)
        try:
            if db.execute("PRAGMA quick_check").fetchone()[0] != "ok":
                raise RuntimeError("the store is damaged: " + store)
            # A kill during a player's very first start may come before the table exists: an empty store.
            if db.execute("SELECT 1 FROM sqlite_schema WHERE name = 'preferences'").fetchone():
                prefs = dict(db.execute("SELECT key, value FROM preferences"))
        finally:
            db.close()
    record = json.loads(prefs["PlayerData"]) if "PlayerData" in prefs else {}
    passed = record.get("cumulativePassedLevelCount", 0)
    current = prefs.get("currentLevel", 1)
    wins = unreadable = 0
    outbox = os.path.join(folder, "publisher-outbox.jsonl")
    if os.path.exists(outbox):
        with open(outbox, encoding="utf-8", errors="replace") as lines:
            for line in lines:
                try:
                    report = json.loads(line)
                except ValueError:
                    unreadable += 1
                    continue
                if report.get("event") == "gameFinished" and report.get("levelComplete") is True:
                    wins += 1
    return passed, current, wins, unreadable


class Figures:
    def __init__(self):
        self.lock = threading.Lock()
        self.trials = self.finished = self.lost = self.torn = self.unreported = self.unreadable = self.saved = 0
        self.problems = []

    def add(self, lane, trial, ran_out, state, before):
        passed, current, wins, unreadable = state
        with self.lock:
            self.trials += 1
            self.finished += ran_out
            self.saved += max(0, passed - before[0])
            self.unreadable = max(self.unreadable, unreadable)
            # Each figure counts the trials that made it worse, as a lane carries its past on.
            if wins - passed > max(0, before[2] - before[0]):
                self.lost += 1
                self.problems.append("lane %d trial %d: %d wins reported, %d saved" % (lane, trial, wins, passed))
            if current - passed != before[1] - before[0]:
                self.torn += 1
                self.problems.append(
                    "lane %d trial %d: currentLevel %d, passed count %d" % (lane, trial, current, passed))
            # Saved wins the outbox has not heard of: a kill between the commit and the report.
            self.unreported += max(0, (passed - wins) - (before[0] - before[2]))


def run_lane(lane, trials, args, figures, workdir):
    rng = random.Random(args.seed * 1000 + lane)
    folder = os.path.join(workdir, "lane%d" % lane)
    os.makedirs(folder, exist_ok=True)
    command = [args.binary, "--headless", "--autoplay", "--levels", "20", "--data-dir", folder,
               "--sdk-delay", str(args.sdk_delay), "--max-seconds", "20000"]
    before = (0, 1, 0, 0)
    for trial in range(trials):
        # A new player now and then, so that kills keep landing in the short early levels, where wins are many.
        if args.new_player_every and trial % args.new_player_every == 0:
            shutil.rmtree(folder)
            os.makedirs(folder)
            before = (0, 1, 0, 0)
        game = subprocess.Popen(command + ["--seed", str(rng.randrange(1 << 30))], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            game.wait(timeout=rng.uniform(0.0, args.longest))
            ran_out = 1
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
            ran_out = 0
        state = saved_state(folder)
        figures.add(lane, trial, ran_out, state, before)
        before = state


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--trials", type=int, default=2000)
    parser.add_argument("--jobs", type=int, default=4, help="lanes run side by side")
    parser.add_argument("--longest", type=float, default=4.0, help="seconds a run may live before its kill")
    parser.add_argument("--sdk-delay", type=float, default=0.0, help="the loading screen's wait, seconds")
    parser.add_argument("--new-player-every", type=int, default=25, help="trials per player; 0: one player a lane")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "src", "clawline"))
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("Build the game first: %s is missing (cmake --build --preset release)" % args.binary)

    figures = Figures()
    workdir = tempfile.mkdtemp(prefix="clawline-kills-")
    started = time.time()
    try:
        lanes = [threading.Thread(target=run_lane,
                                  args=(lane, args.trials // args.jobs + (lane < args.trials % args.jobs),
                                        args, figures, workdir))
                 for lane in range(args.jobs)]
        for lane in lanes:
            lane.start()
        for lane in lanes:
            lane.join()
        saved = figures.saved
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    print("kill trials:          %d (%d runs ended before their kill), %.0f s" %
          (figures.trials, figures.finished, time.time() - started))
    print("wins saved:           %d (by the killed runs)" % saved)
    print("lost wins:            %d" % figures.lost)
    print("torn counters:        %d" % figures.torn)
    print("saved, not reported:  %d (killed between the commit and the report)" % figures.unreported)
    print("unreadable outbox lines: %d" % figures.unreadable)
    for problem in figures.problems[:20]:
        print("  " + problem)
    return 1 if figures.lost or figures.torn else 0


if __name__ == "__main__":
    sys.exit(main())
