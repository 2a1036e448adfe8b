#!/usr/bin/python3
"""The board played by ear: the real program under Debian's screen reader, Orca,
checked on what Orca says after each key.

    /usr/bin/python3 board_orca.py PROGRAM DATA_DIR

Each game below is a table of steps (see screen_reader.Step) played from a position
of its own, in a fresh program under a fresh Orca.
"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from screen_reader import STATUS, ScreenReader, Step, game_folder, own_session  # noqa: E402

# The game's own starting position, with the keyboard cursor on point 1.
START = [
    Step([], r"Form1 frame\. Hracia plocha\. Najprv začni novú hru, F2\. canvas\. 1: 2 biele",
         whole=True, what="the window taking the focus, the board naming F2 first"),
]

# Every key, and bursts of keys 30 ms apart, end with the place the cursor stopped on,
# spoken as the screen reader's focus moves there.
CURSOR = [
    Step(["Right"], r"2: prázdny", by="list item"),
    Step(["Left"], r"1: 2 biele", by="list item"),
    Step(["Right"] * 2, r"3: prázdny", by="list item"),
    Step(["Right"] * 3, r"6: 5 čiernych", by="list item"),
    Step(["Right"] * 4, r"10: prázdny", by="list item"),
    Step(["Right"] * 5, r"15: prázdny", by="list item"),
    Step(["Right"] * 6, r"21: prázdny", by="list item"),
    Step(["Left"] * 6, r"15: prázdny", by="list item"),
    # Away and back: the place the screen reader may still hold as focused is spoken
    # all the same.
    Step(["Right", "Left"], r"15: prázdny", by="list item"),
    Step(["Left", "Left", "Right", "Right"], r"15: prázdny", by="list item"),
    Step(["Left", "Right", "Right", "Left", "Left", "Right"], r"15: prázdny",
         by="list item"),
    Step(["Right", "Right", "Left"], r"16: prázdny", by="list item"),
    Step(["Up"], r"Bar čierneho: prázdny", by="list item"),
    Step(["Left"], r"Bar bieleho: prázdny", by="list item"),
    Step(["Down", "Up", "Right"], r"Bar čierneho: prázdny", by="list item"),
    Step(["Home"], r"Priehradka čierneho: prázdna", by="list item"),
    Step(["End"], r"Priehradka bieleho: prázdna", by="list item"),
    Step(["Left"] * 2, r"23: prázdny", by="list item"),
    # Held down: a key's repeats, 30 of them a second.
    Step(["Left"] * 12, r"11: prázdny", delay_ms=33, by="list item", what="Left held"),
]

# "Where am I" (KP_Enter in Orca's desktop layout) reads the place under the cursor,
# then the status.
WHERE_AM_I = [
    Step(["KP_Enter"], r"list item\. 11: prázdny\. 12 of 28\. Na rade je biely, nehodil\. "
         r"Pipy: biely 167, čierny 167", whole=True, by="key"),
]




def position(stacks, white_to_move=True):
    """A position file's text: stacks as {place: (white, count)}, the rest empty."""
    numbers = []
    for place in range(28):
        white, count = stacks.get(place, (place in (25, 26), 0))
        numbers += [1 if white else 0, count]
    return " ".join(map(str, numbers + [1 if white_to_move else 0]))


# With no checker of the side home, every die is 1: two of them, or a pair's four. A
# throw the cap lowered is said as it fell first.
THROWN_ONES = r"1 a 1, štyrikrát\.|[1-6] a [1-6], po obmedzení 1 a 1(, štyrikrát)?\."

# White's last checker on point 1 faces a lone black checker on each of the six points
# ahead. With no white checker home, every die is capped to 1: the checker may go to
# point 2 alone, and hits there.
BLOTS = position({1: (True, 1), 2: (False, 1), 3: (False, 1), 4: (False, 1), 5: (False, 1),
                  6: (False, 1), 7: (False, 1), 13: (False, 5), 14: (False, 4), 25: (True, 14)})

# A turn by keys: refusals with their reasons, a lift with its targets, a hit, the
# turn ended on command.
TURN = [
    Step([], r"1: 1 biely", by="list item", what="the window taking the focus"),
    Step(["Return"], r"Najprv začni novú hru, F2", by="notification",
         what="a lift before a game"),
    Step(["h"], r"Najprv začni novú hru, F2", by="notification", what="a throw before a game"),
    Step(["F2"], r"Nová hra\. Ťahá biely", by="notification"),
    Step(["h"], THROWN_ONES, by="notification"),
    Step(["End"] + ["Left"] * 12, r"13: 5 čiernych"),
    Step(["Return"], r"Toto je kameň súpera", by="notification", what="a lift refused"),
    Step(["Home", "Right"], r"1: 1 biely"),
    Step(["Return"], r"Na 2\.", by="notification", what="a lift"),
    Step(["Left"], r"Priehradka čierneho: prázdna", by="list item"),
    Step(["Return"], r"Toto je priehradka súpera", by="notification", what="a drop refused"),
    Step(["n"], r"2: 1 čierny", by="list item", what="the next target"),
    Step(["Return"], r"Zásah\. (Zostáva 1|Zostávajú 1, 1 a 1)", by="notification",
         what="a drop with a hit"),
    # Keys go to the box only once it holds the focus.
    Step(["k"], r"alert Použiť len v nutnom prípade\. Snažíš sa podvádzať\? Áno push button",
         whole=True,
         what="the end of turn asked"),
    Step(["Right"], r"Nie push button", by="push button", what="Nie chosen"),
    # The box gives the window back, whose caption tells the turn passing.
    Step(["Return"], r"Na rade je čierny frame", whole=True, by="frame", window_back=True,
         what="the turn passing"),
]

# White bears off its last checker.
LAST_CHECKER = position({24: (True, 1), 25: (True, 14), 1: (False, 15)})

WIN = [
    Step([], r"1: 15 čiernych", by="list item", what="the window taking the focus"),
    Step(["F2"], r"Nová hra\. Ťahá biely", by="notification"),
    Step(["h"], THROWN_ONES, by="notification"),
    Step(["End", "Left"], r"24: 1 biely"),
    Step(["Return"], r"Do priehradky", by="notification"),
    Step(["End"], r"Priehradka: 14 bielych", by="list item"),
    Step(["Return"], r"alert Backgammon - Výhra\. Vyhral si!!! Pokračujte stlačením OK\. "
         r"OK push button", whole=True, what="the win's notice"),
    Step(["Return"], r"Vyvedených: 15\. Biely vyhral\. Nová hra: F2", whole=True,
         by="notification",
         what="the win told"),
]


def play(program, data_dir, steps, position=None):
    """Plays the steps in a game folder with the data files, started from the given
    position file's text or from the game's own starting position."""
    with game_folder(data_dir, "zarivet-orca-game-", position) as folder:
        with ScreenReader(program, folder, "^Form1$", trailing=STATUS) as reader:
            reader.run(steps)


def main(program, data_dir):
    play(program, data_dir, START + CURSOR + WHERE_AM_I)
    play(program, data_dir, TURN, BLOTS)
    play(program, data_dir, WIN, LAST_CHECKER)


if __name__ == "__main__":
    own_session()
    main(*sys.argv[1:3])
