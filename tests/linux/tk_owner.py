"""tk_owner.py TEXT_FILE [HINT_FILE]: Tk, a real toolkit, owns the X
clipboard with TEXT_FILE's UTF-8 text and serves it until it is ended; with
HINT_FILE, also the mark with which password managers keep a copied secret
out of clipboard histories (x-kde-passwordManagerHint), of that file's
bytes, as a password manager's copy offers it before the manager clears it.
Says "ready" once the server has its claim."""

import sys
import tkinter

with open(sys.argv[1], encoding="utf-8", newline="") as file:
    text = file.read()
root = tkinter.Tk()
root.withdraw()
root.clipboard_clear()
root.clipboard_append(text)
if len(sys.argv) > 2:
    with open(sys.argv[2], encoding="latin-1", newline="") as file:
        root.clipboard_append(file.read(), type="x-kde-passwordManagerHint")
# Asking the server who owns the clipboard makes it handle the claim first.
root.selection_own_get(selection="CLIPBOARD")
print("ready", flush=True)
root.mainloop()
