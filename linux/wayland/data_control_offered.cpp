/*
 * Connects and binds only to learn whether that works, then drops both; the deadline is set first,
 * so time spent connecting counts against the bound.
 */
#include "linux/wayland/data_control_offered.h"

#include "linux/wayland/data_control_globals.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

bool CompositorOffersDataControl(std::chrono::milliseconds bound) {
  const Deadline deadline = std::chrono::steady_clock::now() + bound;
  const std::unique_ptr<WaylandDisplay> display = WaylandDisplay::Connect();
  return display && DataControlGlobals::Bind(*display, deadline) != nullptr;
}

}  // namespace clipquote::wayland
