#include "app/clipboard_block.h"

#include "app/diagnostics.h"

namespace clipquote {

std::expected<ClipboardBlock, ExitStatus> GetClipboardBlock(const Win32Api& api, UINT format) noexcept {
  ClipboardBlock block;
  block.handle = api.GetClipboardData(format);
  if (block.handle == nullptr) {
    Diagnose(api, L"GetClipboardData failed");
    return std::unexpected(ExitStatus::kReadFailed);
  }
  // GlobalSize returns zero for an empty block and on failure alike.
  ::SetLastError(ERROR_SUCCESS);
  block.bytes = api.GlobalSize(block.handle);
  if (block.bytes == 0 && ::GetLastError() != ERROR_SUCCESS) {
    Diagnose(api, L"GlobalSize failed");
    return std::unexpected(ExitStatus::kReadFailed);
  }
  return block;
}

}  // namespace clipquote
