#include "app/global_memory.h"

#include <utility>

#include "app/diagnostics.h"

namespace clipquote {

GlobalBlock::GlobalBlock(const Win32Api& api, std::size_t bytes) noexcept
    : api_(&api), handle_(api.GlobalAlloc(GMEM_MOVEABLE, bytes)) {
  if (handle_ == nullptr) {
    Diagnose(api, L"GlobalAlloc failed");
  }
}

GlobalBlock::GlobalBlock(GlobalBlock&& other) noexcept
    : api_(other.api_), handle_(std::exchange(other.handle_, nullptr)) {}

GlobalBlock& GlobalBlock::operator=(GlobalBlock&& other) noexcept {
  if (this != &other) {
    Free();
    api_ = other.api_;
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

GlobalBlock::~GlobalBlock() { Free(); }

HGLOBAL GlobalBlock::Release() noexcept { return std::exchange(handle_, nullptr); }

void GlobalBlock::Free() noexcept {
  if (handle_ != nullptr && api_->GlobalFree(handle_) != nullptr) {
    Diagnose(*api_, L"GlobalFree failed");
  }
  handle_ = nullptr;
}

GlobalLockGuard::GlobalLockGuard(const Win32Api& api, HGLOBAL handle) noexcept
    : api_(&api), handle_(handle), data_(api.GlobalLock(handle)) {
  if (data_ == nullptr) {
    Diagnose(api, L"GlobalLock failed");
  }
}

GlobalLockGuard::GlobalLockGuard(GlobalLockGuard&& other) noexcept
    : api_(other.api_), handle_(other.handle_), data_(std::exchange(other.data_, nullptr)) {}

void GlobalLockGuard::Unlock() noexcept {
  if (data_ == nullptr) {
    return;
  }
  data_ = nullptr;
  // GlobalUnlock returns zero both when the last lock is gone and on failure;
  // only the error code tells them apart.
  ::SetLastError(ERROR_SUCCESS);
  if (api_->GlobalUnlock(handle_) == 0 && ::GetLastError() != ERROR_SUCCESS) {
    Diagnose(*api_, L"GlobalUnlock failed");
  }
}

}  // namespace clipquote
