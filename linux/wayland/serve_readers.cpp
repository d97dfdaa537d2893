#include "linux/wayland/serve_readers.h"

namespace clipquote::wayland {

void ServeReaders(WaylandDisplay& display, const ClipboardSource& source, ReaderTransfers& transfers) {
  while (!source.cancelled()) {
    std::vector<pollfd> waits = transfers.Waits();
    if (!display.DispatchAlongside(waits, transfers.NextBound())) {
      break;  // the compositor is gone: no one pastes any more
    }
    transfers.Advance(waits);
  }
  // Readers that began before the clipboard was taken get the rest.
  transfers.Finish();
}

}  // namespace clipquote::wayland
