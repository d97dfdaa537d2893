#!/usr/bin/env python3
"""x11_paste_bench.py CLIPQUOTE_PASTE CLIPQUOTE [ROUNDS]: how long a press of
clipquote-paste takes, on an Xvfb of its own, from its start until the
quoted text is in a focused Tk text window, beside clipquote followed by
the paste by hand: the same key (Ctrl+V) typed through XTest as soon as
clipquote has returned. Both are timed side by side, in alternate rounds,
for a text of 20 lines and one of a mebibyte; the medians, their ratio and
their difference are printed. The window says when its text changed
(CLOCK_MONOTONIC, the clock the rounds are timed by), so that no time of
its own reading is counted. Needs Debian's Python with Tk (/usr/bin/python3)
and libXtst."""

import ctypes
import os
import statistics
import subprocess
import sys
import time

BOUND = 30  # seconds: a bound on every wait, never a measure

# The window: a Tk text widget with the focus, which says "changed NS" when
# a paste has changed it, and is emptied on "clear".
WINDOW = r"""
import sys, time, tkinter
root = tkinter.Tk()
root.geometry("300x200+0+0")
text = tkinter.Text(root)
text.pack()
def changed(_):
    if text.edit_modified():
        sys.stdout.write(f"changed {time.perf_counter_ns()}\n")
        sys.stdout.flush()
text.bind("<<Modified>>", changed)
def command(*_):
    line = sys.stdin.readline()
    if not line:
        root.destroy()
        return
    text.delete("1.0", "end")
    text.edit_modified(False)
    root.update()
    sys.stdout.write("cleared\n")
    sys.stdout.flush()
def ready():
    text.focus_force()
    root.update()
    sys.stdout.write("ready\n")
    sys.stdout.flush()
root.createfilehandler(sys.stdin, tkinter.READABLE, command)
root.after(100, ready)
root.mainloop()
"""


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "640x480x24"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        return server, ":" + numbers.readline().strip()


class Typist:
    """Ctrl+V typed through XTest from this process: no program started."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(display.encode())
        self.control = self.x.XKeysymToKeycode(self.display, 0xFFE3)
        self.v = self.x.XKeysymToKeycode(self.display, 0x76)

    def paste(self):
        for code, down in ((self.control, 1), (self.v, 1), (self.v, 0), (self.control, 0)):
            self.xtst.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x.XFlush(self.display)


def copy(env, path):
    """Leaves PATH's text on the clipboard, served by xclip, once it is."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard", path], env=env, check=True, timeout=BOUND)
    deadline = time.monotonic() + BOUND
    while subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"], env=env,
                         capture_output=True, timeout=BOUND).returncode != 0:
        if time.monotonic() > deadline:
            raise RuntimeError("xclip never owned the clipboard")


def main():
    paste_program, quote_program = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    window = subprocess.Popen(["/usr/bin/python3", "-c", WINDOW], env=env, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        assert window.stdout.readline().strip() == "ready"
        typist = Typist(display)
        directory = os.path.join(os.getcwd(), "build", "bench")
        os.makedirs(directory, exist_ok=True)
        sizes = {"20 lines": b"a line of some text, as mail has them\n" * 20,
                 "1 MiB": (b"a line of some text, as mail has them\n" * 30000)[: 1 << 20]}
        for name, text in sizes.items():
            path = os.path.join(directory, "paste-bench-text")
            with open(path, "wb") as file:
                file.write(text)
            times = {"clipquote-paste": [], "clipquote + Ctrl+V": []}
            returned = []
            for round_number in range(rounds + 1):  # the first a warm-up
                for kind in times:
                    copy(env, path)
                    window.stdin.write("clear\n")
                    window.stdin.flush()
                    assert window.stdout.readline().strip() == "cleared"
                    start = time.perf_counter_ns()
                    if kind == "clipquote-paste":
                        subprocess.run([paste_program], env=env, check=True, timeout=BOUND)
                        done = time.perf_counter_ns()
                    else:
                        subprocess.run([quote_program], env=env, check=True, timeout=BOUND)
                        typist.paste()
                    changed = window.stdout.readline().split()
                    assert changed[0] == "changed", changed
                    if round_number > 0:
                        times[kind].append((int(changed[1]) - start) / 1e6)
                        if kind == "clipquote-paste":
                            returned.append((done - start) / 1e6)
            paste, by_hand = (statistics.median(times[kind]) for kind in times)
            print(f"{name}: clipquote-paste {paste:.1f} ms to the text in Tk (returned after "
                  f"{statistics.median(returned):.1f} ms), clipquote + Ctrl+V {by_hand:.1f} ms: "
                  f"ratio {paste / by_hand:.2f}, {paste - by_hand:+.1f} ms (medians of {rounds})")
    finally:
        window.stdin.close()
        window.wait(BOUND)
        server.terminate()
        server.wait(BOUND)


if __name__ == "__main__":
    main()
