#!/usr/bin/python3
"""The rules read by ear: F1 in the real program under Debian's screen reader, Orca,
which must read the window "Pravidlá" from its top, line by line with the arrows and
whole with its "say all", and be back on the board after Escape.

    /usr/bin/python3 rules_by_ear.py PROGRAM DATA_DIR RULES_PAGE

The text is the rules page's section between its marks, as the game shows it.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca"))
sys.dont_write_bytecode = True  # nothing written into the source tree
from screen_reader import STATUS, ScreenReader, Step, game_folder, own_session  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rules_page import rule_blocks  # noqa: E402

# Orca reads the whole text however slow the machine: it ends when the last sentence is said.
SAY_ALL_SECONDS = 180


def first_line(paragraph):
    """The paragraph's first line as the window wraps it, wherever the font makes it
    end: the paragraph from its start, five words at least."""
    words = paragraph.split(" ")
    return "|".join(re.escape(" ".join(words[:count]))
                    for count in range(len(words), 4, -1))


def main(program, data_dir, rules_page):
    blocks, headings = rule_blocks(rules_page)
    last_sentence = blocks[-1].split(". ")[-1]

    with game_folder(data_dir, "zarivet-rules-by-ear-") as folder:
        with ScreenReader(program, folder, "^Form1$", trailing=STATUS) as reader:
            reader.run([
                Step([], r"1: 2 biele", by="list item", what="the window taking the focus"),
                Step(["F1"], r"Pravidlá dialog\. Pravidlá read only text\. "
                     + re.escape(headings[0]), whole=True, what="F1"),
                Step(["Down"], first_line(blocks[1]), by="text"),
                Step(["Escape"], r"1: 2 biele", by="list item"),
                Step(["F1"], re.escape(headings[0]), by="text", what="F1 again: from the top"),
            ])
            reader.read_speech()
            since = len(reader.spoken)
            reader.press(["KP_Add"])
            reader.wait_for_speech(re.escape(last_sentence), SAY_ALL_SECONDS,
                                   "Orca to say all the rules")
            said = " ".join(utterance.text for utterance in reader.spoken[since:])
            position = 0
            for heading in headings[1:]:
                position = said.find(heading, position)
                assert position != -1, "say all left out or reordered %r: %s" % (heading, said)
            print("%-24s -> %d words, every heading in order" % ("KP_Add (say all)",
                                                                 len(said.split())))
            reader.run([Step(["Escape"], r"1: 2 biele", by="list item")])


if __name__ == "__main__":
    own_session()
    main(*sys.argv[1:4])
