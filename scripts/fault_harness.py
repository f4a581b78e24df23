#!/usr/bin/env python3
"""Saving faults as a player's device makes them: the game must keep running, tell the player
once, and save everything once the fault is gone.

Scenarios, each on an install (a data folder) of its own, --rounds times:
  full        the data folder is a small tmpfs, filled to the last byte while the game runs;
  chmod       the folder and its files lose their write permission before the game starts (the
              game runs as "nobody" then, since root writes through any file mode);
  ro-mount    the folder is bind-mounted read-only on itself before the game starts;
  io-error    an LD_PRELOAD layer fails every write from the n-th on (n random) with EIO.
A round plays at random on every screen; injects the fault; plays on until the driver's `state`
reports refused writes, and checks the toast on the overlay says so, once; writes a probe value
into the failing store; removes the fault; plays on until `state` reports every write saved and
the second toast ("Progress saved.") came; writes a second probe and reads the values watched;
kills the game (SIGKILL); then reopens the install and checks that both probes are exactly as
written, that the coins plus coins owed, the best scores and ball sort's progress are no lower
than read before the kill, that every game resumes, and SQLite's integrity check.

usage: scripts/fault_harness.py [--rounds N] [--seed S] [--scenarios full,chmod,ro-mount,io-error]
                                [--binary build/puzzle-games] [--dir /tmp/pg-fault]
Needs root for the mounts (scenarios that cannot run say so). Prints one figure line per
scenario: faults injected, faults survived. Exits 1 when any round failed, keeping its folder.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from headless_play import (GUIDES_DONE, HERE, Game, advert_showing, build_write_layer, check,
                           play, watched)



def locale_texts(key):
    """The text of key in every locale file (random play may change the language)."""
    texts = set()
    for locale in (HERE / "assets" / "Locales").glob("*/locale"):
        for line in locale.read_text(encoding="utf-8").splitlines():
            name, _, value = line.partition("=")
            if name.strip() == key:
                texts.add(value.strip().strip('"'))
    return frozenset(texts)


SAVING_FAILED = locale_texts("TOAST_SAVING_FAILED")
SAVING_WORKS = locale_texts("TOAST_SAVING_WORKS")
PROBE_DURING, PROBE_AFTER = "KEY_FAULT_PROBE_DURING", "KEY_FAULT_PROBE_AFTER"
NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Scenario:
    """One kind of fault on its own data folder. before_start: the fault is made before the game
    starts (a folder that takes no writes cannot lose that right under an open file)."""

    before_start = False
    prefix = ()
    layer_env = None  # the write layer's settings of the round, for its report

    def __init__(self, root):
        self.root = root
        self.data = root / "data"
        self.data.mkdir(parents=True)

    def env(self, rnd):
        return None

    def inject(self):
        raise NotImplementedError

    def remove(self):
        raise NotImplementedError

    def refused(self):
        """Writes refused so far, when the scenario can count them."""
        return None

    def cleanup(self):
        pass


class FullDisk(Scenario):
    def __init__(self, root):
        super().__init__(root)
        run("mount", "-t", "tmpfs", "-o", "size=3m", "tmpfs", str(self.data))
        self.filler = self.data / "filler"

    def inject(self):
        chunk = b"f" * 4096
        with open(self.filler, "wb", buffering=0) as out:
            try:
                while True:
                    out.write(chunk)
            except OSError:
                pass
        # The last few bytes: a tmpfs fills by pages.
        with open(self.data / "filler-tail", "wb", buffering=0) as out:
            try:
                while True:
                    out.write(b"f")
            except OSError:
                pass

    def remove(self):
        self.filler.unlink()
        (self.data / "filler-tail").unlink()

    def cleanup(self):
        subprocess.run(["umount", "-l", str(self.data)], check=False)


class ChmodFolder(Scenario):
    before_start = True
    prefix = tuple(NOBODY)

    def __init__(self, root):
        super().__init__(root)
        shutil.chown(self.data, "nobody", "nogroup")

    def inject(self):
        for p in [self.data, *self.data.iterdir()]:
            p.chmod(0o555 if p.is_dir() else 0o444)

    def remove(self):
        for p in [self.data, *self.data.iterdir()]:
            p.chmod(0o755 if p.is_dir() else 0o644)


class ReadOnlyMount(Scenario):
    before_start = True

    def __init__(self, root):
        super().__init__(root)
        run("mount", "--bind", str(self.data), str(self.data))

    def inject(self):
        run("mount", "-o", "remount,bind,ro", str(self.data))

    def remove(self):
        run("mount", "-o", "remount,bind,rw", str(self.data))

    def cleanup(self):
        subprocess.run(["umount", "-l", str(self.data)], check=False)


class IoError(Scenario):
    before_start = True

    def __init__(self, root):
        super().__init__(root)
        self.layer = build_write_layer(root)
        self.switch = root / "fault-on"
        self.log = root / "refused"

    def env(self, rnd):
        return dict(os.environ, LD_PRELOAD=str(self.layer), PG_FAIL_AT_WRITE=str(rnd.randint(1, 60)),
                    PG_FAIL_WHILE=str(self.switch), PG_FAIL_LOG=str(self.log))

    def inject(self):
        self.switch.touch()

    def remove(self):
        self.switch.unlink()

    def refused(self):
        return self.log.stat().st_size if self.log.exists() else 0


SCENARIOS = {"full": FullDisk, "chmod": ChmodFolder, "ro-mount": ReadOnlyMount,
             "io-error": IoError}
NEEDS_ROOT = {"full", "chmod", "ro-mount"}


class Watch:
    """After every action: the store's state, the saving toasts shown, and the overlay's toast
    text in the action that showed the failure's (no action is longer than the toast's 2 s)."""

    def __init__(self):
        self.failing = False
        self.ever_failed = False
        self.pending = 0
        self.told = {SAVING_FAILED: 0, SAVING_WORKS: 0}
        self.on_screen = None
        self.scene = None

    def __call__(self, game):
        state = game.ask("state")
        toasts = game.ask("toasts")
        if state is None or toasts is None:
            return False
        state = json.loads(state)
        self.scene = state.get("scene")
        toasts = json.loads(toasts)
        for text in toasts:
            for said in self.told:
                self.told[said] += text in said
        if any(text in SAVING_FAILED for text in toasts) and self.on_screen is None:
            self.on_screen = ""
            if game.ask("exists SystemToast/Pill/Message") == "true":
                self.on_screen = json.loads(game.ask("text SystemToast/Pill/Message") or '""')
        self.failing = state["savingFailed"]
        # A refusal the store made good within the frame shows only in the count.
        self.ever_failed = self.ever_failed or self.failing or state["refusedWrites"] > 0
        self.pending = max(self.pending, state["pendingWrites"])
        return True

    def settle(self, game):
        """Closes a full-screen advert and the leaderboard screen (the game stands still behind
        them, and so do its toasts), then plays a few frames; False when the game went away."""
        showing = advert_showing(game)
        if showing is None:
            return False
        if showing:
            game.send("ads skip")
        if game.ask("exists LeaderboardScreen") == "true":
            game.send("back")
        game.send("frames 3")
        return self(game)


def play_until(game, rnd, watch, done, actions):
    """Random play until done(); False when the game went away."""
    for _ in range(actions):
        # No back key (a second press quits) and no long waits: the toast (2 s) is still up
        # when the action that made it ends.
        _, alive = play(game, rnd, 1, None, after=watch, skip=("back", "wait"))
        if not alive:
            return False
        if done():
            return True
    return True


def one_round(args, sc, rnd, round_no, clock):
    """Returns a list of problems."""
    if sc.before_start:
        sc.inject()
    env = sc.env(rnd)
    sc.layer_env = env and {k: v for k, v in env.items() if k.startswith("PG_")}
    game = Game(args.binary, sc.data, args.seed * 1009 + round_no, clock, env, sc.prefix)
    watch = Watch()
    try:
        for key in GUIDES_DONE if rnd.random() < 0.7 else []:
            game.send(f"pref set {key} int 1")
        if game.ask("wait 1.5\necho up") != "up":
            return ["the game did not start: " + "".join(game.err)[-600:]]
        # A fault made before the start shows its toast within the start-up: look now.
        if not watch(game):
            return ["the game went away starting: " + "".join(game.err)[-600:]]
        if not sc.before_start:
            if not play_until(game, rnd, watch, lambda: False, rnd.randint(3, 12)):
                return ["the game went away before the fault: " + "".join(game.err)[-600:]]
            sc.inject()
        # Random play reaches a refused write soon; the layer's n-th write may lie beyond it, and
        # probe writes reach it then. The last probe is written while the store fails.
        if not play_until(game, rnd, watch, lambda: watch.failing, 40):
            return ["the game went away under the fault: " + "".join(game.err)[-600:]]
        # Each probe a new value: SQLite writes nothing for a row that does not change.
        for probe in range(100):
            probed = round_no * 1000 + probe
            game.send(f"pref set {PROBE_DURING} int {probed}\nframes 2")
            if not watch(game):
                return ["the game went away under the fault: " + "".join(game.err)[-600:]]
            if watch.failing:
                break
        if not play_until(game, rnd, watch, lambda: False, rnd.randint(5, 15)) or not watch.settle(
                game):
            return ["the game went away under the fault: " + "".join(game.err)[-600:]]
        problems = []
        if not watch.ever_failed:
            problems.append("the state never reported the failure")
        if watch.on_screen not in SAVING_FAILED:
            problems.append(f"the overlay showed {watch.on_screen!r} when saving failed")
        if watch.told[SAVING_FAILED] != 1:
            problems.append(f"told {watch.told[SAVING_FAILED]} times that saving failed")
        if problems:
            problems.append(f"the game's log (layer {sc.layer_env}): " + "".join(game.err)[-800:])

        sc.remove()
        game.send("wait 5")
        if not play_until(game, rnd, watch, lambda: False, rnd.randint(5, 15)):
            return problems + ["the game went away after the fault: " + "".join(game.err)[-600:]]
        game.send(f"pref set {PROBE_AFTER} int {round_no}")
        if not watch.settle(game):
            return problems + ["the game went away after the fault"]
        game.send("wait 5")
        if not watch(game):
            return problems + ["the game went away after the fault"]
        if watch.failing:
            problems.append("still not saving once the fault was gone")
        if watch.told[SAVING_WORKS] != 1:
            problems.append(f"told {watch.told[SAVING_WORKS]} times that saving works again (on "
                            f"{watch.scene}, adverts {game.ask('ads')})")
        seen = watched(game)
        probes = {}
        for key in (PROBE_DURING, PROBE_AFTER):
            answer = game.ask(f"pref get {key}")
            if answer is None or seen is None:
                return problems + ["the game went away reading the store"]
            probes[key] = json.loads(answer)
    finally:
        if game.proc.poll() is None:
            game.proc.kill()
        game.close()

    reopened = Game(args.binary, sc.data, 11, clock, prefix=sc.prefix)
    try:
        reopened.ask("wait 0.5\necho up")
        for key, before in probes.items():
            answer = reopened.ask(f"pref get {key}")
            after = json.loads(answer) if answer else "the game went away"
            if after != before:
                problems.append(f"{key} was {before} before the kill, {after} after")
        reopened.send("quit")
        reopened.proc.wait(timeout=30)
    finally:
        if reopened.proc.poll() is None:
            reopened.proc.kill()
        reopened.close()
    if probes[PROBE_DURING] != probed or probes[PROBE_AFTER] != round_no:
        problems.append(f"the game lost a probe before the kill: {probes}")
    # The coins, the best scores and ball sort's progress, no lower than before the kill.
    return problems + check(args.binary, sc.data, seen, clock, prefix=sc.prefix)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--scenarios", default=",".join(SCENARIOS))
    parser.add_argument("--binary", default=str(HERE / "build" / "puzzle-games"))
    parser.add_argument("--dir", default=None)
    args = parser.parse_args()
    os.environ.setdefault("SDL_VIDEODRIVER", "dummy")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    root = Path(args.dir or tempfile.mkdtemp(prefix="pg-fault-"))
    shutil.rmtree(root, ignore_errors=True)
    root.mkdir(parents=True)
    root.chmod(0o755)  # the chmod scenario's game runs as nobody
    clock = 63_900_000_000
    failed = False
    started = time.time()
    for name in args.scenarios.split(","):
        if name in NEEDS_ROOT and os.geteuid() != 0:
            print(f"{name}: skipped (needs root)")
            continue
        # Each scenario draws from its own sequence, so that one reruns alone as it ran.
        rnd = random.Random(f"{args.seed}-{name}")
        sc = SCENARIOS[name](root / name)
        injected = survived = 0
        try:
            for round_no in range(args.rounds):
                clock += rnd.choice([30, 600, 3600, 86400])
                injected += 1
                problems = one_round(args, sc, rnd, round_no, clock)
                if problems:
                    failed = True
                    print(f"{name} round {round_no}: FAILED (data in {sc.data})")
                    for p in problems:
                        print("  " + p)
                    break
                survived += 1
        finally:
            refused = sc.refused()
            extra = f", {refused} writes refused by the layer" if refused is not None else ""
            print(f"{name}: {injected} faults injected, {survived} "
                  f"survived{extra}", flush=True)
            if not failed:
                sc.cleanup()
    print(f"{time.time() - started:.0f} s")
    if not failed:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
