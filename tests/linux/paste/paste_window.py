"""paste_window.py KIND: a window of a real toolkit that takes pastes, with
the input focus on it (SetInputFocus, as a window manager gives it), for
clipquote-paste's tests. KIND: tk-text, tk-none (a Tk window that takes no
key), gtk-entry, gtk-textview. It says "ready WINDOW" (the X window that has
the focus) once it has the focus, then for each line "text PATH" on its
standard input writes what it holds to PATH, in UTF-8, and says "done"."""

import sys

KIND = sys.argv[1]


def reply(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def tk_window():
    import tkinter

    root = tkinter.Tk()
    root.geometry("300x200+0+0")
    if KIND == "tk-none":
        widget = tkinter.Frame(root, width=300, height=200)
        widget.pack()
        held = lambda: ""  # noqa: E731
    else:
        widget = tkinter.Text(root)
        widget.pack()
        held = lambda: widget.get("1.0", "end-1c")  # noqa: E731

    def on_command(*_):
        line = sys.stdin.readline()
        if not line:
            root.destroy()
            return
        _, path = line.split(" ", 1)
        with open(path.strip(), "wb") as file:
            file.write(held().encode("utf-8", "surrogateescape"))
        reply("done")

    def focus():
        widget.focus_force()
        root.update()
        reply(f"ready {widget.winfo_id()}")

    root.createfilehandler(sys.stdin, tkinter.READABLE, on_command)
    root.after(100, focus)
    root.mainloop()


def gtk_window():
    import gi

    gi.require_version("Gtk", "3.0")
    gi.require_version("GdkX11", "3.0")
    from gi.repository import GdkX11, GLib, Gtk  # noqa: F401

    window = Gtk.Window()
    window.set_default_size(300, 200)
    if KIND == "gtk-entry":
        widget = Gtk.Entry()
        held = lambda: widget.get_text()  # noqa: E731
    else:
        widget = Gtk.TextView()
        buffer = widget.get_buffer()
        held = lambda: buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)  # noqa: E731
    window.add(widget)
    window.show_all()

    def on_command(*_):
        line = sys.stdin.readline()
        if not line:
            Gtk.main_quit()
            return False
        _, path = line.split(" ", 1)
        with open(path.strip(), "wb") as file:
            file.write(held().encode("utf-8"))
        reply("done")
        return True

    def focus():
        xid = window.get_window().get_xid()
        # As a window manager gives the focus: the toplevel's, at the
        # server's time of the moment.
        window.get_window().focus(GdkX11.x11_get_server_time(window.get_window()))
        widget.grab_focus()

        def told():
            reply(f"ready {xid}")
            return False

        GLib.timeout_add(200, told)
        return False

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_command)
    GLib.timeout_add(200, focus)
    Gtk.main()


if KIND.startswith("tk-"):
    tk_window()
else:
    gtk_window()
