#!/usr/bin/env python3
"""Kills the headless game at random moments of random play and checks that nothing was lost.

One install (a data folder) lives through the whole run. Each round starts the game through the
normal start-up, plays at random on every screen (taps, drags, the back key, screen changes,
adverts, pauses, clock jumps), and is SIGKILLed from outside: at a random moment within a wait, or
(--write-kills) by the write layer at the k-th write to the database files. The next round first
reopens the install and checks it:
  - the store passes SQLite's integrity check;
  - every game resumes: the block, drop, dice and slide screens open on a well-formed saved game,
    ball sort on a level no lower than the last one seen;
  - every best score and ball sort's progress are no lower than the last value read before the
    kill, and so are the coin balance plus the coins owed for a kill within a wait (read at its start: nothing in a
    wait spends coins; a kill at a write may fall inside a purchase).

usage: scripts/kill_harness.py [--kills N] [--seed S] [--binary build/puzzle-games]
                               [--dir /tmp/pg-kill] [--write-kills]
Prints one summary line; exits 1 after the first failure, leaving the data folder for a look.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent
ACTIONS = [0]  # actions played over the run
LAYER_KILLS = [0]  # rounds ended by the write layer's kill

GAMES = {
    "Game1010": "KEY_1010_BEST",
    "GameDrop2048": "KEY_BEST_DROP_NUMBERS",
    "GameDiceMerge": "KEY_BEST_DICE_MERGE",
    "GameSlide": "KEY_BEST_SLIDE_SLIDING_PUZZLE",
    "GameBallSort": None,
}
# Values that only grow while nothing is spent: the balance, best scores, ball sort's progress.
WATCHED = ["KEY_GOODS_COIN", "KEY_COINS_OWED", "KEY_MAX_COMPLETE_LEVEL_"] + [
    k for k in GAMES.values() if k]
SCENES = list(GAMES) + ["GameIndex"]
# Tutorials done, so that random play reaches real games (most rounds set them).
GUIDES_DONE = ["KEY_GUIDE_DONE_DROP_NUMBERS", "KEY_GUIDE_DONE_SLIDESLIDING_PUZZLE",
               "KEY_GUIDE_DONE_DICEDICE_MERGE"]
HANDLERS = ["OnClickOptions", "OnClickDailyTask", "OnClickCoinItem", "OnClickHome", "OnClickTrash",
            "OnClickRestart", "OnClickUndo", "OnClickAddBottle", "OnClickSkip", "OnClickNextLevel",
            "OnClickShowNext", "OnTapPauseLayer", "OnClickQuest", "OnClickCollection"]
# The write layer (LD_PRELOAD) that kills the process at the k-th write to a database file.
WRITE_KILLER = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>
static long count, at = -1;
static void Count(void) {
  if (at < 0) { const char* s = getenv("PG_KILL_AT_WRITE"); at = s ? atol(s) : 0; }
  if (at > 0 && ++count == at) raise(SIGKILL);
}
ssize_t pwrite64(int fd, const void* b, size_t n, off_t o) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = dlsym(RTLD_NEXT, "pwrite64");
  Count();
  return real(fd, b, n, o);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t o) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = dlsym(RTLD_NEXT, "pwrite");
  Count();
  return real(fd, b, n, o);
}
"""


class Game:
    """The headless game on a pipe: commands in, one line out for each query."""

    def __init__(self, binary, data, seed, clock, env=None):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--data-dir", str(data), "--seed", str(seed), "--clock",
             str(clock)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True, bufsize=1, env=env)
        self.err = []
        threading.Thread(target=lambda: self.err.extend(self.proc.stderr), daemon=True).start()

    def send(self, line):
        """False when the game has gone (its store's own thread may be killed at any moment)."""
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            return False
        return True

    def ask(self, line):
        """A query's answer, or None when the game has gone."""
        if not self.send(line):
            return None
        out = self.proc.stdout.readline()
        return out.rstrip("\n") if out else None

    def close(self):
        for stream in (self.proc.stdin, self.proc.stdout):
            try:
                stream.close()
            except OSError:
                pass
        self.proc.wait()


def advert_showing(game):
    """True when a full-screen advert is up; None when the game has gone."""
    answer = game.ask("ads")
    if answer is None:
        return None
    return json.loads(answer)["showing"] not in (None, "banner")


def runnable(game, action):
    """Whether the action can run now (a press needs its button, finish and skip an advert);
    None when the game has gone."""
    if action.startswith("press"):
        shown = game.ask(f"button {action.split()[1]}")
        if shown is None:
            return None
        return shown != "null" and '"visible": true' in shown
    if action in ("ads finish", "ads skip"):
        return advert_showing(game)
    return True


def watched(game):
    values = {}
    for key in WATCHED:
        answer = game.ask(f"pref get {key}")
        if answer is None:
            return None
        values[key] = json.loads(answer)
    # What the player has: the balance and the coins owed that the next start pays.
    values["coins and coins owed"] = (values.pop("KEY_GOODS_COIN") or 0) + (
        values.pop("KEY_COINS_OWED") or 0)
    return values


def random_action(rnd):
    r = rnd.random()
    x, y = rnd.uniform(-540, 540), rnd.uniform(-960, 960)
    if r < 0.35:
        return f"tap Canvas {x:.0f} {y:.0f}"
    if r < 0.50:
        # From a tray slot (block puzzle, dice merge) onto the board.
        return (f"drag Canvas {rnd.choice([-330, 0, 330]) + rnd.uniform(-40, 40):.0f} "
                f"{rnd.uniform(-660, -520):.0f} {rnd.uniform(-450, 450):.0f} "
                f"{rnd.uniform(-350, 500):.0f} {rnd.uniform(0.1, 0.4):.2f}")
    if r < 0.60:
        return (f"drag Canvas {x:.0f} {y:.0f} {rnd.uniform(-540, 540):.0f} "
                f"{rnd.uniform(-960, 960):.0f} {rnd.uniform(0.05, 0.5):.2f}")
    if r < 0.72:
        return f"press {rnd.choice(HANDLERS)}"
    if r < 0.77:
        # A second back within a second quits from the hub: now and then.
        return "back" if rnd.random() < 0.1 else "back\nwait 1.1"
    if r < 0.85:
        return f"goto {rnd.choice(SCENES)} {rnd.choice(['restore', 'restore', 'new'])}"
    if r < 0.90:
        return rnd.choice(["ads finish", "ads skip", "ads fill on", "ads fill off"])
    if r < 0.94:
        return rnd.choice(["pause\nresume", "focus off\nfocus on"])
    if r < 0.96:
        return f"clock add {rnd.choice([60, 3600, 86400])}"
    return f"wait {rnd.uniform(0.1, 2):.2f}"


def play(game, rnd, actions, seen):
    """Plays random actions, reading the watched values after each; returns the last values read
    and whether the game is still there."""
    for _ in range(actions):
        action = random_action(rnd)
        can = runnable(game, action)
        if can is None:
            return seen, False
        if not can:
            continue
        if not game.send(action):
            return seen, False
        ACTIONS[0] += 1
        values = watched(game)
        if values is None:
            return seen, False
        seen = values
    return seen, True


def play_and_kill(args, rnd, data, round_no, clock, env):
    """One round of play ended by a kill; returns the values read before it."""
    game = Game(args.binary, data, args.seed * 100003 + round_no, clock, env)
    seen = None
    ours = [False]
    try:
        if rnd.random() < 0.7:
            for key in GUIDES_DONE:
                game.send(f"pref set {key} int 1")
        if game.ask("wait 1.5\necho up") is None:
            return None
        seen, alive = play(game, rnd, rnd.randint(1, 25), seen)
        if not alive:
            return seen
        if args.write_kills:
            # The layer kills at its k-th write; play on until it does.
            seen, alive = play(game, rnd, 200, seen)
            ours[0] = alive
            return seen
        seconds = rnd.uniform(0.1, 3.0)
        game.send(f"wait {seconds:.2f}")
        # Headless frames run far faster than real time: a kill within the first few tens of
        # milliseconds falls inside the wait, later ones after it.
        time.sleep(rnd.uniform(0, seconds * 0.02))
        ours[0] = True
        game.proc.send_signal(signal.SIGKILL)
        return seen
    finally:
        if not ours[0]:
            # The game has gone on its own (the layer's kill, a quit): reap it.
            try:
                game.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        if game.proc.poll() is None:
            game.proc.send_signal(signal.SIGKILL)
            game.proc.wait()
        elif game.proc.returncode == -signal.SIGKILL and not ours[0]:
            LAYER_KILLS[0] += 1
        game.close()
        if game.proc.returncode not in (0, -signal.SIGKILL):
            raise RuntimeError(f"the game ended with status {game.proc.returncode}: "
                               + "".join(game.err)[-600:])


def check(args, data, seen, clock):
    """Reopens the install; returns a list of problems."""
    problems = []
    game = Game(args.binary, data, 7, clock)
    try:
        if game.ask("wait 2\necho up") != "up":
            return ["the game did not start: " + "".join(game.err)[-400:]]
        now = watched(game)
        if now is None:
            return ["the game died reading the store"]
        if seen:
            # A kill at a write may fall inside a purchase: there only the values that never
            # shrink are compared.
            for key, before in seen.items():
                if args.write_kills and key == "coins and coins owed":
                    continue
                after = now.get(key)
                if before is not None and (after is None or after < before):
                    problems.append(f"{key} went back: {before} -> {after}")
        if now["coins and coins owed"] < 0:
            problems.append(f"negative coins: {now['coins and coins owed']}")
        for scene in GAMES:
            game.send(f"goto {scene} restore\nwait 1.5")
            if advert_showing(game):
                game.send("ads skip")
            state_line = game.ask("state")
            if state_line is None:
                return problems + [f"the game died opening {scene}: " + "".join(game.err)[-600:]]
            state = json.loads(state_line)
            if state.get("scene") != scene:
                problems.append(f"{scene} did not open (on {state.get('scene')})")
                continue
            if scene == "GameBallSort":
                level = state.get("level", 0)
                if level < 1 or (seen and seen["KEY_MAX_COMPLETE_LEVEL_"] is not None
                                 and level < seen["KEY_MAX_COMPLETE_LEVEL_"] + 1):
                    problems.append(f"ball sort opened on level {level}, seen {seen}")
            elif not isinstance(state.get("board"), list):
                problems.append(f"{scene} has no board: {state_line[:300]}")
        game.send("quit")
        game.proc.wait(timeout=30)
        if game.proc.returncode != 0:
            problems.append(f"the check run ended with status {game.proc.returncode}")
    finally:
        if game.proc.poll() is None:
            game.proc.send_signal(signal.SIGKILL)
        game.close()
    db = sqlite3.connect(str(data / "prefs.db"))
    try:
        result = db.execute("PRAGMA integrity_check").fetchone()[0]
        if result != "ok":
            problems.append(f"integrity check: {result}")
    finally:
        db.close()
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--binary", default=str(HERE / "build" / "puzzle-games"))
    parser.add_argument("--dir", default=None)
    parser.add_argument("--keep", action="store_true", help="keep the data folder")
    parser.add_argument("--write-kills", action="store_true",
                        help="kill at the k-th write to the database (k random per round)")
    args = parser.parse_args()
    os.environ.setdefault("SDL_VIDEODRIVER", "dummy")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    root = Path(args.dir or tempfile.mkdtemp(prefix="pg-kill-"))
    shutil.rmtree(root, ignore_errors=True)
    root.mkdir(parents=True)
    data = root / "data"
    env = None
    if args.write_kills:
        src, lib = root / "write_killer.c", root / "write_killer.so"
        src.write_text(WRITE_KILLER)
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", str(lib), str(src), "-ldl"],
                       check=True)
    rnd = random.Random(args.seed)
    clock = 63_900_000_000
    seen = None
    started = time.time()
    for round_no in range(args.kills):
        if args.write_kills:
            env = dict(os.environ, LD_PRELOAD=str(root / "write_killer.so"),
                       PG_KILL_AT_WRITE=str(rnd.randint(1, 60)))
        clock += rnd.choice([30, 600, 3600, 86400])
        seen = play_and_kill(args, rnd, data, round_no, clock, env)
        problems = check(args, data, seen, clock)
        if (round_no + 1) % 100 == 0:
            print(f"{round_no + 1} kills, nothing lost so far", flush=True)
        if problems:
            print(f"round {round_no}: FAILED after {round_no} kills (data in {data})")
            for p in problems:
                print("  " + p)
            return 1
    kind = f" ({LAYER_KILLS[0]} at a database write)" if args.write_kills else ""
    print(f"{args.kills} kills{kind}, nothing lost, {ACTIONS[0]} actions, {time.time() - started:.0f} s")
    if not args.keep:
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
