#!/usr/bin/env python3
"""sway_paste_bench.py CLIPQUOTE_PASTE CLIPQUOTE [ROUNDS]: how long a press
of clipquote-paste takes, on the sway of WAYLAND_DISPLAY (bench/sway-paste-bench
starts one and runs this as its user), from its start until the quoted text
is in a focused GTK 3 text window on Wayland, beside clipquote followed by
the paste by hand: Ctrl+V typed by wtype as soon as clipquote has returned
(CTRL_V).
Both are timed side by side, in alternate rounds, for a text of 20 lines
and one of a mebibyte; the medians, their ratio and their difference are
printed. The window says when its text changed (CLOCK_MONOTONIC, the clock
the rounds are timed by) and how long it is, so that no time of its own
reading is counted and a paste of the original, unquoted, is told apart.
Needs Debian's Python with gi (/usr/bin/python3), wl-clipboard and wtype,
and a keyboard that stays on the seat (the driver's `wtype -s`): with none
between presses, the window has no keyboard to take wtype's keys through."""

import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BOUND = 30  # seconds: a bound on every wait, never a measure

# Ctrl+V as a hand types it, ending with Control_L's release: wtype's
# `-m ctrl` alone is no key, and GTK took no paste from `-M ctrl v -m ctrl`
# (nothing within two seconds, with the seat's keyboard there) until
# another key came after the V.
CTRL_V = ["-M", "ctrl", "v", "-k", "Control_L", "-m", "ctrl"]

# The window: a GTK 3 text view with the focus, which says "changed NS
# LENGTH" when its text has changed, is emptied on "clear", and writes its
# text to the file named on "dump FILE".
WINDOW = r"""
import sys, time, gi
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk
GLib.set_prgname("clipquote-bench-gtk")
window = Gtk.Window(title="paste here")
view = Gtk.TextView()
window.add(view)
text = view.get_buffer()
clearing = False
def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()
def changed(buffer):
    if not clearing:
        say(f"changed {time.perf_counter_ns()} {buffer.get_char_count()}")
text.connect("changed", changed)
def command(*_):
    global clearing
    line = sys.stdin.readline()
    if not line:
        Gtk.main_quit()
        return False
    if line.startswith("dump "):
        with open(line[5:].strip(), "w") as out:
            out.write(text.get_text(text.get_start_iter(), text.get_end_iter(), True))
        say("dumped")
    else:
        clearing = True
        text.set_text("")
        clearing = False
        say("cleared")
    return True
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, command)
focused = []
def focus_in(*_):
    if not focused:
        focused.append(True)
        say("ready")
    return False
window.connect("focus-in-event", focus_in)
window.connect("destroy", Gtk.main_quit)
window.show_all()
view.grab_focus()
Gtk.main()
"""


class Window:
    """The window's program, and its lines read within the bound."""

    def __init__(self, env):
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", WINDOW], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        self.pending = b""

    def line(self):
        deadline = time.monotonic() + BOUND
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise RuntimeError("the window said nothing within the bound")
            read = os.read(self.process.stdout.fileno(), 65536)
            if not read:
                raise RuntimeError("the window ended")
            self.pending += read
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode().split()

    def tell(self, command, answer):
        self.process.stdin.write(command.encode() + b"\n")
        self.process.stdin.flush()
        said = self.line()
        assert said == [answer], said

    def changed_to(self, length):
        """When the text last changed on its way to LENGTH characters."""
        while True:
            said = self.line()
            assert said[0] == "changed", said
            if int(said[2]) == length:
                return int(said[1])
            assert int(said[2]) < length, f"the window holds {said[2]} characters, not the quoted {length}"

    def close(self):
        self.process.stdin.close()
        self.process.wait(BOUND)


def copy(env, path):
    """Leaves PATH's text on the clipboard, served by wl-copy, once it is."""
    with open(path, "rb") as text:
        subprocess.run(["wl-copy", "--type", "text/plain;charset=utf-8"], stdin=text, env=env, check=True,
                       timeout=BOUND)
    deadline = time.monotonic() + BOUND
    while "text/plain;charset=utf-8" not in subprocess.run(["wl-paste", "--list-types"], env=env, text=True,
                                                           capture_output=True, timeout=BOUND).stdout.split():
        if time.monotonic() > deadline:
            raise RuntimeError("wl-copy never owned the clipboard")


def quoted(text):
    return b"".join(b">" + line for line in text.splitlines(keepends=True))


def main():
    paste_program, quote_program = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    env = dict(os.environ, GDK_BACKEND="wayland")
    env.pop("DISPLAY", None)
    window = Window(env)
    directory = tempfile.mkdtemp()
    try:
        assert window.line() == ["ready"]
        sizes = {"20 lines": b"a line of some text, as mail has them\n" * 20,
                 "1 MiB": (b"a line of some text, as mail has them\n" * 30000)[: 1 << 20]}
        for name, text in sizes.items():
            path = os.path.join(directory, "paste-bench-text")
            with open(path, "wb") as file:
                file.write(text)
            expected = quoted(text)
            times = {"clipquote-paste": [], "clipquote + Ctrl+V": []}
            returned = []
            for round_number in range(rounds + 1):  # the first a warm-up, whose pastes are read back whole
                for kind in times:
                    copy(env, path)
                    window.tell("clear", "cleared")
                    start = time.perf_counter_ns()
                    if kind == "clipquote-paste":
                        subprocess.run([paste_program], env=env, check=True, timeout=BOUND)
                        done = time.perf_counter_ns()
                    else:
                        subprocess.run([quote_program], env=env, check=True, timeout=BOUND)
                        subprocess.run(["wtype", *CTRL_V], env=env, check=True, timeout=BOUND)
                    try:
                        changed = window.changed_to(len(expected))
                    except RuntimeError as error:
                        raise RuntimeError(f"{name}, {kind}: {error}") from error
                    if round_number == 0:
                        held = os.path.join(directory, "held")
                        window.tell("dump " + held, "dumped")
                        with open(held, "rb") as file:
                            assert file.read() == expected, f"{kind}: the window holds another text"
                    else:
                        times[kind].append((changed - start) / 1e6)
                        if kind == "clipquote-paste":
                            returned.append((done - start) / 1e6)
            paste, by_hand = (statistics.median(times[kind]) for kind in times)
            print(f"{name}: clipquote-paste {paste:.1f} ms to the text in GTK (returned after "
                  f"{statistics.median(returned):.1f} ms), clipquote + Ctrl+V {by_hand:.1f} ms: "
                  f"ratio {paste / by_hand:.2f}, {paste - by_hand:+.1f} ms (medians of {rounds})", flush=True)
    finally:
        window.close()
        shutil.rmtree(directory)


if __name__ == "__main__":
    main()
