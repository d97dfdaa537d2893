#pragma once

#include <cstddef>

#include "app/unique_handle.h"
#include "app/win32.h"

namespace clipquote {

void FreeGlobalBlock(HGLOBAL block) noexcept;

// A global memory block of our own, freed unless it was handed on (to the
// clipboard) with Release().
using GlobalBlock = UniqueHandle<HGLOBAL, FreeGlobalBlock>;

// A movable block of `bytes` bytes; an empty GlobalBlock when there is no
// memory for it.
GlobalBlock AllocateGlobalBlock(std::size_t bytes) noexcept;

// Locks a global memory block for the guard's lifetime.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(HGLOBAL handle) noexcept;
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
  HGLOBAL handle_;
  void* data_;
};

}  // namespace clipquote
