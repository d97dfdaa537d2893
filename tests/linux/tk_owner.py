"""tk_owner.py TEXT_FILE: Tk, a real toolkit, owns the X clipboard with
TEXT_FILE's UTF-8 text and serves it until it is ended. Says "ready" once
the server has its claim."""

import sys
import tkinter

with open(sys.argv[1], encoding="utf-8", newline="") as file:
    text = file.read()
root = tkinter.Tk()
root.withdraw()
root.clipboard_clear()
root.clipboard_append(text)
# Asking the server who owns the clipboard makes it handle the claim first.
root.selection_own_get(selection="CLIPBOARD")
print("ready", flush=True)
root.mainloop()
