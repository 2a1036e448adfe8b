#!/usr/bin/python3
"""The game's record read by ear: F4 in the real program under Debian's screen reader,
Orca, which must read the window "Priebeh hry" where its caret stands, on its last
line, and be back on the board after Escape, a turn in progress going on.

    /usr/bin/python3 record_by_ear.py PROGRAM DATA_DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca"))
sys.dont_write_bytecode = True  # nothing written into the source tree
from screen_reader import STATUS, ScreenReader, Step, game_folder, own_session  # noqa: E402


def main(program, data_dir):
    with game_folder(data_dir, "zarivet-record-by-ear-") as folder:
        with ScreenReader(program, folder, "^Form1$", trailing=STATUS) as reader:
            reader.run([
                Step([], r"1: 2 biele", by="list item", what="the window taking the focus"),
                Step(["F4"], r"Priebeh hry dialog\. Priebeh hry read only text\. "
                     r"Ešte nebol žiadny ťah", whole=True, what="F4 before any turn"),
                Step(["Escape"], r"1: 2 biele", by="list item"),
                Step(["F2"], r"Nová hra\. Ťahá biely", by="notification"),
                Step(["h"], r".*\d.*", by="notification", what="the throw"),
                Step(["F4"], r"Priebeh hry dialog\. Priebeh hry read only text\. "
                     r"Ešte nebol žiadny ťah", whole=True, what="F4 in a turn"),
                Step(["Escape"], r"1: 2 biele", by="list item", what="Escape"),
                Step(["s"], r"Na rade je biely(?!, nehodil).*", by="notification",
                     what="the throw still to play"),
            ])


if __name__ == "__main__":
    own_session()
    main(*sys.argv[1:3])
