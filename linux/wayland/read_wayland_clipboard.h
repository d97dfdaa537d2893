#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "linux/press_result.h"
#include "linux/wayland/bounded_pipe.h"
#include "linux/wayland/clipboard_connection.h"

namespace clipquote::wayland {

// What a read of the clipboard's text found beside the text itself, whose
// bytes went to the reader as they came: the password manager's hint when
// the owner offered one, and which content the text was.
struct TextRead {
  std::optional<std::string> hint;
  // Which of the contents the connection's device named it was
  // (ClipboardDevice::contentsNamed).
  std::uint64_t content = 0;
  // The text types its owner offered it as, in the owner's order.
  std::vector<std::string> textTypes;
};

// The Wayland clipboard's text, as `connection`'s device names it, read
// through that connection and handed to `text` part by part as its owner
// sends it, bytes unchanged; nothing for a clipboard without one (empty, an
// image, an empty text), when `text` took no part. kClipboardBusy
// when the owner sends no first bytes within a second: a stopped owner
// looks like one with a long text, and keeps its text; a failure status
// when it stalls midway, the compositor does not answer, or `text` has no
// room for a part.
std::expected<std::optional<TextRead>, PressResult> ReadWaylandClipboard(const ClipboardConnection& connection,
                                                                         const PartTaker& text);

}  // namespace clipquote::wayland
