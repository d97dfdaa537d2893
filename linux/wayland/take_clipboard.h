#pragma once

#include <cstdint>
#include <expected>

#include "linux/press_result.h"
#include "linux/wayland/asked_round_trip.h"
#include "linux/wayland/clipboard_connection.h"
#include "linux/wayland/clipboard_source.h"

namespace clipquote::wayland {

// Makes `source`'s content the clipboard's, by `deadline`, unless another
// program copied since the content `read` (ClipboardDevice::contentsNamed):
// then kNewerCopy, with why, the newer copy left on the clipboard.
// kWriteFailed when the compositor did not answer or did not take it.
// `lastLook` is the round trip, asked once `source` was made, whose answer
// comes after every content the compositor named before it: a copy it took
// until then is seen. One it takes between that answer and the taking loses
// to this source: data-control orders contents by nothing else. Asked
// early, the compositor answers it while the caller does other work.
std::expected<void, PressResult> TakeClipboard(const ClipboardConnection& connection, const ClipboardSource& source,
                                               std::uint64_t read, AskedRoundTrip& lastLook, Deadline deadline);

}  // namespace clipquote::wayland
