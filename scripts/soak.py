#!/usr/bin/env python3
"""Soak: the game's monkey (`puzzle-games --monkey SEED`) played round after round on one install,
under AddressSanitizer and UndefinedBehaviorSanitizer, killed and restarted.

Each round is one process: the monkey plays a random stretch of virtual time on every screen,
checking after every frame that no nodes leak, the coins never go negative, a game's score never
goes back within a game, the stored games read back and no dialog is open twice; it then quits
(the sanitizers check for leaks at the exit) or, in some rounds, SIGKILLs itself at a random frame
after printing the stored values that must survive. After a kill the install is reopened and
checked as the kill harness checks it (headless_play.py): the store's integrity, every game
resuming, nothing gone back.

Everything follows from --seed: round i runs the monkey with seed SEED * 100003 + i on the data the
rounds before it left, so a failure is replayed by the same command.

usage: scripts/soak.py [--seconds WALL] [--seed S] [--game SCENE|all] [--binary PATH]
                       [--dir DIR] [--keep-going]
Prints a progress line every 50 rounds and a summary; exits 1 when any round failed.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from headless_play import SCENES, WATCHED, check, combined

HERE = Path(__file__).resolve().parent.parent
GAME_SCENES = [s for s in SCENES if s != "GameIndex"]
# The tutorials' done marks: most rounds play real games, some go back to the tutorials.
GUIDE_KEYS = ["KEY_GUIDE_DONE_DROP_NUMBERS", "KEY_GUIDE_DONE_SLIDESLIDING_PUZZLE",
              "KEY_GUIDE_DONE_DICEDICE_MERGE"]
# The block puzzle's tutorial ends with its first quest shape collected (its id in this list).
BLOCK_SHAPES_KEY, BLOCK_GUIDE_SHAPE = "KEY_1010_UNLOCK_SHAPES", "1100"
SANITIZER_ENV = {
    "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1:strict_string_checks=1",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
    "SDL_VIDEODRIVER": "dummy",
    "SDL_AUDIODRIVER": "dummy",
}


class Totals:
    def __init__(self):
        self.rounds = self.kills = self.frames = self.actions = 0
        self.failures = []
        self.prelude = {}

    def line(self, started):
        return (f"{self.rounds} rounds ({self.kills} killed and restarted), {self.frames} frames "
                f"({self.frames / 216000:.2f} h of play), {self.actions} actions, "
                f"{len(self.failures)} failures, {time.time() - started:.0f} s")


def prelude(rnd, root, state):
    """The set-up script of a round: the tutorials' marks set, or now and then cleared (with the
    block puzzle's collected shapes, which it sets again only after a clear)."""
    path = root / "prelude.txt"
    if rnd.random() < 0.15:
        path.write_text("".join(f"pref del {k}\n" for k in GUIDE_KEYS + [BLOCK_SHAPES_KEY]))
        state["guides cleared"] = True
    else:
        lines = [f"pref set {k} int 1\n" for k in GUIDE_KEYS]
        if state.get("guides cleared", True):
            lines.append(f"pref set {BLOCK_SHAPES_KEY} string {BLOCK_GUIDE_SHAPE}\n")
        state["guides cleared"] = False
        path.write_text("".join(lines))
    return path


def run_round(args, rnd, root, data, round_no, clock, totals):
    """One monkey process and, after its kill, the reopening check; returns a failure or None."""
    seed = args.seed * 100003 + round_no
    scene = GAME_SCENES[round_no % len(GAME_SCENES)] if args.game == "all" else args.game
    kill = rnd.random() < args.kill_share
    command = [args.binary, "--monkey", str(seed), "--monkey-seconds",
               f"{rnd.uniform(20, args.round_seconds):.1f}", "--monkey-game", scene,
               "--data-dir", str(data), "--clock", str(clock),
               "--script", str(prelude(rnd, root, totals.prelude))]
    if kill:
        command += ["--monkey-kill", "--monkey-watch", ",".join(WATCHED)]
    # The install as the round found it, kept with a failure so the round replays alone.
    shutil.rmtree(root / "before", ignore_errors=True)
    if data.exists():
        shutil.copytree(data, root / "before")
    proc = subprocess.run(command, capture_output=True, text=True)
    totals.rounds += 1
    seen = None
    for line in proc.stdout.splitlines():
        if line.startswith("monkey: kill at frame "):
            # "monkey: kill at frame F after A actions {watched values}"
            words = line.split(" ", 8)
            totals.frames += int(words[4])
            totals.actions += int(words[6])
            seen = combined(json.loads(words[8]))
        elif line.startswith("monkey: seed "):
            parts = line.split(", ")
            totals.frames += int(parts[1].split()[0])
            totals.actions += int(parts[2].split()[0])
    where = f"round {round_no} (seed {seed}): {' '.join(command)}"
    if proc.returncode == -signal.SIGKILL and seen is not None:
        totals.kills += 1
        problems = check(args.binary, data, seen, clock)
        if problems:
            return f"{where}\n  after the kill: " + "\n  ".join(problems)
        return None
    if proc.returncode != 0:
        (root / "stderr.txt").write_text(proc.stderr)
        return f"{where}\n  status {proc.returncode}:\n{proc.stderr[-3000:]}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=75, help="wall time of the run")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--game", default="all", help="the scene most rounds play, or all")
    parser.add_argument("--binary", default=str(HERE / "build-asan" / "puzzle-games"))
    parser.add_argument("--dir", default=None)
    parser.add_argument("--round-seconds", type=float, default=240,
                        help="longest virtual time of a round")
    parser.add_argument("--kill-share", type=float, default=0.4,
                        help="share of the rounds ended by a kill")
    parser.add_argument("--keep-going", action="store_true",
                        help="after a failure keep its data and go on with a fresh install")
    args = parser.parse_args()
    if args.game != "all" and args.game not in GAME_SCENES:
        parser.error(f"--game: one of {', '.join(GAME_SCENES)} or all")
    # The monkey's processes and the reopening checks alike.
    os.environ.update(SANITIZER_ENV)
    root = Path(args.dir or tempfile.mkdtemp(prefix="pg-soak-"))
    shutil.rmtree(root, ignore_errors=True)
    root.mkdir(parents=True)
    data = root / "data"
    rnd = random.Random(args.seed)
    clock = 63_900_000_000
    totals = Totals()
    started = time.time()
    round_no = 0
    while time.time() - started < args.seconds:
        clock += rnd.choice([30, 600, 3600, 86400])
        failure = run_round(args, rnd, root, data, round_no, clock, totals)
        round_no += 1
        if failure:
            totals.failures.append(failure)
            print(f"FAILED {failure}", flush=True)
            kept = root / f"failed-{round_no - 1}"
            shutil.move(str(data), str(kept))
            for name in ("stderr.txt", "before", "prelude.txt"):
                if (root / name).exists():
                    shutil.move(str(root / name), str(kept / name))
            print(f"  the round replays on a copy of {kept / 'before'} with its prelude.txt",
                  flush=True)
            print(f"  data kept in {kept}", flush=True)
            if not args.keep_going:
                break
        if round_no % 50 == 0:
            print(totals.line(started), flush=True)
    print(("FAILED: " if totals.failures else "soak passed: ") + totals.line(started), flush=True)
    if not totals.failures:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if totals.failures else 0


if __name__ == "__main__":
    sys.exit(main())
