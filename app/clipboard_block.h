#pragma once

#include <expected>

#include "app/exit_status.h"
#include "app/read_deadline.h"
#include "app/win32.h"

namespace clipquote {

// The open clipboard's memory block for one format, and its size in bytes.
struct ClipboardBlock {
  HANDLE handle = nullptr;
  SIZE_T bytes = 0;
};

// kReadFailed when the clipboard has no block for `format` to give, or its
// size cannot be had. An empty block is no failure. Getting the block may
// wait on the clipboard's owner, as long as `deadline` lets it.
std::expected<ClipboardBlock, ExitStatus> GetClipboardBlock(UINT format, ReadDeadline& deadline) noexcept;

}  // namespace clipquote
