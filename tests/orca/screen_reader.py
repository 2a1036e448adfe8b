"""Debian's own screen reader, Orca, as the ear of a test.

Runs a program and Orca on an X server, a session bus and an accessibility bus of
the test's own, sends keys with xdotool and reads what Orca speaks from its debug
log, where every utterance is a "SPEECH OUTPUT" line. Orca writes that log
block-buffered and refuses to start beside another Orca of the same user, so it runs
from a copy of its start script that writes the log line by line and looks for no
other Orca.

A test is a table of steps, each some keys and the speech they must end with:

    with ScreenReader(program, folder, "^Form1$") as reader:
        reader.run([Step(["Right"], r"2: prázdny"), ...])

The process must already run on a session bus of its own (see own_session()). With
ZARIVET_KEEP_ORCA_LOG set, Orca's whole log is kept and its path printed.
"""

import collections
import contextlib
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ORCA = "/usr/bin/orca"
# A place's description: the status, which "where am I" reads after the place. The
# game holds it back while a reader is asking about a focus it is about to speak, but a
# reader that a loaded machine keeps waiting between its questions may be given it.
STATUS = r"Na rade je (biely|čierny)[^.]*\.( [^.]+\.)* Pipy: biely \d+, čierny \d+\.( [^.]+\.)*"
# What Orca says once it listens, in the C locale it runs in (its messages in English).
ORCA_READY = r"Screen reader on\."
# The utterance, then maybe its voice's name and its voice's settings.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{.*\})?$")
# Orca takes an event from its queue: what it says next is about that event's object.
DEQUEUED = re.compile(r"EVENT MANAGER: Dequeued (\S+) \[([^|\]]*?) *[|\]]")
KEYBOARD = "KEYBOARD_EVENT:"
# A key pressed, as Orca received it: its name, the X server's time of the press in
# milliseconds, and the time Orca received it in seconds since the epoch.
KEY_PRESSED = re.compile(r"type=ATSPI_KEY_PRESSED_EVENT")
KEY_FIELDS = {"name": re.compile(r"^\s+keyval_name=\((.*)\)$"),
              "pressed": re.compile(r"^\s+timestamp=(\d+)$"),
              "received": re.compile(r"^\s+time=([0-9.]+)$")}
# Orca stamps most lines of its log with the time of day.
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")
# What the keys of a step end with has been said once Orca said nothing for this long
# after saying it.
QUIET_SECONDS = 0.6
# A burst's last place is told some time after its last key.
AFTER_KEYS_SECONDS = 0.5
# How long a step may take on a slow machine: a step waits for what it expects, never
# for a fixed time, and fails only after this.
STEP_SECONDS = 60

# An utterance: when the test read it, its text, the role of the object it was said
# for, and when Orca logged it (seconds since the midnight before the reader started).
Utterance = collections.namedtuple("Utterance", "read_at text role logged_at")
# A key Orca received, with the X server's time of the press (milliseconds since the
# server started) and the time Orca received it (seconds since the midnight before the
# reader started). Orca receives a key late while it is busy, and a program may act on
# a key before Orca has it.
Key = collections.namedtuple("Key", "name pressed received")

# Speech only: no key echo, no braille, no sounds, and the desktop keyboard layout,
# whose "where am I" is KP_Enter.
ORCA_SETTINGS = {
    "enableSpeech": True,
    "enableKeyEcho": False,
    "enableEchoByCharacter": False,
    "enableEchoByWord": False,
    "enableEchoBySentence": False,
    "enableBraille": False,
    "enableBrailleMonitor": False,
    "enableSound": False,
    "enableMouseReview": False,
    "enableTutorialMessages": False,
    "keyboardLayout": 1,
}


@contextlib.contextmanager
def game_folder(data_dir, prefix, position=None):
    """A temporary game folder with the game's data files, started from the given
    position file's text or from the game's own starting position; removed after."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        for name in ("board.bmp", "biely.bmp", "cierny.bmp", "Rozlozenie.poz"):
            shutil.copy(os.path.join(data_dir, name), folder)
        if position is not None:
            with open(os.path.join(folder, "Rozlozenie.poz"), "w", encoding="ascii") as start:
                start.write(position)
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def own_session():
    """Re-runs this script inside a session bus with a runtime folder of its own, so
    that its accessibility bus meets no other; returns only inside it."""
    if "ZARIVET_OWN_SESSION" in os.environ:
        return
    runtime = tempfile.mkdtemp(prefix="zarivet-orca-runtime-")
    try:
        code = subprocess.call(
            ["dbus-run-session", "--", sys.executable, *sys.argv],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime, ZARIVET_OWN_SESSION="1"))
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)


class Step:
    """Keys pressed one after another, DELAY_MS apart, and a pattern for what Orca
    then says: the last utterance must match it whole, or with WHOLE all of them
    joined by single spaces. Orca ends an utterance that ends in a letter or a digit
    with a full stop; the pattern need not. With BY, the last utterance must have been
    spoken for an object of that role ("notification": an announcement; "list item":
    a focused place; "key": Orca's answer to a key of its own); with WHOLE instead,
    the utterances spoken for that role are joined, and only they: Qt passes a key to the
    program when the screen reader is slow to take it, so on a busy machine a key that
    Orca answers may reach the game as well. With WINDOW_BACK, the keys close a box,
    and the program's window then gets the keyboard back as a window manager gives it."""

    def __init__(self, keys, speech, delay_ms=30, whole=False, by=None, what=None,
                 window_back=False):
        self.keys = list(keys)
        self.window_back = window_back
        self.speech = speech
        self.delay_ms = delay_ms
        self.whole = whole
        self.by = by
        self.what = what or " ".join(self.keys) or "(no key)"

    def heard(self, said, trailing=None):
        """Whether the utterances since the keys, as (text, role) pairs, fit. A focused
        place's utterance may be followed by one for the same place that fits TRAILING
        (its description, which a reader slow to ask for the name reads as well)."""
        if (trailing and len(said) >= 2 and said[-1][1] == said[-2][1] == "list item"
                and re.fullmatch(trailing, said[-1][0])):
            said = said[:-1]
        if not said:
            return False
        if self.whole:
            text = " ".join(text for text, role in said if self.by in (None, role))
        elif self.by is not None and said[-1][1] != self.by:
            return False
        else:
            text = said[-1][0]
        return re.fullmatch("(?:%s)\\.?" % self.speech, text) is not None


def patched_orca(folder):
    """A copy of Orca's start script that writes its debug log line by line and
    starts beside other Orcas of this user."""
    with open(ORCA, encoding="utf-8") as original:
        script = original.read()
    for old, new in [("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)"),
                     ("    if otherOrcas():", "    if False:")]:
        if old not in script:
            raise AssertionError("Orca's start script has changed: no " + old)
        script = script.replace(old, new)
    path = os.path.join(folder, "orca")
    with open(path, "w", encoding="utf-8") as copy:
        copy.write(script)
    return path


def seconds_of_day(moment):
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1024x768x24", "-nolisten", "tcp"], pass_fds=[write_end])
    os.close(write_end)
    with os.fdopen(read_end) as number:
        return server, ":" + number.readline().strip()


class ScreenReader:
    """Orca and a program under it, on an X server of their own."""

    def __init__(self, program, folder, window_name, arguments=(), trailing=None):
        self.program = os.path.abspath(program)
        self.trailing = trailing
        self.folder = folder
        self.window_name = window_name
        self.arguments = list(arguments)
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="zarivet-orca-home-")
        self.log_path = os.path.join(self.home, "orca-debug.log")
        self.log = None
        self.output = None
        self.spoken = []  # Utterance
        self.keys = []  # Key
        self.key = None  # the fields of a key being read from the log
        self.source = None
        self.last_of_day = 0.0  # the time of day of the last key or utterance read
        self.midnights = 0  # passed since the reader started
        self.game = None
        self.window = None
        self.environment = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exception):
        self.stop()

    def start(self):
        server, display = start_xvfb()
        self.processes.append(server)
        self.environment = dict(
            os.environ, DISPLAY=display, HOME=self.home, LANG="C.UTF-8", LC_ALL="C.UTF-8",
            LANGUAGE="C",
            XDG_CONFIG_HOME=os.path.join(self.home, "config"),
            XDG_DATA_HOME=os.path.join(self.home, "data"),
            XDG_CACHE_HOME=os.path.join(self.home, "cache"),
            # No speech synthesizer: Orca logs what it would say all the same.
            SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.home, "no-speech-dispatcher"),
            GTK_A11Y="none", NO_AT_BRIDGE="1")
        self.output = open(os.path.join(self.home, "orca-output.txt"), "wb")
        prefs = os.path.join(self.home, "orca-prefs")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as settings:
            json.dump({"general": ORCA_SETTINGS,
                       "profiles": {"default": dict(ORCA_SETTINGS,
                                                    profile=["Default", "default"])},
                       "pronunciations": {}, "keybindings": {}}, settings)
        self.processes.append(subprocess.Popen(
            ["/usr/bin/python3", patched_orca(self.home), "--user-prefs", prefs,
             "--debug-file", self.log_path],
            env=self.environment, stdout=self.output, stderr=subprocess.STDOUT))
        self.wait_for_speech(ORCA_READY, STEP_SECONDS * 2, "Orca to start")

        program_environment = dict(self.environment, QT_QPA_PLATFORM="xcb",
                                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        del program_environment["NO_AT_BRIDGE"]
        self.game = subprocess.Popen([self.program, *self.arguments], cwd=self.folder,
                                     env=program_environment)
        self.processes.append(self.game)
        self.window = self.wait(lambda: self.xdotool(
            "search", "--onlyvisible", "--name", self.window_name, check=False).split(),
            STEP_SECONDS, "the program's window")[0]
        self.xdotool("windowfocus", "--sync", self.window)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        self.processes = []
        for stream in (self.log, self.output):
            if stream is not None:
                stream.close()
        self.log = self.output = None
        if os.environ.get("ZARIVET_KEEP_ORCA_LOG"):
            print("Orca's log:", self.log_path)
        else:
            shutil.rmtree(self.home, ignore_errors=True)

    def xdotool(self, *arguments, check=True):
        return subprocess.run(["xdotool", *arguments], env=self.environment, text=True,
                              capture_output=True, check=check).stdout

    def wait(self, condition, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what + self.recent_speech())

    def read_speech(self):
        """Adds what Orca has said since the last look to self.spoken, and the keys it
        received to self.keys."""
        if self.log is None:
            if not os.path.exists(self.log_path):
                return
            self.log = open(self.log_path, encoding="utf-8", errors="replace")
        while True:
            position = self.log.tell()
            line = self.log.readline()
            if not line.endswith("\n"):
                self.log.seek(position)
                return
            self.read_line(line)

    def read_line(self, line):
        if line.startswith(KEYBOARD):
            self.source = "key"
            self.key = {} if KEY_PRESSED.search(line) else None
        elif self.key is not None:
            for field, pattern in KEY_FIELDS.items():
                found = pattern.match(line)
                if found:
                    self.key[field] = found.group(1)
            if len(self.key) == len(KEY_FIELDS):
                received = datetime.datetime.fromtimestamp(float(self.key["received"]))
                self.keys.append(Key(self.key["name"], int(self.key["pressed"]),
                                     self.since_midnight(seconds_of_day(received.time()))))
                self.key = None
        dequeued = DEQUEUED.search(line)
        if dequeued:
            self.source = dequeued.group(2)
        found = SPEECH.search(line)
        if found:
            stamp = STAMP.match(line)
            logged_at = self.since_midnight(
                int(stamp.group(1)) * 3600 + int(stamp.group(2)) * 60
                + float(stamp.group(3))) if stamp else None
            self.spoken.append(Utterance(time.monotonic(), found.group(1), self.source,
                                         logged_at))

    def since_midnight(self, time_of_day):
        """Orca's log gives the time of day: one that goes back by half a day has passed
        midnight."""
        if time_of_day < self.last_of_day - 43200:
            self.midnights += 1
        self.last_of_day = time_of_day
        return time_of_day + self.midnights * 86400

    def wait_for_speech(self, pattern, seconds, what):
        def heard():
            self.read_speech()
            return any(re.fullmatch(pattern, said.text) for said in self.spoken)
        self.wait(heard, seconds, what)

    def speech_until(self, expected, since, keys_sent, seconds=STEP_SECONDS,
                     quiet=QUIET_SECONDS, after_keys=AFTER_KEYS_SECONDS):
        """What Orca said since the given count of utterances, as (text, role) pairs,
        once what it said fits EXPECTED (a function of those pairs) and it has then
        been quiet for QUIET seconds, and AFTER_KEYS seconds have passed since the keys
        were sent; or, when it never fits, all it said in SECONDS."""
        deadline = keys_sent + seconds
        while True:
            time.sleep(0.02)
            self.read_speech()
            said = self.spoken[since:]
            pairs = [(each.text, each.role) for each in said]
            now = time.monotonic()
            quiet_since = max(said[-1].read_at if said else keys_sent, keys_sent + after_keys)
            if (expected(pairs) and now - quiet_since >= quiet) or now > deadline:
                return pairs

    def focus_window(self):
        """Gives the program's window the keyboard again where a closed box left it
        nowhere, as a window manager would (the X server has none)."""
        if self.xdotool("getwindowfocus", check=False).strip() != self.window:
            self.xdotool("windowfocus", "--sync", self.window)

    def window_back(self, box):
        """Once the box that held the keyboard (X window BOX) has closed, gives the
        program's window the keyboard, as a window manager would."""
        self.wait(lambda: self.xdotool("getwindowfocus", check=False).strip() != box,
                  STEP_SECONDS, "the box to close")
        self.focus_window()

    def press(self, keys, delay_ms=30):
        if keys:
            self.xdotool("key", "--delay", str(delay_ms), *keys)

    def check(self, step):
        """Presses the step's keys and asserts what Orca says after them."""
        self.read_speech()
        since = len(self.spoken)
        box = self.xdotool("getwindowfocus", check=False).strip() if step.window_back else None
        self.press(step.keys, step.delay_ms)
        if step.window_back:
            self.window_back(box)
        def heard(said):
            return step.heard(said, self.trailing)
        said = self.speech_until(heard, since, time.monotonic())
        if not heard(said):
            raise AssertionError("after %s Orca said %r; expected %s%s: %s"
                                 % (step.what, said, "all" if step.whole else "last",
                                    " by a " + step.by if step.by else "", step.speech))
        return said

    def run(self, steps):
        for step in steps:
            said = self.check(step)
            print("%-24s -> %s" % (step.what, " | ".join(text for text, _ in said)))

    def recent_speech(self):
        self.read_speech()
        return "; Orca said lately: %r" % [said.text for said in self.spoken[-8:]]
