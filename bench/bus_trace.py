"""What a screen reader asks a program over AT-SPI, read from the accessibility bus.

dbus-monitor copies every message on the bus to a file; each method call is matched
with its answer, and the calls and signals are put to the key press they follow:

    trace = BusTrace(environment)   # once the program and the reader are up
    ... keys ...
    steps = trace.stop()            # one Step for each key press, in order

Qt hands each key to the screen reader first (a call to the registry that names the
key and whether it is pressed), so a step runs from a key press to the next one.
"""

import collections
import os
import re
import statistics
import subprocess
import tempfile
import time

HEAD = re.compile(r"^(method call|method return|signal|error) time=([0-9.]+) sender=(\S+) "
                  r"-> destination=(.+?) serial=(\d+)(?: reply_serial=(\d+))?"
                  r"(?: path=([^;]+); interface=([^;]+); member=(\S+))?")
STRING = re.compile(r'^\s+string "(.*)"$')
UINT = re.compile(r"^\s+uint32 (\d+)$")
# Qt asks the registry whether a screen reader takes a key: its first field is 0 for a
# press, 1 for a release.
KEY_CALL = "NotifyListenersSync"

# A key press and what followed it: the calls from the reader to the program, each
# (what was asked, seconds to its answer at the bus), and the signals of the program.
Step = collections.namedtuple("Step", "key calls signals")


class Message:
    def __init__(self, found):
        self.kind, self.sender, self.destination = found.group(1), found.group(3), found.group(4)
        self.time = float(found.group(2))
        self.serial = int(found.group(5))
        self.reply_to = int(found.group(6)) if found.group(6) else None
        self.member = found.group(9)
        self.strings = []
        self.numbers = []
        self.answered = None

    def asked(self):
        """What a call asks, with the property it reads."""
        if self.member == "Get" and len(self.strings) == 2:
            return "Get " + self.strings[1]
        return self.member

    def told(self):
        """What a signal tells, with its kind."""
        return self.member + (" " + self.strings[0] if self.strings and self.strings[0] else "")


def a11y_address(environment):
    return subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        env=environment, text=True, capture_output=True, check=True).stdout.strip()


class BusTrace:
    def __init__(self, environment):
        self.path = tempfile.mkstemp(prefix="zarivet-bus-", suffix=".txt")[1]
        self.output = open(self.path, "w", encoding="utf-8")
        self.monitor = subprocess.Popen(
            ["dbus-monitor", "--address", a11y_address(environment)],
            stdout=self.output, stderr=subprocess.DEVNULL)
        # dbus-monitor is listening once it has written its first message.
        while os.path.getsize(self.path) == 0 and self.monitor.poll() is None:
            time.sleep(0.05)

    def stop(self, keep=False):
        self.monitor.terminate()
        self.monitor.wait()
        self.output.close()
        try:
            return steps(read(self.path))
        finally:
            if keep:
                print("bus trace:", self.path)
            else:
                os.remove(self.path)


def read(path):
    messages = []
    with open(path, encoding="utf-8", errors="replace") as trace:
        for line in trace:
            found = HEAD.match(line)
            if found:
                messages.append(Message(found))
            elif messages:
                string, number = STRING.match(line), UINT.match(line)
                if string:
                    messages[-1].strings.append(string.group(1))
                elif number:
                    messages[-1].numbers.append(int(number.group(1)))
    calls = {(each.sender, each.serial): each for each in messages if each.kind == "method call"}
    for each in messages:
        if each.reply_to is not None:
            call = calls.get((each.destination, each.reply_to))
            if call is not None:
                call.answered = each.time - call.time
    return messages


def steps(messages):
    """The key presses and what followed each, from the program's first key on."""
    presses = [each for each in messages if each.member == KEY_CALL and each.numbers[:1] == [0]]
    if not presses:
        return []
    program = presses[0].sender
    found = []
    for each in messages:
        if each in presses:
            found.append(Step(each.strings[0] if each.strings else "?", [], []))
        elif not found:
            continue
        elif (each.kind == "method call" and each.destination == program
              and each.member != KEY_CALL):
            found[-1].calls.append((each.asked(), each.answered))
        elif each.kind == "signal" and each.sender == program:
            found[-1].signals.append(each.told())
    return found


def report(steps_of_kind):
    """Per kind of step: the calls a step brings (median), by what they ask, the
    program's time to answer them, and the signals it sends."""
    for kind, found in sorted(steps_of_kind.items()):
        if not found:
            continue
        counts = [len(step.calls) for step in found]
        answers = [sum(seconds or 0 for _, seconds in step.calls) * 1000 for step in found]
        print("  %s (%d steps): %s calls a step (least %d, most %d); answered in %.1f ms "
              "at the bus" % (kind, len(found), statistics.median(counts), min(counts),
                              max(counts), statistics.median(answers)))
        asked = collections.Counter(what for step in found for what, _ in step.calls)
        print("    asked a step: " + ", ".join(
            "%s %g" % (what, count / len(found)) for what, count in asked.most_common()))
        told = collections.Counter(what for step in found for what in step.signals)
        print("    told a step: " + ", ".join(
            "%s %g" % (what, count / len(found)) for what, count in told.most_common()))
