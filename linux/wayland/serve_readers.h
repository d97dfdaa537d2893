#pragma once

#include "linux/wayland/clipboard_source.h"
#include "linux/wayland/reader_transfers.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

// The serving process's event loop: the compositor's events (a reader's
// paste, the clipboard taken) and the readers' transfers, side by side,
// until another program has taken the clipboard, or the compositor is gone,
// and the transfers under way have ended (each bounded by its reader's
// progress). It waits on no one in particular meanwhile: no deadline.
void ServeReaders(WaylandDisplay& display, const ClipboardSource& source, ReaderTransfers& transfers);

}  // namespace clipquote::wayland
