/*
 * Polls the display and the readers' pipes together, then lets the transfers write.
 */
#include "linux/wayland/serve_readers.h"

#include <algorithm>

namespace clipquote::wayland {

ServingEnd ServeReaders(WaylandDisplay& display, const ClipboardSource& source, ReaderTransfers& transfers,
                        Deadline until) {
  // Looked at before the deadline: when both have come, the answer is kTaken.
  while (!source.cancelled()) {
    if (std::chrono::steady_clock::now() >= until) {
      return ServingEnd::kLifetimeOver;
    }
    std::vector<pollfd> waits = transfers.Waits();
    // Wakes for whichever bound comes first, so a stalled reader is dropped on time.
    if (!display.DispatchAlongside(waits, std::min(transfers.NextBound(), until))) {
      return ServingEnd::kCompositorGone;  // no one pastes any more
    }
    transfers.Advance(waits);
  }
  return ServingEnd::kTaken;
}

}  // namespace clipquote::wayland
