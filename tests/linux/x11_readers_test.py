#!/usr/bin/env python3
"""x11_readers_test.py CLIPQUOTE ODD_OWNER: what a press serves, read by the
toolkits users paste into (Tk, GTK, Qt, Java) and by xclip, on a private X
server (Xvfb): a large text whole, and STRING in Latin-1."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from x11_press_test import PROGRAM_BOUND, OddOwner, XServer, quoted

CLIPQUOTE = ""
ODD_OWNER = ""
READERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "readers")
# Debian's own Python, which has Tk, GTK's and Qt's bindings.
PYTHON = "/usr/bin/python3"


def reader_command(reader, target):
    if reader == "xclip":
        return ["xclip", "-o", "-selection", "clipboard", "-t", target]
    if reader == "java":
        # Java asks for the text in the form it likes best.
        return ["java", os.path.join(READERS, "ClipboardReader.java")]
    if reader == "qt":
        return [PYTHON, os.path.join(READERS, "qt_reader.py")]
    return [PYTHON, os.path.join(READERS, f"{reader}_reader.py"), target]


def large_text():
    """Ten megabytes of lines with characters beyond ASCII, of which more
    than the most any reader takes in one property."""
    line = "a line of a larger text, caf\u00e9 \u2603 and \U0001f600\n".encode()
    return line * (10_000_000 // len(line) + 1)


class X11ReadersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = XServer()
        cls.env = dict(os.environ, DISPLAY=cls.server.display)
        cls.env.pop("WAYLAND_DISPLAY", None)
        cls.directory = tempfile.mkdtemp(prefix="x11-readers-", dir=os.getcwd())

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.directory)

    def press_on(self, mode, text):
        """The clipboard's TEXT, offered as MODE has it, quoted by a press."""
        owner = OddOwner(self.env, mode, text, self.directory)
        self.addCleanup(owner.stop)
        result = subprocess.run([CLIPQUOTE], env=self.env, capture_output=True, timeout=PROGRAM_BOUND)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def read(self, reader, target="UTF8_STRING"):
        result = subprocess.run(reader_command(reader, target), env=self.env, capture_output=True,
                                timeout=PROGRAM_BOUND)
        self.assertEqual(result.returncode, 0, f"{reader} could not read {target}: {result.stderr[-2000:]!r}")
        return result.stdout

    def test_every_reader_gets_a_large_text_whole(self):
        text = large_text()
        self.press_on("text", text)
        wanted = quoted(text, b">")
        for reader in ["xclip", "tk", "gtk", "qt", "java"]:
            with self.subTest(reader=reader):
                read = self.read(reader)
                self.assertEqual(len(read), len(wanted), f"{reader} got {len(read)} bytes of {len(wanted)}")
                self.assertTrue(read == wanted, f"{reader} got other bytes")

    def test_string_is_latin1(self):
        cases = [
            # An owner of STRING alone: its Latin-1 text, quoted, in Latin-1.
            ("latin1", b"caf\xe9 \xff\n\xa0second\n", ">caf\u00e9 \u00ff\n>\u00a0second\n"),
            # Characters beyond Latin-1 are each one '?'.
            ("text", "caf\u00e9 \u2013 \u2603 \U0001f600\n".encode(), ">caf\u00e9 ? ? ?\n"),
        ]
        for mode, text, wanted in cases:
            self.press_on(mode, text)
            with self.subTest(mode=mode, reader="xclip"):
                self.assertEqual(self.read("xclip", "STRING"), wanted.encode("latin-1"))
            for reader in ["tk", "gtk"]:
                with self.subTest(mode=mode, reader=reader):
                    self.assertEqual(self.read(reader, "STRING"), wanted.encode())


if __name__ == "__main__":
    CLIPQUOTE, ODD_OWNER = sys.argv[1], sys.argv[2]
    import x11_press_test
    x11_press_test.ODD_OWNER = ODD_OWNER
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
