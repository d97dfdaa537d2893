#pragma once

#include <cstdint>
#include <expected>

#include "linux/press_result.h"
#include "linux/wayland/clipboard_connection.h"
#include "linux/wayland/clipboard_source.h"

namespace clipquote::wayland {

// Makes `source`'s content the clipboard's, by `deadline`, unless another
// program copied since the content `read` (ClipboardDevice::contentsNamed):
// then kNewerCopy, with why, the newer copy left on the clipboard.
// kWriteFailed when the compositor did not answer or did not take it.
std::expected<void, PressResult> TakeClipboard(const ClipboardConnection& connection, const ClipboardSource& source,
                                               std::uint64_t read, Deadline deadline);

}  // namespace clipquote::wayland
