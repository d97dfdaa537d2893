#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "linux/growing_bytes.h"
#include "linux/press_result.h"
#include "linux/wayland/clipboard_connection.h"

namespace clipquote::wayland {

// Leaves `text` on the Wayland clipboard, with the password manager's hint
// of `hint`'s bytes beside it when there is one, served by a process of its
// own until another program takes the clipboard, and returns once that
// process owns it. It offers the text under every text type (kTextTypes).
// The serving process goes on with `connection`, which the caller no longer
// reaches afterwards, and takes the clipboard only if its device has named
// no content since `read` (the content the text came from, as
// ClipboardDevice::contentsNamed counts): else another program copied
// meanwhile, and the press ends with kNewerCopy, the newer copy left on the
// clipboard. kWriteFailed, with why, when the clipboard could not be taken:
// whoever owned it still does. A password manager's secret (`hint`
// HintIsSecret) is served for `secretLifetime` from the taking at most: then
// no new reader is answered, the clipboard is emptied unless another program
// has copied since, and the readers under way get the rest. The serving
// process is a copy of this one: call it with no other large text alive.
PressResult ServeWaylandClipboard(ClipboardConnection& connection, std::uint64_t read, const GrowingBytes& text,
                                  std::optional<std::string> hint, std::chrono::milliseconds secretLifetime);

}  // namespace clipquote::wayland
