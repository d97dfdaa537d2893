#pragma once

#include <expected>
#include <optional>
#include <string>

#include "linux/press_result.h"

namespace clipquote::wayland {

// A clipboard text as its owner gave it, bytes unchanged, and the password
// manager's hint beside it when the owner offered one.
struct ClipboardText {
  std::string text;
  std::optional<std::string> hint;
};

// The Wayland clipboard's text, through data-control; nothing for a
// clipboard without one (empty, an image, an empty text). kClipboardBusy
// when the owner sends no first bytes within a second: a stopped owner
// looks like one with a long text, and keeps its text; a failure status
// when it stalls midway, or the compositor does not answer.
std::expected<std::optional<ClipboardText>, PressResult> ReadWaylandClipboard();

}  // namespace clipquote::wayland
