#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <vector>

#include "linux/press_result.h"

namespace clipquote::wayland {

// What the Wayland clipboard offers (nothing for an empty one), as wl-paste
// lists it, and how long listing took.
struct ClipboardListing {
  std::vector<std::string> types;
  std::chrono::steady_clock::duration took{};
};

// The compositor lists the types itself: no owner is asked.
std::expected<ClipboardListing, PressResult> ListClipboard();

// The clipboard's text as `type`, its bytes exactly, from wl-paste, to which
// the compositor hands a pipe that the owner writes into. kClipboardBusy
// when the owner sends no first bytes within `firstBytes`: a stopped owner
// looks like one with a long text, and keeps its text; a failure status
// when it stalls midway or wl-paste fails.
std::expected<std::string, PressResult> ReadClipboardText(const std::string& type,
                                                          std::chrono::milliseconds firstBytes);

}  // namespace clipquote::wayland
