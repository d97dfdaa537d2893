#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "linux/growing_bytes.h"

#include "linux/press_result.h"
#include "linux/wayland/clipboard_connection.h"

namespace clipquote::wayland {

// A clipboard text as its owner gave it, bytes unchanged, and the password
// manager's hint beside it when the owner offered one.
struct ClipboardText {
  GrowingBytes text;
  std::optional<std::string> hint;
  // Which of the contents the connection's device named it was
  // (ClipboardDevice::contentsNamed).
  std::uint64_t content = 0;
  // The text types its owner offered it as, in the owner's order.
  std::vector<std::string> textTypes;
};

// The Wayland clipboard's text, as `connection`'s device names it, read
// through that connection; nothing for a clipboard without one (empty, an
// image, an empty text). kClipboardBusy
// when the owner sends no first bytes within a second: a stopped owner
// looks like one with a long text, and keeps its text; a failure status
// when it stalls midway, or the compositor does not answer.
std::expected<std::optional<ClipboardText>, PressResult> ReadWaylandClipboard(const ClipboardConnection& connection);

}  // namespace clipquote::wayland
