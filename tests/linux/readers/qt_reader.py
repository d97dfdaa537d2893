"""qt_reader.py: the X clipboard's text as Qt reads it, written out in
UTF-8."""

import sys

from PyQt5.QtGui import QClipboard
from PyQt5.QtWidgets import QApplication

application = QApplication(sys.argv[:1])
mime = application.clipboard().mimeData(QClipboard.Clipboard)
if mime is None or not mime.hasText():
    sys.exit("qt_reader: no text")
sys.stdout.buffer.write(mime.text().encode("utf-8"))
