/*
 * Sends a sync request on construction; its callback sets the flag that Answered dispatches events
 * to wait for.
 */
#include "linux/wayland/asked_round_trip.h"

namespace clipquote::wayland {

AskedRoundTrip::AskedRoundTrip(WaylandDisplay& display, Deadline deadline)
    : display_(display), sync_(wl_display_sync(display.get())) {
  if (sync_ != nullptr) {
    wl_callback_add_listener(sync_, &kListener, &done_);
    sent_ = display_.Flush(deadline);
  }
}

AskedRoundTrip::~AskedRoundTrip() {
  if (sync_ != nullptr) {
    // Destroyed even when unanswered, or a late answer would write to done_ after this object is
    // gone.
    wl_callback_destroy(sync_);
  }
}

void AskedRoundTrip::OnDone(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }

bool AskedRoundTrip::Answered(Deadline deadline) { return sent_ && display_.DispatchUntil(done_, deadline); }

}  // namespace clipquote::wayland
