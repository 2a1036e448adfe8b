#!/usr/bin/python3
"""A whole game played by ear: the real program under Debian's screen reader, Orca,
played by keys alone, each key chosen only from what Orca said. A measurement, not a
test: it reports what a blind player spends on a game.

    /usr/bin/python3 bench/by_ear.py PROGRAM DATA_DIR [--games N] [--keep-logs] [--trace]

(scripts/by-ear builds the program and runs this.) Each game starts with F2 from the
game's own starting position and ends at the first win. First the keyboard cursor is
walked over the points by single arrow keys and by bursts of 2 to 6 keys 30 ms apart,
each burst checked to end on the right point. Then both sides play the simplest
strategy: H; if Orca says the side has no move, K and "Nie"; otherwise N (to the next
movable checker), Enter (lift), N (to its first target), Enter (drop), again until
the turn passes.

Reported: keys per move, the speech of a turn (from the throw to the turn passing:
characters and words, median and worst, and the seconds they last at 175 and 350
words a minute), and the latency from each key to Orca's first utterance after it, by
kind of key. Both times come from Orca's own log: when it received the key, when it
spoke. With --trace, also what Orca asked the program over the accessibility bus after
each kind of single key, and what the program told it (bench/bus_trace.py); the
monitor slows the bus, so the latencies of such a run are not those of a plain one.

What is spoken is matched by the roles Orca says it for (a place is a "list item", an
announcement a "notification", a box's button a "push button") and by the few
phrases below, which are all that needs changing when the game's texts change.
"""

import argparse
import os
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "orca"))
from screen_reader import STATUS, STEP_SECONDS, ScreenReader, own_session  # noqa: E402
from bus_trace import BusTrace, report as report_trace  # noqa: E402

# The phrases the player listens for.
THROWN = r"^\d a \d"
NO_MOVE = r"Žiadny ťah"
LIFTED = r"^(Na \d|Do priehradky)"
TURN_PASSED = r"Ťahá (biely|čierny)"
# The window's caption, as Orca reads it when the window gets the keyboard back.
WINDOW_BACK = r"Na rade je (biely|čierny) frame"
WON = r"(Biely|Čierny) vyhral"
POINT = r"(\d+):"
# Orca's words for a box's buttons as they take the focus.
YES_FOCUSED = r"Áno push button"
NO_FOCUSED = r"Nie push button"
OK_FOCUSED = r"OK push button"

# A key that Orca answers with nothing is taken as silent after this long.
SILENCE_SECONDS = 3
# What a key is answered with has been said once Orca was quiet for this long after it.
QUIET_SECONDS = 0.3
AFTER_BURST_SECONDS = 0.5
# A game longer than this is taken as stuck.
MOST_TURNS = 600
WORDS_PER_MINUTE = (175, 350)


def without_status(said):
    return [(text, role) for text, role in said
            if not (role == "list item" and re.fullmatch(STATUS, text))]


def found(pattern, said):
    return any(re.search(pattern, text) for text, _ in said)


def last_by(*roles):
    return lambda said: bool(said) and said[-1][1] in roles


def ends_with(pattern):
    return lambda said: bool(said) and re.search(pattern, said[-1][0]) is not None


class Stuck(Exception):
    pass


class Player:
    """Presses keys, waits for what Orca says to them and keeps the figures."""

    def __init__(self, reader):
        self.reader = reader
        self.presses = []  # (kind of key, the keys Orca received, what it said)
        self.sent = []  # (kind of key, the keys pressed)
        self.steps = {}  # kind of key: what followed each single key on the bus
        self.keys = 0
        self.moving_keys = 0
        self.turn_speech = []  # the texts of the turn being played
        self.next_turn_speech = []  # the texts heard before the next turn's first key

    def press(self, keys, kind, done, seconds=None, moving=False, action=None,
              next_turn=False):
        """Presses the keys, or does ACTION instead, and returns what Orca said to them,
        as (text, role) pairs, once DONE (a function of those pairs) holds and Orca has
        been quiet for a while; with SECONDS, what it said by then when DONE never
        holds. NEXT_TURN: what was said is counted in the next turn's speech."""
        reader = self.reader
        reader.read_speech()
        since_said, since_keys = len(reader.spoken), len(reader.keys)
        if action:
            action()
        else:
            reader.press(keys)
        self.sent.append((kind, keys))
        # A burst's last point comes some time after its last key.
        after_keys = AFTER_BURST_SECONDS if len(keys) > 1 else 0
        said = without_status(reader.speech_until(
            lambda said: done(without_status(said)), since_said, time.monotonic(),
            seconds or STEP_SECONDS, QUIET_SECONDS, after_keys))
        if seconds is None and not done(said):
            raise Stuck("after %s Orca said %r" % (" ".join(keys), said))
        self.keys += len(keys)
        if moving:
            self.moving_keys += len(keys)
        if next_turn:
            self.next_turn_speech += [text for text, _ in said]
        else:
            self.turn_speech += [text for text, _ in said]
        self.presses.append((kind, reader.keys[since_keys:], reader.spoken[since_said:]))
        return said

    def latencies(self):
        """For each kind of key, the seconds from the last key of each press to the
        first utterance after it, or for a burst to the last, where the burst ends.
        A key's time is the X server's time of the press on the clock of Orca's log:
        the least lag seen between the two is taken as no lag at all."""
        keys = [key for _, pressed, _ in self.presses for key in pressed]
        if not keys:
            return {}
        offset = min(key.received - key.pressed / 1000 for key in keys)
        found = {}
        for kind, pressed, spoken in self.presses:
            if not pressed or not spoken:
                continue
            answer = spoken[-1] if len(pressed) > 1 else spoken[0]
            found.setdefault(kind, []).append(
                answer.logged_at - pressed[-1].pressed / 1000 - offset)
        return found


    def trace(self, steps):
        """Puts the steps of a bus trace to the kinds of the single keys they follow."""
        position = 0
        for kind, keys in self.sent:
            taken = steps[position:position + len(keys)]
            position += len(keys)
            if len(keys) == 1 and len(taken) == 1 and taken[0].key.lower() == keys[0].lower():
                self.steps.setdefault(kind, []).append(taken[0])


def walk_points(player):
    """The cursor over the points: single steps, then bursts checked to end where the
    keys went."""
    player.press(["Home"], "cursor: Home, End", bool)
    for key, points in (("Right", range(1, 25)), ("Left", range(23, 0, -1))):
        for point in points:
            said = player.press([key], "cursor: one arrow", ends_with(r"^%s" % POINT))
            if not re.match(r"%d:" % point, said[-1][0]):
                raise Stuck("%s went to %r, not point %d" % (key, said[-1][0], point))
    wrong = 0
    for burst in (2, 3, 4, 5, 6):
        player.press(["Home"], "cursor: Home, End", bool)
        point = 0
        while point + burst <= 24:
            point += burst
            said = player.press(["Right"] * burst, "cursor: last of a burst",
                                ends_with(r"^%d:" % point), seconds=10)
            wrong += not said or not re.match(r"%d:" % point, said[-1][0])
    return wrong


def jump_to_checkers(player):
    """N over the checkers that can move, after a throw."""
    said = player.press(["h"], "throw (H)", lambda said: found(THROWN, said))
    if found(NO_MOVE, said):
        return
    for _ in range(16):
        player.press(["n"], "N to a checker", last_by("list item", "notification"),
                     seconds=SILENCE_SECONDS)


def pass_turn(player):
    """K, then "Nie": the turn passes although the dice are left, which the window's
    caption tells as the window gets the keyboard back. That is counted in the next
    turn, as Orca says it after the turn has passed."""
    player.press(["k"], "end of turn asked (K)", ends_with(YES_FOCUSED))
    player.press(["Right"], "box: to Nie", ends_with(NO_FOCUSED))
    player.press(["Return"], "box: Nie", lambda said: True)
    player.press([], "the window back", lambda said: found(WINDOW_BACK, said),
                 seconds=SILENCE_SECONDS, action=player.reader.focus_window, next_turn=True)


def play_turn(player):
    """One side's turn; returns (moves made, whether the side had no move, whether it
    won)."""
    said = player.press(["h"], "throw (H)", lambda said: found(THROWN, said))
    moves = 0
    while True:
        if found(NO_MOVE, said):
            pass_turn(player)
            return moves, moves == 0, False
        player.press(["n"], "N to a checker", last_by("list item", "notification"),
                     seconds=SILENCE_SECONDS, moving=True)
        said = player.press(["Return"], "lift (Enter)", last_by("notification"), moving=True)
        if not found(LIFTED, said):
            raise Stuck("no lift: %r" % said)
        player.press(["n"], "N to a target", last_by("list item", "notification"),
                     seconds=SILENCE_SECONDS, moving=True)
        said = player.press(["Return"], "drop (Enter)",
                            lambda said: last_by("notification")(said)
                            or ends_with(OK_FOCUSED)(said), moving=True)
        moves += 1
        if ends_with(OK_FOCUSED)(said):
            player.press(["Return"], "box: OK", lambda said: found(WON, said))
            return moves, False, True
        if found(TURN_PASSED, said):
            return moves, False, False


def play_game(program, data_dir, keep_logs, walk_only, traced):
    folder = tempfile.mkdtemp(prefix="zarivet-by-ear-")
    if keep_logs:
        os.environ["ZARIVET_KEEP_ORCA_LOG"] = "1"
    try:
        for name in ("board.bmp", "biely.bmp", "cierny.bmp", "Rozlozenie.poz"):
            shutil.copy(os.path.join(data_dir, name), folder)
        with ScreenReader(program, folder, "^Form1$") as reader:
            reader.speech_until(last_by("list item"), 0, time.monotonic())
            player = Player(reader)
            trace = BusTrace(reader.environment) if traced else None
            try:
                return play(player, walk_only)
            finally:
                if trace:
                    player.trace(trace.stop(keep_logs))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def play(player, walk_only):
    """F2, the cursor's walk, then a whole game unless WALK_ONLY; returns the player,
    the turns and the bursts that ended on a wrong point."""
    player.press(["F2"], "new game (F2)", lambda said: found(TURN_PASSED, said))
    wrong_bursts = walk_points(player)
    player.keys = player.moving_keys = 0
    turns = []  # (moves, no move, characters, words)
    if walk_only:
        jump_to_checkers(player)
        return player, turns, wrong_bursts
    for _ in range(MOST_TURNS):
        player.turn_speech, player.next_turn_speech = player.next_turn_speech, []
        moves, no_move, won = play_turn(player)
        text = " ".join(player.turn_speech)
        turns.append((moves, no_move, len(text), len(text.split())))
        if won:
            return player, turns, wrong_bursts
    raise Stuck("no win in %d turns" % MOST_TURNS)


def summary(values):
    return "median %s, worst %s" % (statistics.median(values), max(values))


def report(games):
    all_turns = [turn for _, turns, _ in games for turn in turns]
    moves = sum(turn[0] for turn in all_turns)
    if all_turns:
        report_play(games, all_turns, moves)
    print("bursts ending on the wrong point: %d" % sum(wrong for _, _, wrong in games))
    print("key to speech (ms):")
    print("  %-26s %6s %7s %7s %7s" % ("kind of key", "count", "median", "p90", "worst"))
    kinds = {}
    for player, _, _ in games:
        for kind, values in player.latencies().items():
            kinds.setdefault(kind, []).extend(values)
    for kind, values in sorted(kinds.items()):
        values = sorted(value * 1000 for value in values)
        print("  %-26s %6d %7.0f %7.0f %7.0f"
              % (kind, len(values), statistics.median(values),
                 values[min(len(values) - 1, int(len(values) * 0.9))], values[-1]))
    traced = {}
    for player, _, _ in games:
        for kind, steps in player.steps.items():
            traced.setdefault(kind, []).extend(steps)
    if traced:
        print("on the accessibility bus, after a single key:")
        report_trace(traced)


def report_play(games, all_turns, moves):
    keys = sum(player.keys for player, _, _ in games)
    moving_keys = sum(player.moving_keys for player, _, _ in games)
    print("games: %d, turns: %d (%d without a move), moves: %d"
          % (len(games), len(all_turns), sum(turn[1] for turn in all_turns), moves))
    print("keys per move: %.2f (N, Enter); %.2f with H, K and the box's keys"
          % (moving_keys / moves, keys / moves))
    characters = [turn[2] for turn in all_turns]
    words = [turn[3] for turn in all_turns]
    print("speech per turn: characters %s; words %s" % (summary(characters), summary(words)))
    for rate in WORDS_PER_MINUTE:
        print("  at %d words a minute: median %.1f s, worst %.1f s"
              % (rate, statistics.median(words) * 60 / rate, max(words) * 60 / rate))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("data_dir")
    parser.add_argument("--games", type=int, default=1)
    parser.add_argument("--keep-logs", action="store_true", help="keep Orca's logs")
    parser.add_argument("--walk-only", action="store_true",
                        help="only walk the cursor over the points, play no game")
    parser.add_argument("--trace", action="store_true",
                        help="count what Orca asks over the accessibility bus")
    arguments = parser.parse_args()
    print("machine: %d cores; load at the start: %s"
          % (os.cpu_count(), " ".join(open("/proc/loadavg").read().split()[:3])))
    games = []
    for number in range(arguments.games):
        games.append(play_game(arguments.program, arguments.data_dir, arguments.keep_logs,
                               arguments.walk_only, arguments.trace))
        print("game %d: %d turns" % (number + 1, len(games[-1][1])), flush=True)
    print("load at the end: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
    report(games)


if __name__ == "__main__":
    own_session()
    main()
