#pragma once

#include <chrono>
#include <string_view>

#include "linux/press_result.h"

namespace clipquote {

// Whether WAYLAND_DISPLAY names a compositor that lets a program without a
// window use its clipboard (data-control) on a seat.
bool WaylandClipboardReachable();

// One press on that Wayland clipboard: as QuoteX11Clipboard.
PressResult QuoteWaylandClipboard(std::string_view prefix, std::chrono::milliseconds secretLifetime);

}  // namespace clipquote
