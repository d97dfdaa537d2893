#pragma once

#include "linux/wayland/clipboard_source.h"
#include "linux/wayland/reader_transfers.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

enum class PasteEnd {
  kTaken,           // a watched transfer was written whole, its pipe closed
  kNotAsked,        // none was begun by the bound, nor is one under way
  kCancelled,       // another program took the clipboard first
  kCompositorGone,  // the connection broke
};

// The press's own event loop while its source waits for the paste: the
// compositor's events and the readers' transfers side by side (as
// ServeReaders), until the first watched transfer is written whole, or
// `askedBy` has come with none under way. A watched transfer begun by then
// has as long as its progress bound allows: a bound on the reader, not on
// the size.
PasteEnd AwaitPaste(WaylandDisplay& display, const ClipboardSource& source, ReaderTransfers& transfers,
                    Deadline askedBy);

}  // namespace clipquote::wayland
