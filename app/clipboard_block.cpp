#include "app/clipboard_block.h"

#include "app/diagnostics.h"

namespace clipquote {

std::expected<ClipboardBlock, ExitStatus> GetClipboardBlock(UINT format, ReadDeadline& deadline) noexcept {
  ClipboardBlock block;
  {
    const ReadDeadline::Wait wait(deadline);
    block.handle = win32::GetClipboardData(format);
  }
  if (block.handle == nullptr) {
    Diagnose("GetClipboardData failed");
    return std::unexpected(ExitStatus::kReadFailed);
  }
  // GlobalSize returns zero for an empty block and on failure alike.
  ::SetLastError(ERROR_SUCCESS);
  block.bytes = win32::GlobalSize(block.handle);
  if (block.bytes == 0 && ::GetLastError() != ERROR_SUCCESS) {
    Diagnose("GlobalSize failed");
    return std::unexpected(ExitStatus::kReadFailed);
  }
  return block;
}

}  // namespace clipquote
