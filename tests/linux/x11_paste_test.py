#!/usr/bin/env python3
"""x11_paste_test.py CLIPQUOTE_PASTE ODD_OWNER: clipquote-paste on a private X
server (Xvfb): the quoted text read back from the focused window of a real
toolkit or terminal, not from the clipboard, and the clipboard's original
given back afterwards."""

import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11_press_test import LINE_BOUND, PROGRAM_BOUND, OddOwner, XServer, quoted  # noqa: E402

CLIPQUOTE_PASTE = ""
ODD_OWNER = ""
PASTE_WINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "paste", "paste_window.py")
# Debian's Python, with Tk and GTK.
SYSTEM_PYTHON = "/usr/bin/python3"
NOT_PASTED = 12


class PasteWindow:
    """paste_window.py's window of KIND, with the focus."""

    def __init__(self, env, kind, directory):
        self.directory = directory
        self.process = subprocess.Popen([SYSTEM_PYTHON, PASTE_WINDOW, kind], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().split()
        if not line or line[0] != "ready":
            raise AssertionError(f"{kind} did not start: {line!r}")

    def held(self):
        path = os.path.join(self.directory, "held")
        self.process.stdin.write(f"text {path}\n")
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != "done":
            raise AssertionError("the window did not say what it holds")
        with open(path, "rb") as file:
            return file.read()

    def stop(self):
        if self.process.returncode is None:
            self.process.kill()
            self.process.communicate(timeout=PROGRAM_BOUND)


class Xlib:
    """The few calls of libX11 the test makes itself: the focus set (None),
    and which keys are down."""

    def __init__(self, display):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.lib.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self.lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.lib.XOpenDisplay(display.encode())
        if not self.display:
            raise AssertionError("libX11 could not open the display")

    def focus_nothing(self):
        self.lib.XSetInputFocus(self.display, 0, 0, 0)  # None, RevertToNone, CurrentTime
        self.lib.XSync(self.display, 0)

    def keys_down(self):
        keys = ctypes.create_string_buffer(32)
        self.lib.XQueryKeymap(self.display, keys)
        return [code for code in range(256) if keys.raw[code // 8] >> (code % 8) & 1]

    def close(self):
        self.lib.XCloseDisplay(self.display)


class X11PasteTest(unittest.TestCase):
    def setUp(self):
        self.server = XServer()
        self.env = dict(os.environ, DISPLAY=self.server.display)
        for name in ("WAYLAND_DISPLAY", "CLIPQUOTE_PASTE_KEYS"):
            self.env.pop(name, None)
        self.directory = tempfile.mkdtemp(prefix="x11-paste-", dir=os.getcwd())
        self.stops = []

    def tearDown(self):
        for stop in reversed(self.stops):
            stop()
        self.server.stop()
        shutil.rmtree(self.directory)

    def own(self, mode, text):
        owner = OddOwner(self.env, mode, text, self.directory)
        self.stops.append(owner.stop)
        return owner

    def window(self, kind):
        window = PasteWindow(self.env, kind, self.directory)
        self.stops.append(window.stop)
        return window

    def xlib(self):
        xlib = Xlib(self.server.display)
        self.stops.append(xlib.close)
        return xlib

    def paste(self, *arguments, env=None):
        result = subprocess.run([CLIPQUOTE_PASTE, *arguments], env=env or self.env, capture_output=True,
                                timeout=PROGRAM_BOUND)
        return result.returncode, result.stderr.decode()

    def clipboard(self, target="UTF8_STRING"):
        """TARGET of the clipboard, or None when it is not served."""
        return self.clipboard_of("clipboard", target)

    def clipboard_of(self, selection, target="UTF8_STRING"):
        result = subprocess.run(["xclip", "-o", "-selection", selection, "-t", target], env=self.env,
                                capture_output=True, timeout=PROGRAM_BOUND)
        return result.stdout if result.returncode == 0 else None

    def assert_not_pasted(self, status, stderr):
        self.assertEqual(status, NOT_PASTED, stderr)
        self.assertRegex(stderr, r"\Aclipquote-paste: [^\n]+\n\Z")

    def assert_original_back(self, text, hint=None):
        self.assertEqual(self.clipboard(), text)
        self.assertEqual(self.clipboard("x-kde-passwordManagerHint"), hint)

    def test_pastes_into_each_toolkit_then_gives_the_original_back(self):
        cases = [
            ("tk-text", [], b">"),
            ("gtk-entry", ["> "], b"> "),
            ("gtk-textview", ["you", "said:"], b"you said:"),
        ]
        text = "line one\ncaf\u00e9 \u2603\n\nlast".encode()
        for kind, arguments, prefix in cases:
            with self.subTest(kind=kind):
                owner = self.own("text", text)
                window = self.window(kind)
                self.assertEqual(self.paste(*arguments), (0, ""))
                self.assertEqual(window.held(), quoted(text, prefix))
                self.assert_original_back(text)
                self.assertEqual(owner.report(), ["not owner"])
                window.stop()

    def test_a_secret_comes_back_with_its_mark(self):
        self.own("hint", b"hunter2")
        window = self.window("tk-text")
        self.assertEqual(self.paste(), (0, ""))
        self.assertEqual(window.held(), b">hunter2")
        self.assert_original_back(b"hunter2", b"secret")

    def test_held_modifiers_are_let_go_of_and_nothing_stays_held(self):
        xlib = self.xlib()
        self.own("text", b"held\n")
        window = self.window("tk-text")
        # The hotkey's modifiers, still down as the press begins.
        subprocess.run(["xdotool", "keydown", "ctrl+alt"], env=self.env, check=True, timeout=PROGRAM_BOUND)
        self.assertEqual(len(xlib.keys_down()), 2)
        self.assertEqual(self.paste(), (0, ""))
        self.assertEqual(window.held(), b">held\n")
        self.assertEqual(xlib.keys_down(), [])
        self.assert_original_back(b"held\n")

    def focus_window_of(self, pid):
        """Whether a shown window of process PID now has the focus."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env,
                               capture_output=True, text=True, timeout=PROGRAM_BOUND).stdout.split()
        return bool(found) and subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], env=self.env,
                                              capture_output=True, timeout=PROGRAM_BOUND).returncode == 0

    def terminal(self, command, keys=None):
        """Pastes into COMMAND's terminal, running cat into a file: the
        press's status and line, and what came into the file."""
        path = os.path.join(self.directory, "typed")
        ready = os.path.join(self.directory, "cat-ready")
        for stale in (path, ready):
            if os.path.exists(stale):
                os.remove(stale)
        open(path, "wb").close()
        # The terminal's echo off before cat runs: what is pasted reaches cat
        # as it came, and is not shown again.
        terminal = subprocess.Popen([*command, "-e", "sh", "-c", f"stty -echo; : > {ready}; exec cat > {path}"],
                                    env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.stops.append(lambda: (terminal.kill(), terminal.wait(PROGRAM_BOUND)))
        # Its window is focused once it is shown: until then, the focus
        # cannot go to it.
        deadline = time.monotonic() + LINE_BOUND
        while not self.focus_window_of(terminal.pid):
            self.assertLess(time.monotonic(), deadline, f"{command[0]} showed no window to focus")
            time.sleep(0.05)
        env = dict(self.env, CLIPQUOTE_PASTE_KEYS=keys) if keys else self.env
        while not os.path.exists(ready):
            self.assertLess(time.monotonic(), deadline, f"{command[0]} ran no shell")
            time.sleep(0.05)
        status, stderr = self.paste(env=env)
        deadline = time.monotonic() + LINE_BOUND
        with open(path, "rb") as file:
            typed = file.read()
            while status == 0 and typed != b">one\n>two\n" and time.monotonic() < deadline:
                time.sleep(0.05)
                typed += file.read()
        return status, stderr, typed

    def test_terminals_with_their_own_paste_keys(self):
        # st pastes CLIPBOARD with Ctrl+Shift+V. xterm pastes it with no key
        # as it comes: its Shift+Insert pastes PRIMARY (which holds a text
        # here, which must not land), and CLIPBOARD only where it is set to.
        cases = [
            (["stterm"], None, 0, b">one\n>two\n"),
            (["xterm", "-xrm", "XTerm*selectToClipboard: true"], "shift+insert", 0, b">one\n>two\n"),
            (["xterm"], None, NOT_PASTED, b""),
            # A hotkey's choice of keys over the table's: Ctrl+V is no
            # paste in st.
            (["stterm"], "ctrl+v", NOT_PASTED, b""),
        ]
        self.own_primary(b"primary\n")
        for command, keys, wanted_status, wanted in cases:
            with self.subTest(command=command, keys=keys):
                self.own("text", b"one\ntwo\n")
                status, stderr, typed = self.terminal(command, keys)
                self.assertEqual(status, wanted_status, stderr)
                self.assertEqual(typed, wanted)
                self.assertEqual(self.clipboard(), b"one\ntwo\n" if status == 0 else b">one\n>two\n")

    def own_primary(self, text):
        """PRIMARY served with TEXT by xclip, until the test ends."""
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "primary", "-i"], env=self.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner.stdin.write(text)
        owner.stdin.close()
        self.stops.append(lambda: (owner.kill(), owner.wait(PROGRAM_BOUND)))
        # As long as a program may take to start on a busy machine.
        deadline = time.monotonic() + PROGRAM_BOUND
        while self.clipboard_of("primary") != text:
            self.assertLess(time.monotonic(), deadline, "xclip did not serve PRIMARY")
            time.sleep(0.05)

    def test_no_window_or_one_that_takes_no_paste_leaves_the_quoted_text(self):
        for case in ("no window", "focus on nothing", "tk-none"):
            with self.subTest(case=case):
                self.own("text", b"left\n")
                if case == "focus on nothing":
                    self.window("tk-text")
                    self.xlib().focus_nothing()
                elif case == "tk-none":
                    self.window("tk-none")
                self.assert_not_pasted(*self.paste())
                self.assertEqual(self.clipboard(), b">left\n")
                self.assertIsNone(self.clipboard("x-kde-passwordManagerHint"))

    def test_the_quoted_text_waiting_for_its_paste_is_marked_secret(self):
        self.own("text", b"waiting\n")
        self.window("tk-none")
        press = subprocess.Popen([CLIPQUOTE_PASTE], env=self.env, stderr=subprocess.PIPE)
        deadline = time.monotonic() + LINE_BOUND
        while self.clipboard() != b">waiting\n":
            self.assertLess(time.monotonic(), deadline, "the quoted text was never served")
        self.assertEqual(self.clipboard("x-kde-passwordManagerHint"), b"secret")
        _, stderr = press.communicate(timeout=PROGRAM_BOUND)
        self.assert_not_pasted(press.returncode, stderr.decode())
        self.assertIsNone(self.clipboard("x-kde-passwordManagerHint"))

    def test_an_unknown_key_setting_touches_nothing(self):
        owner = self.own("text", b"kept\n")
        window = self.window("tk-text")
        status, stderr = self.paste(env=dict(self.env, CLIPQUOTE_PASTE_KEYS="alt+v"))
        self.assertEqual(status, 1)
        self.assertRegex(stderr, r"\Aclipquote-paste: [^\n]*CLIPQUOTE_PASTE_KEYS[^\n]+\n\Z")
        self.assertEqual(window.held(), b"")
        self.assertEqual(owner.report(), ["owner"])

    def test_presses_at_once_paste_in_turn(self):
        self.own("text", b"one\n")
        window = self.window("tk-text")
        presses = [subprocess.Popen([CLIPQUOTE_PASTE, prefix], env=self.env, stderr=subprocess.PIPE)
                   for prefix in ("A ", "B ")]
        for press in presses:
            _, stderr = press.communicate(timeout=PROGRAM_BOUND)
            self.assertEqual((press.returncode, stderr), (0, b""))
        self.assertIn(window.held(), (b"A one\nB one\n", b"B one\nA one\n"))
        self.assert_original_back(b"one\n")

    def test_ten_megabytes_pasted_whole(self):
        line = b"0123456789abcdefghijklmnopqrstuvwxyz\n"
        text = (line * (10_000_000 // len(line) + 1))[:10_000_000]
        self.own("text", text)
        window = self.window("tk-text")
        self.assertEqual(self.paste("> "), (0, ""))
        self.assertEqual(window.held(), quoted(text, b"> "))
        self.assert_original_back(text)


if __name__ == "__main__":
    CLIPQUOTE_PASTE, ODD_OWNER = sys.argv[1], sys.argv[2]
    import x11_press_test

    x11_press_test.ODD_OWNER = ODD_OWNER
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
