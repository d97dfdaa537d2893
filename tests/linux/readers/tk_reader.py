"""tk_reader.py TARGET: the X clipboard's TARGET as Tk reads it, written out
in UTF-8."""

import sys
import tkinter

root = tkinter.Tk()
root.withdraw()
sys.stdout.buffer.write(root.clipboard_get(type=sys.argv[1]).encode("utf-8"))
