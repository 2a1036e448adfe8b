#!/usr/bin/python3
"""Reads the real program's board over AT-SPI, as a screen reader does.

Starts the program on its own Xvfb with the accessibility bridge on, finds the board
by its name, checks its role and text and its 28 places as items inside it, plays a
move with the keyboard and checks that the focus screen readers see follows the
keyboard cursor from place to place, each place named by what stands on it and told
its new name once when that changes, while the board's text tells the rest; then
closes the program as a window manager would.

    /usr/bin/python3 board_at_spi.py PROGRAM DATA_DIR CLOSE_WINDOW
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The session bus, the X server and their clean-up are shared with the screen reader's
# test.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca"))
sys.dont_write_bytecode = True  # nothing written into the source tree
from screen_reader import own_session, start_xvfb  # noqa: E402

if __name__ == "__main__":
    own_session()

import pyatspi  # noqa: E402 (only inside the session bus)
from gi.repository import GLib  # noqa: E402

BOARD_NAME = "Hracia plocha"
# Before the first game the board's name says how to start one.
BOARD_NAME_AT_START = "Hracia plocha. Najprv začni novú hru, F2."
# White has five checkers left, all on point 24: every die is capped to 1.
START = "0 0 " + "0 0 " * 5 + "0 15 " + "0 0 " * 17 + "1 5 1 10 1 0 0 0 1"
AT_START = "1: prázdny. Na rade je biely. Kocky nie sú hodené. Vyvedených: 10 bielych."
TURN = r"Na rade je biely\. "
# Two dice, or a pair's four.
THROWN = r"Kocky: (1, 1|1, 1, 1, 1)\. "
# The board's places in order, as screen readers list them.
PLACES = (["Priehradka čierneho: prázdna"]
          + ["%d: %s" % (point, "15 čiernych" if point == 6 else "prázdny")
             for point in range(1, 24)]
          + ["24: 5 bielych", "Priehradka: 10 bielych", "Bar bieleho: prázdny",
             "Bar čierneho: prázdny"])
# The keys of a move, each with the place then focused, the board's text, and the
# places renamed, each told its new name once.
MOVE = [
    ("End", r"Priehradka: 10 bielych",
     r"Priehradka: 10 bielych\. " + TURN + THROWN + r"Vyvedených: 10 bielych\.", []),
    ("Left", r"24: 5 bielych",
     r"24: 5 bielych\. " + TURN + THROWN + r"Vyvedených: 10 bielych\.", []),
    ("Return", r"24: 4 biele", r"24: 4 biele\. V ruke: biely z bodu 24\. " + TURN + THROWN
     + r"Vyvedených: 10 bielych\.", ["24: 4 biele"]),
    ("End", r"Priehradka: 10 bielych",
     r"Priehradka: 10 bielych\. V ruke: biely z bodu 24\. " + TURN + THROWN
     + r"Vyvedených: 10 bielych\.", []),
    ("Return", r"Priehradka: 11 bielych",
     r"Priehradka: 11 bielych\. " + TURN + r"Kocky: (1|1, 1, 1)\. "
     + r"Vyvedených: 11 bielych\.", ["Priehradka: 11 bielych"]),
]
# Events that would come late have come by then, on any machine that passes the rest.
LATE_EVENTS_SECONDS = 1


def wait_for(condition, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def take_events(seconds):
    """Takes in the events that come within the given time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.05)


def find(root, predicate):
    if root is None:
        return None
    if predicate(root):
        return root
    for child in root:
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def board_of_program(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return find(application, lambda node: node.name == BOARD_NAME_AT_START)
    return None


def main(program, data_dir, close_window):
    folder = tempfile.mkdtemp(prefix="zarivet-at-spi-")
    for name in ("board.bmp", "biely.bmp", "cierny.bmp"):
        shutil.copy(os.path.join(data_dir, name), folder)
    with open(os.path.join(folder, "Rozlozenie.poz"), "w", encoding="ascii") as start:
        start.write(START)

    focus_moves = []

    def focused(event):
        source = event.source
        if (event.detail1 == 1 and source.parent is not None
                and source.parent.name in (BOARD_NAME, BOARD_NAME_AT_START)
                and source.getRole() == pyatspi.ROLE_LIST_ITEM):
            focus_moves.append(source.name)

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")

    renames = []

    def renamed(event):
        source = event.source
        if (source.parent is not None and source.parent.name in (BOARD_NAME, BOARD_NAME_AT_START)
                and source.getRole() == pyatspi.ROLE_LIST_ITEM):
            renames.append(source.name)

    pyatspi.Registry.registerEventListener(renamed, "object:property-change:accessible-name")

    # All that tells a focus of the board's places, each as (kind, detail).
    focus_told = []

    def told(event):
        source = event.source
        if source.parent is not None and source.parent.name == BOARD_NAME:
            focus_told.append((event.type, event.detail1))

    pyatspi.Registry.registerEventListener(told, "focus:", "object:state-changed:focused")

    def focused_places(board):
        return [place.name for place in board
                if place.getState().contains(pyatspi.STATE_FOCUSED)]

    server, display = start_xvfb()
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([program], cwd=folder, env=environment)
    try:
        board = wait_for(lambda: board_of_program(game.pid), "the board over AT-SPI")
        assert board.getRole() == pyatspi.ROLE_CANVAS, board.getRoleName()
        assert board.getState().contains(pyatspi.STATE_FOCUSABLE)
        assert board.description == AT_START, board.description
        places = list(board)
        assert len(places) == len(PLACES), [place.name for place in places]
        for place, name in zip(places, PLACES):
            assert place.getRole() == pyatspi.ROLE_LIST_ITEM, place.getRoleName()
            assert place.name == name, (place.name, name)
            assert place.getState().contains(pyatspi.STATE_FOCUSABLE)

        window = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Form1$"], env=environment,
            text=True, capture_output=True).stdout.split(), "the window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=environment, check=True)
        wait_for(lambda: board.getState().contains(pyatspi.STATE_FOCUSED), "the board's focus")
        wait_for(lambda: focused_places(board) == ["1: prázdny"], "point 1 focused")

        def keys(*names):
            subprocess.run(["xdotool", "key", *names], env=environment, check=True)

        # With the menu open, no place claims the focus.
        keys("F2", "F10")
        wait_for(lambda: not board.getState().contains(pyatspi.STATE_FOCUSED), "the menu")
        assert focused_places(board) == [], focused_places(board)
        keys("Right", "Return")
        wait_for(lambda: board.name == BOARD_NAME, "the board's name once a game has begun")
        wait_for(lambda: re.fullmatch(r"1: prázdny\. " + TURN + THROWN
                                      + r"Vyvedených: 10 bielych\.", board.description),
                 "the dice in the board's text")
        for key, place, text, renamed_places in MOVE:
            del renames[:]
            del focus_told[:]
            keys(key)
            wait_for(lambda: re.fullmatch(text, board.description),
                     "the board's text after " + key + ": " + text)
            wait_for(lambda: len(focused_places(board)) == 1
                     and re.fullmatch(place, focused_places(board)[0]),
                     "the place focused after " + key + ": " + place)
            if key != "Return":
                wait_for(lambda: focus_moves and re.fullmatch(place, focus_moves[-1]),
                         "the focus moving after " + key + " to " + place)
            wait_for(lambda: len(renames) >= len(renamed_places), "the places renamed")
            take_events(LATE_EVENTS_SECONDS)
            assert renames == renamed_places, (key, renames)
            # A step of the cursor is told by one event, which screen readers speak; a
            # press at the cursor tells no other.
            if key != "Return":
                assert focus_told == [("object:state-changed:focused", 1)], (key, focus_told)
            assert set(focus_told) <= {("object:state-changed:focused", 1)}, (key, focus_told)
        print("board over AT-SPI:", board.description)
        subprocess.run([close_window, window], env=environment, check=True)
        assert game.wait(timeout=30) == 0
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        server.kill()
        server.wait()
        shutil.rmtree(folder)


if __name__ == "__main__":
    main(*sys.argv[1:4])
