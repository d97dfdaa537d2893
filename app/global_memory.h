#pragma once

#include <cstddef>

#include "app/win32_api.h"

namespace clipquote {

// Owns a global memory block and frees it, unless ownership was handed on
// (to the clipboard) with Release().
class GlobalBlock {
 public:
  GlobalBlock() noexcept = default;
  GlobalBlock(const Win32Api& api, std::size_t bytes) noexcept;
  GlobalBlock(GlobalBlock&& other) noexcept;
  GlobalBlock& operator=(GlobalBlock&& other) noexcept;
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  ~GlobalBlock();

  explicit operator bool() const noexcept { return handle_ != nullptr; }
  HGLOBAL get() const noexcept { return handle_; }
  HGLOBAL Release() noexcept;

 private:
  void Free() noexcept;

  const Win32Api* api_ = nullptr;
  HGLOBAL handle_ = nullptr;
};

// Locks a global memory block for the guard's lifetime.
class GlobalLockGuard {
 public:
  GlobalLockGuard(const Win32Api& api, HGLOBAL handle) noexcept;
  GlobalLockGuard(GlobalLockGuard&& other) noexcept;
  GlobalLockGuard& operator=(GlobalLockGuard&&) = delete;
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  ~GlobalLockGuard() { Unlock(); }

  explicit operator bool() const noexcept { return data_ != nullptr; }
  void* data() const noexcept { return data_; }
  // Unlocks early; data() is null afterwards.
  void Unlock() noexcept;

 private:
  const Win32Api* api_;
  HGLOBAL handle_;
  void* data_;
};

}  // namespace clipquote
