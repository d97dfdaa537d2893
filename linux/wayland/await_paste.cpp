/*
 * Each round checks for an end, waits once for events or pipes, then moves the transfers on.
 */
#include "linux/wayland/await_paste.h"

#include <algorithm>

namespace clipquote::wayland {

PasteEnd AwaitPaste(WaylandDisplay& display, const ClipboardSource& source, ReaderTransfers& transfers,
                    Deadline askedBy) {
  for (;;) {
    // Checked before cancellation: a paste already written whole counts as taken, even if another
    // program has copied since.
    if (transfers.watchedWritten() > 0) {
      return PasteEnd::kTaken;
    }
    if (source.cancelled()) {
      return PasteEnd::kCancelled;
    }
    const bool underway = transfers.watchedUnderway() > 0;
    if (!underway && std::chrono::steady_clock::now() >= askedBy) {
      return PasteEnd::kNotAsked;
    }
    std::vector<pollfd> waits = transfers.Waits();
    // Once a transfer is under way, a past askedBy would end each wait at once.
    const Deadline next = underway ? transfers.NextBound() : std::min(transfers.NextBound(), askedBy);
    if (!display.DispatchAlongside(waits, next)) {
      return PasteEnd::kCompositorGone;
    }
    transfers.Advance(waits);
  }
}

}  // namespace clipquote::wayland
