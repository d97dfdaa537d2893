#pragma once

#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <memory>
#include <span>

namespace clipquote::wayland {

using Deadline = std::chrono::steady_clock::time_point;

// The connection to the compositor that WAYLAND_DISPLAY names, whose every
// wait ends by a deadline (wl_display_roundtrip and wl_display_dispatch wait
// without one).
class WaylandDisplay {
 public:
  // Nothing when no compositor could be reached.
  static std::unique_ptr<WaylandDisplay> Connect();
  WaylandDisplay(const WaylandDisplay&) = delete;
  WaylandDisplay& operator=(const WaylandDisplay&) = delete;
  ~WaylandDisplay();

  wl_display* get() const { return display_; }
  // Runs the compositor's events until `done`; false when the deadline came
  // first, or the connection broke.
  bool DispatchUntil(const bool& done, Deadline deadline);
  // One wait on the compositor and on `others` together, until either has
  // something, or `deadline`: runs the compositor's events that came, and
  // leaves in `others` what poll found of them (none found after a
  // compositor's event ran at once, whose effects are the caller's to see
  // first). False when the connection broke.
  bool DispatchAlongside(std::span<pollfd> others, Deadline deadline);
  // Sends every request, and has the compositor's answers to all of them.
  bool RoundTrip(Deadline deadline);
  // Sends every request.
  bool Flush(Deadline deadline);

 private:
  explicit WaylandDisplay(wl_display* display) : display_(display) {}
  wl_display* display_;
};

}  // namespace clipquote::wayland
