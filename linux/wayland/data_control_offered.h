#pragma once

#include <chrono>

namespace clipquote::wayland {

// Whether the compositor that WAYLAND_DISPLAY names advertises a
// data-control manager (wlroots' or the ext one), through which a program
// without a window reads and sets the clipboard. Asked within `bound`: a
// compositor that does not answer by then offers nothing.
bool CompositorOffersDataControl(std::chrono::milliseconds bound);

}  // namespace clipquote::wayland
