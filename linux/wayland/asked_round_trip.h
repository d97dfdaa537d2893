#pragma once

#include <wayland-client.h>

#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

// A round trip asked of the compositor at once and waited for later
// (wl_display.sync): its answer comes after its answers to every request
// sent before it, and meanwhile the caller does other work.
class AskedRoundTrip {
 public:
  // Asks, and sends every request; Answered says whether that succeeded.
  AskedRoundTrip(WaylandDisplay& display, Deadline deadline);
  AskedRoundTrip(const AskedRoundTrip&) = delete;
  AskedRoundTrip& operator=(const AskedRoundTrip&) = delete;
  ~AskedRoundTrip();

  // Runs the compositor's events until the answer; false when the deadline
  // came first, or the connection broke.
  bool Answered(Deadline deadline);

 private:
  static void OnDone(void* data, wl_callback*, std::uint32_t);
  static constexpr wl_callback_listener kListener{OnDone};

  WaylandDisplay& display_;
  wl_callback* sync_;
  bool sent_ = false;
  bool done_ = false;
};

}  // namespace clipquote::wayland
