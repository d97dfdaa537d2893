/*
 * Gives one handle one owner: null stands for empty, and Close runs only on a non-null handle, at
 * destruction or before a move assignment takes in another. A move empties its source through
 * Release(), so two objects don't close the same handle.
 */
#pragma once

#include <utility>

namespace clipquote {

// Owns a handle and closes it with Close, unless ownership was handed on
// with Release().
template <typename Handle, void (*Close)(Handle) noexcept>
class UniqueHandle {
 public:
  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    // Without this test a self-move would close the handle and then keep it, to be closed again at
    // destruction.
    if (this != &other) {
      CloseIfOwned();
      handle_ = other.Release();
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { CloseIfOwned(); }

  // INVALID_HANDLE_VALUE is not null, so it would count as owned here and be passed to Close.
  explicit operator bool() const noexcept { return handle_ != nullptr; }
  Handle get() const noexcept { return handle_; }
  Handle Release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  void CloseIfOwned() noexcept {
    if (handle_ != nullptr) {
      Close(handle_);
    }
  }

  Handle handle_ = nullptr;
};

}  // namespace clipquote
