#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "linux/press_result.h"
#include "linux/wayland/bounded_pipe.h"
#include "linux/wayland/clipboard_connection.h"

namespace clipquote::wayland {

// What a read of the clipboard's text found beside the text itself: the
// password manager's hint when the owner offered one, and which content the
// text was.
struct TextRead {
  std::optional<std::string> hint;
  // Which of the contents the connection's device named it was
  // (ClipboardDevice::contentsNamed).
  std::uint64_t content = 0;
};

// The Wayland clipboard's text, as `connection`'s device names it, read
// through that connection into `text`, bytes unchanged, each part told to
// `part` as it comes (ReadToEnd); nothing for a clipboard without one
// (empty, an image, an empty text), when `text` is left empty. kClipboardBusy
// when the owner sends no first bytes within a second: a stopped owner
// looks like one with a long text, and keeps its text; a failure status
// when it stalls midway, the compositor does not answer, or there is no
// room for a part.
std::expected<std::optional<TextRead>, PressResult> ReadWaylandClipboard(const ClipboardConnection& connection,
                                                                         GrowingBytes& text, const PartRead& part);

}  // namespace clipquote::wayland
