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
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from reopen_check import SCENES, Game, advert_showing, check, watched

HERE = Path(__file__).resolve().parent.parent
ACTIONS = [0]  # actions played over the run
LAYER_KILLS = [0]  # rounds ended by the write layer's kill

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
        game.send(action)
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
        problems = check(args.binary, data, seen, clock, coins_may_drop=args.write_kills)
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
