#pragma once

#include "app/win32.h"

namespace clipquote {

// Holds the clipboard open for one read-and-write session and closes it on
// every path. Clipboard history, sync and remote-desktop tools open the
// clipboard right after every copy, so a busy clipboard is retried briefly
// before the session gives up.
class ScopedClipboard {
 public:
  // Attempts every 10 ms, the last one within a second of the first.
  static constexpr ULONGLONG kRetryMs = 1000;
  static constexpr DWORD kRetryDelayMs = 10;

  explicit ScopedClipboard(HWND owner) noexcept : owner_(owner) {}
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;
  ~ScopedClipboard();

  // Opens the clipboard, trying for a second; false when it stays busy.
  bool Acquire() noexcept;

 private:
  HWND owner_;
  bool open_ = false;
};

}  // namespace clipquote
