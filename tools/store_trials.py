#!/usr/bin/env python3
"""Plays the headless game on stores under hostile machines and prints what each trial left.

The trials: two games on one data folder, a full disk before the start and during play (a 2 MB tmpfs,
so run as root), a read-only disk and a read-only folder (the folder as user nobody), one bad field in the
saved record, and a record of 600,000 progress entries. Each prints the game's exit code, its warning and
error lines, and what the store holds afterwards.

    sudo python3 tools/store_trials.py --game build/release/src/clawline
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def telling(line):
    """A warning, an error, or the line that says how a saved record was mended or saved again."""
    return any(word in line for word in ("[warning]", "[error]", "saved player record", " now"))


def play(game, data, *extra, user=None):
    command = [game, "--headless", "--data-dir", data, *extra]
    if user:
        command = ["setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups", *command]
    started = time.monotonic()
    run = subprocess.run(command, capture_output=True, text=True, cwd=ROOT)
    said = [line for line in run.stderr.splitlines() if telling(line)]
    return run.returncode, said, time.monotonic() - started


def store(data):
    path = os.path.join(data, "preferences.sqlite3")
    if not os.path.exists(path):
        return {}
    # immutable: a store on a read-only disk has no room for the log's shared memory
    db = sqlite3.connect("file:" + path + "?immutable=1", uri=True)
    try:
        return dict(db.execute("SELECT key, value FROM preferences"))
    except sqlite3.Error:
        return {}
    finally:
        db.close()


def passed(data):
    prefs = store(data)
    record = json.loads(prefs.get("PlayerData", "{}"))
    return record.get("cumulativePassedLevelCount", 0), prefs.get("currentLevel")


def wins(data):
    outbox = os.path.join(data, "publisher-outbox.jsonl")
    if not os.path.exists(outbox):
        return 0
    with open(outbox) as lines:
        return sum(1 for line in lines if '"levelComplete":true' in line)


def report(name, code, said, extra=""):
    print(f"{name}: exit {code}; {len(said)} warning/error lines; {extra}")
    for line in said:
        print("    " + line.split("] ", 2)[-1].replace("<color=red>", "").replace("</color>", "")[:200])


def two_games(game, base):
    data = os.path.join(base, "two")
    play(game, data, "--autoplay", "--levels", "3", "--seed", "1")
    first = subprocess.Popen([game, "--headless", "--autoplay", "--levels", "12", "--seed", "2", "--data-dir",
                              data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    code, said, _ = play(game, data, "--autoplay", "--levels", "8", "--seed", "3")
    first_code = first.wait()
    report("two games", code, said,
           f"first game exit {first_code}; store passed/currentLevel {passed(data)}; outbox wins {wins(data)}")


def tmpfs(base, name):
    mount = os.path.join(base, name)
    os.makedirs(mount)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", mount], check=True)
    return mount


def fill(mount, name="fill"):
    subprocess.run(["dd", "if=/dev/zero", "of=" + os.path.join(mount, name), "bs=4k"], stderr=subprocess.DEVNULL)


def full_disk(game, base):
    mount = tmpfs(base, "full")
    try:
        fill(mount)
        data = os.path.join(mount, "data")
        state = os.path.join(base, "full-state.json")
        code, said, _ = play(game, data, "--autoplay", "--levels", "1", "--seed", "1", "--state-out", state)
        report("full before the start", code, said, f"state written: {os.path.exists(state)}")
        os.remove(os.path.join(mount, "fill"))
        shutil.rmtree(data)
        # Full while it plays, space again 4 s later (12 level ends take longer than that).
        command = [game, "--headless", "--autoplay", "--levels", "12", "--seed", "1", "--data-dir", data]
        running = subprocess.Popen(command, stderr=subprocess.PIPE, text=True, cwd=ROOT)
        time.sleep(1.0)
        # Whatever the game frees (its log copied back into the store) is taken again at once.
        for n in range(20):
            fill(mount, "fill-" + str(n))
            time.sleep(0.2)
        for n in range(20):
            os.remove(os.path.join(mount, "fill-" + str(n)))
        _, err = running.communicate()
        said = [line for line in err.splitlines() if telling(line)]
        report("full during play (1 s in), space again 4 s later", running.returncode, said,
               f"store passed/currentLevel {passed(data)}; outbox wins {wins(data)}")
    finally:
        subprocess.run(["umount", mount])


def read_only(game, base):
    mount = tmpfs(base, "ro")
    try:
        data = os.path.join(mount, "data")
        play(game, data, "--autoplay", "--levels", "1", "--seed", "1")
        subprocess.run(["mount", "-o", "remount,ro", mount], check=True)
        code, said, _ = play(game, data, "--autoplay", "--levels", "1", "--seed", "2")
        report("read-only disk", code, said, f"store passed/currentLevel {passed(data)}")
    finally:
        subprocess.run(["umount", mount])
    data = os.path.join(base, "ro-folder")
    play(game, data, "--autoplay", "--levels", "1", "--seed", "1")
    os.chmod(base, 0o755)
    os.chmod(data, 0o555)
    for name in os.listdir(data):
        os.chmod(os.path.join(data, name), 0o444)
    code, said, _ = play(game, data, "--autoplay", "--levels", "1", "--seed", "2", user="65534")
    report("read-only folder (as nobody)", code, said, f"store passed/currentLevel {passed(data)}")


def saved_record(game, base, name, record):
    data = os.path.join(base, name.replace(" ", "-"))
    play(game, data, "--frames", "1")
    db = sqlite3.connect(os.path.join(data, "preferences.sqlite3"))
    db.execute("UPDATE preferences SET value = ? WHERE key = 'PlayerData'", (json.dumps(record),))
    db.execute("INSERT OR REPLACE INTO preferences VALUES ('currentLevel', 'int', 3)")
    db.commit()
    db.close()
    state = os.path.join(base, "state.json")
    code, said, seconds = play(game, data, "--autoplay", "--levels", "1", "--seed", "1", "--state-out", state)
    with open(state) as text:
        player = json.load(text)["player"]
    report(name, code, said,
           f"{seconds:.2f} s of wall time for one level; passed {player.get('cumulativePassedLevelCount')}, "
           f"money {player['inventory']['_currencies'].get('Money')}, "
           f"{len(player['levelProgresses'])} progress entries")


def records(game, base):
    def record(**changes):
        won = [{"levelName": {"value": "Level00" + str(n)}} for n in range(3)]
        base_record = {"levelProgresses": won, "levelPlayCounts": [],
                       "inventory": {"_currencies": {"Money": 120}, "_items": [], "_currentInstanceId": 0},
                       "selectedLevelToPlay": {"value": "Level003"}, "cumulativePassedLevelCount": 3,
                       "allLevelsCompleted": False}
        base_record.update(changes)
        return base_record
    saved_record(game, base, "a sound record", record())
    saved_record(game, base, "allLevelsCompleted yes", record(allLevelsCompleted="yes"))
    saved_record(game, base, "money 2^31", record(inventory={"_currencies": {"Money": 2**31}}))
    many = [{"levelName": {"value": "Level00" + str(n % 3)}} for n in range(600000)]
    saved_record(game, base, "600,000 progress entries", record(levelProgresses=many))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "src", "clawline"))
    parser.add_argument("--only", choices=["two", "full", "read-only", "records"], help="one trial")
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    base = tempfile.mkdtemp(prefix="clawline-store-trials-")
    try:
        trials = {"two": two_games, "full": full_disk, "read-only": read_only, "records": records}
        for name, trial in trials.items():
            if args.only in (None, name):
                trial(game, base)
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    main()
