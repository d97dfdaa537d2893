#!/usr/bin/env python3
"""x11_press_test.py CLIPQUOTE ODD_OWNER: the Linux program's press on a
private X server (Xvfb), against owners that behave and owners that do not,
with what it serves read back by real X clients."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CLIPQUOTE = ""
ODD_OWNER = ""
TK_OWNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tk_owner.py")
KILL_TEMPORARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "x11-kill-temporary")
ROOT_WINDOWS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "x11-root-windows")

# Bounds on waits for other programs; never the measure of a test.
PROGRAM_BOUND = 60
LINE_BOUND = 10
# What a press on a server that stopped may take: its bound on the server
# (5 s), with room for a busy machine; a press that waits without end fails.
STOPPED_SERVER_BOUND = 30
# The owner's bound (a second) that users rely on: a press on a stopped
# owner waits it out whole, and then ends; an owner that answers within
# twice the bound, but after it, is not waited for. Neither is a measure of
# the press's own time, which a busy machine stretches.
OWNER_BOUND = 1.0
NEARLY_TWICE_THE_OWNER_BOUND_MS = 1900
# The quoted secret's lifetime (10 s), with room for a busy machine: a
# secret served on without end fails.
SECRET_LIFETIME_BOUND = 40


def quoted(text: bytes, prefix: bytes) -> bytes:
    """The quoting rule, written out on its own: the prefix at the head of a
    non-empty text and after every LF that has a byte after it."""
    if not text:
        return text
    return prefix + re.sub(rb"\n(?=.)", b"\n" + prefix, text, flags=re.S)


class XServer:
    """Xvfb on a display number of its own choosing."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "640x480x24"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def stop(self):
        self.resume()
        self.process.terminate()
        self.process.wait(PROGRAM_BOUND)


class OddOwner:
    """odd_owner in one of its modes, owning the clipboard until stopped."""

    def __init__(self, env, mode, text=None, directory=None):
        arguments = [ODD_OWNER, mode]
        if text is not None:
            path = os.path.join(directory, "owner-text")
            with open(path, "wb") as file:
                file.write(text)
            arguments.append(path)
        self.process = subprocess.Popen(arguments, env=env, stdout=subprocess.PIPE)
        self.expect_line("ready")

    def expect_line(self, wanted):
        line = self.process.stdout.readline().decode().strip()
        if line != wanted:
            raise AssertionError(f"odd_owner said {line!r}, not {wanted!r}")

    def report(self):
        """What it says as it ends: whether it still owned the clipboard, and
        whether it ever wrote into a window that was gone."""
        if self.process.poll() is not None:
            self.process.stdout.close()
            return ["ended"]
        self.process.terminate()
        out, _ = self.process.communicate(timeout=PROGRAM_BOUND)
        return out.decode().split("\n")[:-1]

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate(timeout=PROGRAM_BOUND)


class X11PressTest(unittest.TestCase):
    def setUp(self):
        # A server for each test, so that the windows a test counts are its
        # own: a client that ends (a serving process, once another client
        # takes the clipboard) hands its window ids to the next one.
        self.server = XServer()
        self.env = dict(os.environ, DISPLAY=self.server.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.directory = tempfile.mkdtemp(prefix="x11-press-", dir=os.getcwd())
        self.owners = []

    def tearDown(self):
        for owner in self.owners:
            owner.stop()
        self.server.stop()
        shutil.rmtree(self.directory)

    def own(self, mode, text=None, env=None):
        owner = OddOwner(env or self.env, mode, text, self.directory)
        self.owners.append(owner)
        return owner

    def press(self, *arguments, bound=PROGRAM_BOUND):
        result = subprocess.run([CLIPQUOTE, *arguments], env=self.env, capture_output=True, timeout=bound)
        return result.returncode, result.stderr.decode()

    def clipboard(self, target="UTF8_STRING", reader="xclip"):
        commands = {
            "xclip": ["xclip", "-o", "-selection", "clipboard", "-t", target],
            "xsel": ["xsel", "--output", "--clipboard"],
            # Tk, a toolkit's clipboard, through Debian's own Python.
            "tk": ["/usr/bin/python3", "-c",
                   "import sys, tkinter; root = tkinter.Tk(); root.withdraw();"
                   "sys.stdout.buffer.write(root.clipboard_get(type='UTF8_STRING').encode())"],
        }
        result = subprocess.run(commands[reader], env=self.env, capture_output=True, timeout=PROGRAM_BOUND)
        self.assertEqual(result.returncode, 0, f"{reader} could not read {target}: {result.stderr!r}")
        return result.stdout

    def wait_for_owner(self, xclip):
        """xclip's last word before it waits for readers comes just before
        it sends its claim on the clipboard to the server: from then on the
        claim is a flush away, and no event tells when it is made, so the
        clipboard is asked for its targets until it answers (bounded)."""
        while b"Waiting for selection request" not in xclip.stderr.readline():
            self.assertIsNone(xclip.poll(), "xclip ended before it owned the clipboard")
        deadline = time.monotonic() + LINE_BOUND
        while subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"], env=self.env,
                             capture_output=True, timeout=PROGRAM_BOUND).returncode != 0:
            self.assertLess(time.monotonic(), deadline, "xclip never owned the clipboard")

    def windows(self):
        """The windows of the root window: every client's own, as they are
        at one moment."""
        result = subprocess.run([ROOT_WINDOWS], env=self.env, capture_output=True, text=True,
                                timeout=PROGRAM_BOUND, check=True)
        return set(result.stdout.split())

    def wait_for_windows(self, wanted, why):
        """Waits (bounded) until the root window's windows are WANTED: a
        keeper ends at its own moment once its owner is gone."""
        deadline = time.monotonic() + LINE_BOUND
        while self.windows() != wanted:
            self.assertLess(time.monotonic(), deadline, f"{why}: windows {self.windows()}, not {wanted}")
            time.sleep(0.05)

    def start_xclip(self, text):
        path = os.path.join(self.directory, "xclip-text")
        with open(path, "wb") as file:
            file.write(text)
        xclip = subprocess.Popen(["xclip", "-verbose", "-i", "-selection", "clipboard", path], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(lambda: (xclip.kill(), xclip.communicate(timeout=PROGRAM_BOUND)))
        self.wait_for_owner(xclip)
        return xclip

    def assert_one_line_why(self, stderr):
        self.assertRegex(stderr, r"\Aclipquote: [^\n]+\n\Z")

    def test_texts_and_prefixes(self):
        texts = [
            b"plain\n",
            b"a\r\nb\r\n",
            b"no final line break",
            b"caf\xe9 \xff\xfe bytes that are not UTF-8\n",
            b"nul \x00 inside\n\x00\n",
            b"\n\nblank lines\n\n",
            "caf\u00e9 \u2603 UTF-8\n".encode(),
        ]
        prefixes = [([], b">"), (["> "], b"> "), (["you", "said:"], b"you said:")]
        for text in texts:
            for arguments, prefix in prefixes:
                with self.subTest(text=text, arguments=arguments):
                    owner = self.own("text", text)
                    status, stderr = self.press(*arguments)
                    self.assertEqual((status, stderr), (0, ""))
                    self.assertEqual(self.clipboard(), quoted(text, prefix))
                    self.assertEqual(owner.report(), ["not owner"])

    def test_a_hundred_megabytes_in_parts(self):
        line = b"0123456789abcdefghijklmnopqrstuvwxyz\r\n"
        text = (line * (100_000_000 // len(line) + 1))[:100_000_000]
        self.own("text", text)
        self.assertEqual(self.press("> "), (0, ""))
        self.assertEqual(self.clipboard(), quoted(text, b"> "))

    def test_no_display(self):
        env = {name: value for name, value in self.env.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run([CLIPQUOTE], env=env, capture_output=True, timeout=PROGRAM_BOUND)
        self.assertEqual(result.returncode, 10)
        self.assert_one_line_why(result.stderr.decode())

    def test_nothing_to_quote_leaves_the_clipboard_as_it_was(self):
        for mode, text in [("text", b""), ("image", None)]:
            with self.subTest(mode=mode, text=text):
                owner = self.own(mode, text)
                windows = self.windows()
                self.assertEqual(self.press(), (0, ""))
                self.assertEqual(self.windows() - windows, set(), "the press left a window behind")
                self.assertEqual(owner.report(), ["owner"])

    def test_no_owner(self):
        self.own("text", b"goes away\n").report()
        self.assertEqual(self.press(), (0, ""))

    def test_owners_that_answer_in_their_own_way(self):
        # Several parts in slow-incr; bytes above ASCII, which are Latin-1 in STRING.
        text = b"caf\xe9 line one\nline two\n" * 1000
        cases = [
            # mode, what is served, with the hint
            ("no-targets", quoted(text, b">"), None),
            ("latin1", quoted(text.decode("latin-1").encode(), b">"), None),
            ("slow-incr", quoted(text, b">"), None),
            ("hint", quoted(text, b">"), b"secret"),
        ]
        for mode, expected, hint in cases:
            with self.subTest(mode=mode):
                self.own(mode, text)
                self.assertEqual(self.press(), (0, ""))
                self.assertEqual(self.clipboard(), expected)
                targets = self.clipboard("TARGETS").split()
                self.assertEqual(b"x-kde-passwordManagerHint" in targets, hint is not None, targets)
                if hint is not None:
                    self.assertEqual(self.clipboard("x-kde-passwordManagerHint"), hint)

    def test_a_quoted_secret_is_gone_after_its_lifetime(self):
        # The program's own lifetime of a secret (10 s), once: the serving
        # function's tests give it shorter ones.
        owner = self.own("hint", b"hunter2")
        self.assertEqual(self.press(), (0, ""))
        self.assertEqual(self.clipboard(), b">hunter2")
        self.assertEqual(self.clipboard("x-kde-passwordManagerHint"), b"secret")
        deadline = time.monotonic() + SECRET_LIFETIME_BOUND
        while subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"], env=self.env,
                             capture_output=True, timeout=PROGRAM_BOUND).returncode == 0:
            self.assertLess(time.monotonic(), deadline, "the quoted secret is still on the clipboard")
            time.sleep(0.1)
        self.assertEqual(owner.report(), ["not owner"])

    def test_owners_that_fail_leave_the_clipboard_as_it_was(self):
        text = b"line one\nline two\n" * 1000
        cases = [
            # mode, status, what the owner says at its end, whether a window
            # is kept for the owner's late answer
            ("silent", 2, ["owner"], True),
            ("silent-text", 2, ["owner"], True),
            ("bad-targets", 3, ["owner"], False),
            ("wrong-type", 3, ["owner"], False),
            ("wrong-format", 3, ["owner"], False),
            ("hint-refused", 3, ["owner"], False),
            ("unfinished-incr", 3, ["owner"], True),
            ("huge-claim", 3, ["owner"], False),
            ("die-mid-incr", 3, ["ended"], False),
        ]
        for mode, status, report, keeps in cases:
            with self.subTest(mode=mode):
                before = self.windows()
                owner = self.own(mode, text)
                windows = self.windows()
                got, stderr = self.press()
                self.assertEqual(got, status, stderr)
                self.assert_one_line_why(stderr)
                self.assertEqual(len(self.windows() - windows), 1 if keeps else 0)
                self.assertEqual(owner.report(), report)
                self.wait_for_windows(before, "the owner gone, its keeper stays")

    def test_a_copy_made_while_the_press_reads_stays(self):
        # Copied anew after the press asked for the text, before the owner
        # answered: by another window, and by the owner itself.
        for mode, report in [("copied-meanwhile", ["not owner"]), ("recopied", ["owner"])]:
            with self.subTest(mode=mode):
                owner = self.own(mode, b"older copy\n")
                status, stderr = self.press()
                self.assertEqual(status, 11, stderr)
                self.assert_one_line_why(stderr)
                self.assertEqual(self.clipboard(), b"newer copy\n")
                self.assertEqual(owner.report(), report)

    def test_timestamp_is_the_time_the_text_was_asked_for(self):
        # The owner answers once the server's time has passed the request's:
        # a time of the serving process's own would be later.
        owner = self.own("stamped", b"stamped\n")
        self.assertEqual(self.press(), (0, ""))
        line = owner.process.stdout.readline().decode()
        asked = re.fullmatch(r"asked at (\d+)\n", line)
        self.assertIsNotNone(asked, line)
        self.assertEqual(self.clipboard(), b">stamped\n")
        self.assertEqual(int(self.clipboard("TIMESTAMP")), int(asked.group(1)))

    def test_texts_are_read_whole_however_they_are_sent(self):
        cases = [
            # More than one read of a property takes (4 MB), in one property;
            # no more than that, as the owner must put it all there within the
            # second an owner has to answer, on a busy machine too.
            ("one-property", b"a line of five megabytes in one property\n" * 125_000),
            # An INCR that announces less than it sends: the size is a lower bound.
            ("short-claim", b"line one\nline two\n" * 2000),
        ]
        for mode, text in cases:
            with self.subTest(mode=mode):
                self.own(mode, text)
                self.assertEqual(self.press(), (0, ""))
                self.assertEqual(self.clipboard(), quoted(text, b">"))

    def test_a_stopped_server_ends_the_press(self):
        owner = self.own("text", b"kept\n")
        self.server.pause()
        try:
            status, stderr = self.press(bound=STOPPED_SERVER_BOUND)
        finally:
            self.server.resume()
        self.assertEqual(status, 10, stderr)
        self.assert_one_line_why(stderr)
        self.assertEqual(owner.report(), ["owner"])

    def test_a_server_that_stops_mid_press_ends_it(self):
        # The owner stops the server once it has answered TARGETS: the press
        # hears the answer, and then nothing more. Whichever of its waits
        # comes first ends it: the one on the owner's next answer (status 2,
        # the owner did not answer), or one on the server (status 3).
        env = dict(self.env, ODD_OWNER_SERVER_PID=str(self.server.process.pid))
        owner = self.own("stop-server", b"kept\n", env)
        try:
            status, stderr = self.press(bound=STOPPED_SERVER_BOUND)
        finally:
            self.server.resume()
        self.assertIn(status, (2, 3), stderr)
        self.assert_one_line_why(stderr)
        self.assertEqual(owner.report(), ["owner"])

    def test_an_owner_that_goes_on_late_writes_into_a_window_that_is_there(self):
        # Late by 3 s, and by less than twice the owner's bound: a bound
        # doubled would wait for that one. A busy moment of the press's only
        # makes it give up later still.
        cases = [("late", 2, {}), ("late", 2, {"ODD_OWNER_LATE_MS": str(NEARLY_TWICE_THE_OWNER_BOUND_MS)}),
                 ("paused-incr", 3, {})]
        for mode, status, late in cases:
            with self.subTest(mode=mode, late=late):
                owner = self.own(mode, b"line one\nline two\n" * 1000, dict(self.env, **late))
                got, stderr = self.press()
                self.assertEqual(got, status, stderr)
                self.assert_one_line_why(stderr)
                owner.expect_line("answered")
                self.assertEqual(owner.report(), ["owner"])

    def test_a_stopped_owner_keeps_its_text(self):
        path = os.path.join(self.directory, "stopped-text")
        with open(path, "wb") as file:
            file.write(b"kept\n")
        xclip = subprocess.Popen(["xclip", "-verbose", "-i", "-selection", "clipboard", path], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            self.wait_for_owner(xclip)
            xclip.send_signal(signal.SIGSTOP)
            windows = self.windows()
            took = []
            for _ in range(3):
                start = time.monotonic()
                status, stderr = self.press()
                took.append(time.monotonic() - start)
                self.assertEqual(status, 2, stderr)
                self.assert_one_line_why(stderr)
                # The owner's wait, not the press lock's: the lock is not
                # kept with the request that waits.
                self.assertIn("clipboard's owner", stderr)
            self.assertGreaterEqual(min(took), OWNER_BOUND, took)
            # One request waits for the owner, however often it is pressed against.
            self.assertEqual(len(self.windows() - windows), 1)
            xclip.send_signal(signal.SIGCONT)
            self.assertEqual(self.clipboard(), b"kept\n")
            self.assertIsNone(xclip.poll())
        finally:
            xclip.kill()
            xclip.communicate(timeout=PROGRAM_BOUND)

    def test_a_kill_of_kept_clients_ends_no_press(self):
        # A wallpaper setter's kill of every client kept after its end
        # (x11-kill-temporary) finds none of the press's: the numbers such a
        # kill would free, and a press would find in its record, never go to
        # the next clients, and nothing is ended.
        stopped = self.start_xclip(b"stopped\n")
        stopped.send_signal(signal.SIGSTOP)
        self.assertEqual(self.press()[0], 2)
        subprocess.run([sys.executable, KILL_TEMPORARY], env=self.env, check=True, timeout=PROGRAM_BOUND)
        self.own("text", b"new\n")
        self.assertEqual(self.press(), (0, ""))
        stopped.kill()
        stopped.wait(PROGRAM_BOUND)
        self.assertEqual(self.press(), (0, ""))
        self.assertEqual(self.clipboard(), b">>new\n")

    def test_presses_killed_as_they_read_leave_no_client(self):
        # Presses on the program's own served text, ended by TERM or KILL at
        # moments spread over their reading: however each ends, it leaves no
        # X client, nor any window, behind (a press that ended first served
        # its text in place of the one before, in as many windows).
        self.own("text", b"a line of ten megabytes of text\n" * 330_000)
        self.assertEqual(self.press(), (0, ""))
        windows = len(self.windows())
        for round_number in range(40):
            press = subprocess.Popen([CLIPQUOTE], env=self.env, stderr=subprocess.DEVNULL)
            time.sleep(round_number % 10 * 0.01)  # where it is hit, not what is checked
            press.send_signal(signal.SIGTERM if round_number % 2 else signal.SIGKILL)
            press.wait(PROGRAM_BOUND)
        deadline = time.monotonic() + LINE_BOUND
        while len(self.windows()) != windows:
            self.assertLess(time.monotonic(), deadline, f"windows {self.windows()} left, not {windows}")
            time.sleep(0.05)
        self.assertTrue(self.clipboard().startswith(b">"))

    def test_xclip_as_the_owner(self):
        # xclip sends a text larger than its part size in parts, announced by
        # an INCR property that names no size.
        for text in [b"a\r\nb\n", b"a line of a text that xclip sends in parts\n" * 500_000]:
            with self.subTest(size=len(text)):
                path = os.path.join(self.directory, "xclip-text")
                with open(path, "wb") as file:
                    file.write(text)
                xclip = subprocess.Popen(["xclip", "-verbose", "-i", "-selection", "clipboard", path], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                try:
                    self.wait_for_owner(xclip)
                    self.assertEqual(self.press("> "), (0, ""))
                    self.assertEqual(self.clipboard(), quoted(text, b"> "))
                finally:
                    xclip.kill()
                    xclip.communicate(timeout=PROGRAM_BOUND)

    def test_a_toolkit_owner(self):
        # A small text, and one larger than the largest request without the
        # BIG-REQUESTS extension.
        for text in ["caf\u00e9\r\nsecond line\n", "a line of a larger text\n" * 50_000]:
            with self.subTest(size=len(text)):
                path = os.path.join(self.directory, "tk-text")
                with open(path, "w", encoding="utf-8", newline="") as file:
                    file.write(text)
                owner = subprocess.Popen(["/usr/bin/python3", TK_OWNER, path], env=self.env, stdout=subprocess.PIPE)
                try:
                    self.assertEqual(owner.stdout.readline(), b"ready\n")
                    self.assertEqual(self.press("> "), (0, ""))
                    self.assertEqual(self.clipboard(), quoted(text.encode(), b"> "))
                finally:
                    owner.kill()
                    owner.communicate(timeout=PROGRAM_BOUND)

    def test_real_clients_read_what_is_served(self):
        text = "caf\u00e9\r\nsecond line\n".encode()
        for reader in ["xclip", "xsel", "tk"]:
            with self.subTest(reader=reader):
                self.own("text", text)
                self.assertEqual(self.press("> "), (0, ""))
                self.assertEqual(self.clipboard(reader=reader), quoted(text, b"> "))

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("setpriv") and shutil.which("prlimit"),
                         "a press as a user of its own needs root")
    def test_a_press_that_can_start_no_process_serves_its_text_itself(self):
        # Run as a user of no other process, allowed none but the press: it
        # can start no serving process once it has the quoted text, and
        # serves it itself until another client copies, rather than leave
        # the clipboard to no one.
        text = b"one\ntwo\n"
        self.own("text", text)
        alone = ["setpriv", "--reuid=64321", "--regid=64321", "--clear-groups", "prlimit", "--nproc=1", "--"]
        # LeakSanitizer's look at the end takes a thread, which the limit
        # refuses too (a sanitized build's).
        options = ":".join(filter(None, [self.env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        # A copy that user can reach, wherever the build tree lies (a clone in
        # root's home is not), whatever TMPDIR is.
        reachable = tempfile.mkdtemp(prefix="x11-press-alone-", dir="/tmp")
        self.addCleanup(shutil.rmtree, reachable)
        os.chmod(reachable, 0o755)
        program = shutil.copy2(CLIPQUOTE, os.path.join(reachable, "clipquote"))
        press = subprocess.Popen(alone + [program], env=dict(self.env, ASAN_OPTIONS=options),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(lambda: (press.kill(), press.communicate(timeout=PROGRAM_BOUND)))
        deadline = time.monotonic() + LINE_BOUND
        while self.clipboard() != quoted(text, b">"):
            if press.poll() is not None:
                self.fail(f"the press ended with {press.returncode}: {press.communicate()[1]!r}")
            self.assertLess(time.monotonic(), deadline, "the quoted text was not served")
            time.sleep(0.05)
        self.assertIsNone(press.poll(), "the press ended, and its text with it")
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"newer\n", env=self.env,
                       timeout=PROGRAM_BOUND, check=True)
        _, stderr = press.communicate(timeout=PROGRAM_BOUND)
        self.assertEqual((press.returncode, stderr), (0, b""))
        self.assertEqual(self.clipboard(), b"newer\n")

    def test_presses_nest(self):
        self.own("text", b"once\n")
        for _ in range(3):
            self.assertEqual(self.press(), (0, ""))
        self.assertEqual(self.clipboard(), quoted(quoted(quoted(b"once\n", b">"), b">"), b">"))

    def test_overlapping_presses_nest(self):
        # The owner takes seconds to send its text: whichever press reads it,
        # the other overlaps it, and quotes what it leaves.
        text = b"line one\nline two\n" * 1000
        self.own("slow-incr", text)
        presses = [subprocess.Popen([CLIPQUOTE], env=self.env, stderr=subprocess.PIPE) for _ in range(2)]
        for press in presses:
            _, stderr = press.communicate(timeout=PROGRAM_BOUND)
            self.assertEqual((press.returncode, stderr), (0, b""))
        self.assertEqual(self.clipboard(), quoted(quoted(text, b">"), b">"))


if __name__ == "__main__":
    CLIPQUOTE, ODD_OWNER = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
