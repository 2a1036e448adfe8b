#!/usr/bin/python3
"""The board played by ear: the real program under Debian's screen reader, Orca,
checked on what Orca says after each key.

    /usr/bin/python3 board_orca.py PROGRAM DATA_DIR

Each game below is a table of steps (see screen_reader.Step) played from a position
of its own, in a fresh program under a fresh Orca.
"""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
from screen_reader import ScreenReader, Step, own_session  # noqa: E402

# The game's own starting position, with the keyboard cursor on point 1.
START = [
    Step([], r"Bod 1: 2 biele", by="list item", what="the window taking the focus"),
]

# Every key, and bursts of keys 30 ms apart, end with the place the cursor stopped on.
CURSOR = [
    Step(["Right"], r"Bod 2: prázdny", by="list item"),
    Step(["Left"], r"Bod 1: 2 biele", by="list item"),
    Step(["Right"] * 2, r"Bod 3: prázdny"),
    Step(["Right"] * 3, r"Bod 6: 5 čiernych"),
    Step(["Right"] * 4, r"Bod 10: prázdny"),
    Step(["Right"] * 5, r"Bod 15: prázdny"),
    Step(["Right"] * 6, r"Bod 21: prázdny"),
    Step(["Left"] * 6, r"Bod 15: prázdny"),
    # Away and back: the place the screen reader may still hold as focused is spoken
    # all the same.
    Step(["Right", "Left"], r"Bod 15: prázdny"),
    Step(["Left", "Left", "Right", "Right"], r"Bod 15: prázdny"),
    Step(["Left", "Right", "Right", "Left", "Left", "Right"], r"Bod 15: prázdny"),
    # The first key is told at once, the burst coming back to it is announced: the
    # announcement reaches speech.
    Step(["Right", "Right", "Left"], r"Bod 16: prázdny", by="notification"),
    Step(["Up"], r"Bar čierneho: prázdny", by="list item"),
    Step(["Left"], r"Bar bieleho: prázdny", by="list item"),
    Step(["Down", "Up", "Right"], r"Bar čierneho: prázdny"),
    Step(["Home"], r"Priehradka čierneho: prázdna", by="list item"),
    Step(["End"], r"Priehradka bieleho: prázdna", by="list item"),
    Step(["Left"] * 2, r"Bod 23: prázdny"),
    # Held down: a key's repeats, 30 of them a second.
    Step(["Left"] * 12, r"Bod 11: prázdny", delay_ms=33, what="Left held"),
]

# "Where am I" (KP_Enter in Orca's desktop layout) reads the place under the cursor.
WHERE_AM_I = [
    Step(["KP_Enter"], r"list item\. Bod 11: prázdny\. 12 of 28", whole=True, by="key"),
]


def play(program, data_dir, steps, position=None):
    """Plays the steps in a game folder with the data files, started from the given
    position file's text or from the game's own starting position."""
    folder = tempfile.mkdtemp(prefix="zarivet-orca-game-")
    try:
        for name in ("board.bmp", "biely.bmp", "cierny.bmp", "Rozlozenie.poz"):
            shutil.copy(os.path.join(data_dir, name), folder)
        if position is not None:
            with open(os.path.join(folder, "Rozlozenie.poz"), "w", encoding="ascii") as start:
                start.write(position)
        with ScreenReader(program, folder, "^Form1$") as reader:
            reader.run(steps)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main(program, data_dir):
    play(program, data_dir, START + CURSOR + WHERE_AM_I)


if __name__ == "__main__":
    own_session()
    main(*sys.argv[1:3])
