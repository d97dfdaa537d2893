#include "app/global_memory.h"

#include <utility>

#include "app/diagnostics.h"

namespace clipquote {

void FreeGlobalBlock(HGLOBAL block) noexcept {
  if (win32::GlobalFree(block) != nullptr) {
    Diagnose("GlobalFree failed");
  }
}

GlobalBlock AllocateGlobalBlock(std::size_t bytes) noexcept {
  GlobalBlock block(win32::GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!block) {
    Diagnose("GlobalAlloc failed");
  }
  return block;
}

GlobalLockGuard::GlobalLockGuard(HGLOBAL handle) noexcept : handle_(handle), data_(win32::GlobalLock(handle)) {
  if (data_ == nullptr) {
    Diagnose("GlobalLock failed");
  }
}

GlobalLockGuard::GlobalLockGuard(GlobalLockGuard&& other) noexcept
    : handle_(other.handle_), data_(std::exchange(other.data_, nullptr)) {}

void GlobalLockGuard::Unlock() noexcept {
  if (data_ == nullptr) {
    return;
  }
  data_ = nullptr;
  // GlobalUnlock returns zero both when the last lock is gone and on failure;
  // only the error code tells them apart.
  ::SetLastError(ERROR_SUCCESS);
  if (win32::GlobalUnlock(handle_) == 0 && ::GetLastError() != ERROR_SUCCESS) {
    Diagnose("GlobalUnlock failed");
  }
}

}  // namespace clipquote
