"""gtk_reader.py TARGET: the X clipboard's TARGET as GTK reads it, written
out in UTF-8."""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
contents = clipboard.wait_for_contents(Gdk.Atom.intern(sys.argv[1], False))
text = contents.get_text() if contents is not None else None
if text is None:
    sys.exit("gtk_reader: no text")
sys.stdout.buffer.write(text.encode("utf-8"))
