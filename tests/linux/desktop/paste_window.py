"""paste_window.py gtk|tk FILE: a window with a text field that has the
focus, whose text is written to FILE (replaced whole) each time it changes,
as a paste into it leaves it: GTK 3 (a Wayland window under
GDK_BACKEND=wayland, app_id clipquote-test-gtk) or Tk (an X window, class
ClipquoteTestTk). Says "ready" on standard output once it is shown."""

import os
import sys


def write(path, text):
    part = path + ".part"
    with open(part, "wb") as out:
        out.write(text.encode("utf-8", "surrogateescape"))
    os.replace(part, path)


def gtk(path):
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import GLib, Gtk

    GLib.set_prgname("clipquote-test-gtk")
    window = Gtk.Window(title="paste here")
    view = Gtk.TextView()
    window.add(view)
    text = view.get_buffer()
    text.connect("changed", lambda b: write(path, b.get_text(b.get_start_iter(), b.get_end_iter(), True)))
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    view.grab_focus()
    GLib.idle_add(lambda: print("ready", flush=True))
    Gtk.main()


def tk(path):
    import tkinter

    root = tkinter.Tk(className="ClipquoteTestTk")
    field = tkinter.Text(root)
    field.pack()

    def changed(_event):
        write(path, field.get("1.0", "end-1c"))
        field.edit_modified(False)

    field.bind("<<Modified>>", changed)
    field.focus_force()
    root.after_idle(lambda: print("ready", flush=True))
    root.mainloop()


{"gtk": gtk, "tk": tk}[sys.argv[1]](sys.argv[2])
