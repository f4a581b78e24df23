"""Random play of the headless game and the checks of a reopened install, shared by the harnesses.

Game runs the headless game on a pipe; play() plays random actions on every screen; check()
reopens an install through the normal start-up and checks it. build_write_layer() compiles the
LD_PRELOAD layer that sees every positioned write (SQLite writes its files that way): it kills the
process at the k-th write (PG_KILL_AT_WRITE=k) or, from the n-th write on and while the file
PG_FAIL_WHILE exists, fails the writes with EIO (PG_FAIL_AT_WRITE=n), one byte per refused write
appended to PG_FAIL_LOG.
"""

import json
import sqlite3
import subprocess
import threading
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent
ACTIONS = [0]  # actions played over the run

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

WRITE_LAYER = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>
static long count, killAt = -1, failAt;
static const char* failWhile;
static int failLog = -1;
static void Start(void) {
  const char* s = getenv("PG_KILL_AT_WRITE");
  killAt = s ? atol(s) : 0;
  s = getenv("PG_FAIL_AT_WRITE");
  failAt = s ? atol(s) : 0;
  failWhile = getenv("PG_FAIL_WHILE");
  s = getenv("PG_FAIL_LOG");
  if (s) failLog = open(s, O_WRONLY | O_APPEND | O_CREAT, 0666);
}
/* Whether this write fails; a kill does not return. */
static int Fails(void) {
  if (killAt < 0) Start();
  ++count;
  if (killAt > 0 && count == killAt) raise(SIGKILL);
  if (failAt <= 0 || count < failAt || !failWhile || access(failWhile, F_OK) != 0) return 0;
  if (failLog >= 0) (void)!write(failLog, "x", 1);
  errno = EIO;
  return 1;
}
ssize_t pwrite64(int fd, const void* b, size_t n, off_t o) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = dlsym(RTLD_NEXT, "pwrite64");
  return Fails() ? -1 : real(fd, b, n, o);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t o) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = dlsym(RTLD_NEXT, "pwrite");
  return Fails() ? -1 : real(fd, b, n, o);
}
"""


def build_write_layer(folder):
    """Compiles the write layer into folder; returns the library's path."""
    src, lib = Path(folder) / "write_layer.c", Path(folder) / "write_layer.so"
    src.write_text(WRITE_LAYER)
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", str(lib), str(src), "-ldl"],
                   check=True)
    return lib


class Game:
    """The headless game on a pipe: commands in, one line out for each query. prefix goes before
    the command (another user's identity, say)."""

    def __init__(self, binary, data, seed, clock, env=None, prefix=()):
        self.proc = subprocess.Popen(
            [*prefix, binary, "--headless", "--data-dir", str(data), "--seed", str(seed),
             "--clock", str(clock)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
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
    return combined(values)


def combined(values):
    """Stored values of the WATCHED keys as compared: the balance and the coins owed that the
    next start pays count as one, what the player has."""
    values = dict(values)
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


def play(game, rnd, actions, seen, after=None, skip=()):
    """Plays random actions, reading the watched values after each; returns the last values read
    and whether the game is still there. after(game) runs after each action and ends the play when
    it returns False; actions starting with one of skip are left out ("back", whose second press
    may end the game; "wait", the long one)."""
    for _ in range(actions):
        action = random_action(rnd)
        if action.startswith(tuple(skip)):
            continue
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
        if after and not after(game):
            return seen, False
    return seen, True


def check(binary, data, seen, clock, coins_only_grow=True, prefix=()):
    """Reopens the install; returns a list of problems. Every watched value must be no lower than
    in seen (the coins only with coins_only_grow), every game must resume, and the store must pass
    SQLite's integrity check."""
    problems = []
    game = Game(binary, data, 7, clock, prefix=prefix)
    try:
        if game.ask("wait 2\necho up") != "up":
            return ["the game did not start: " + "".join(game.err)[-400:]]
        now = watched(game)
        if now is None:
            return ["the game died reading the store"]
        if seen:
            for key, before in seen.items():
                if not coins_only_grow and key == "coins and coins owed":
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
            game.proc.kill()
        game.close()
    db = sqlite3.connect(str(data / "prefs.db"))
    try:
        result = db.execute("PRAGMA integrity_check").fetchone()[0]
        if result != "ok":
            problems.append(f"integrity check: {result}")
    finally:
        db.close()
    return problems
