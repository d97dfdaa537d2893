#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "linux/growing_bytes.h"
#include "linux/press_result.h"
#include "linux/wayland/clipboard_connection.h"

namespace clipquote::wayland {

// How a text given back is served (clipquote-paste's original), where it
// differs from a quoted text's.
struct ServedAs {
  // The text types it was offered as, in the order offered; every text
  // type (kTextTypes) when none are named.
  std::vector<std::string> textTypes;
  // Called in the serving process once its text is the clipboard's: lets
  // go of what the press held that the serving process has no use for.
  std::function<void()> onOwned;
};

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
// process is a copy of this one: call it with no other large text alive,
// or let go of it in `servedAs.onOwned`.
PressResult ServeWaylandClipboard(ClipboardConnection& connection, std::uint64_t read, const GrowingBytes& text,
                                  std::optional<std::string> hint, std::chrono::milliseconds secretLifetime,
                                  const ServedAs& servedAs = {});

}  // namespace clipquote::wayland
