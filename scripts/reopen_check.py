"""What the kill harness and the soak wrapper share: the headless game on a pipe, the stored
values that must never go back, and the reopening check of an install after its game was killed.
"""

import json
import signal
import sqlite3
import subprocess
import threading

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
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        """A query's answer, or None when the game has gone."""
        try:
            self.send(line)
        except (BrokenPipeError, OSError):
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


def watched(game):
    """The watched values read through the running game; None when it has gone."""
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


def check(binary, data, seen, clock, coins_may_drop=False):
    """Reopens the install; returns a list of problems. A kill inside a purchase may lower the
    coins: coins_may_drop leaves them out of the comparison."""
    problems = []
    game = Game(binary, data, 7, clock)
    try:
        if game.ask("wait 2\necho up") != "up":
            return ["the game did not start: " + "".join(game.err)[-400:]]
        now = watched(game)
        if now is None:
            return ["the game died reading the store"]
        if seen:
            for key, before in seen.items():
                if coins_may_drop and key == "coins and coins owed":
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
