#pragma once

#include "app/win32_api.h"

namespace clipquote {

// A message-only window, never shown: the clipboard needs an owner window
// for SetClipboardData to succeed after EmptyClipboard.
class MessageWindow {
 public:
  explicit MessageWindow(const Win32Api& api) noexcept;
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;
  ~MessageWindow();

  explicit operator bool() const noexcept { return handle_ != nullptr; }
  HWND get() const noexcept { return handle_; }

 private:
  const Win32Api& api_;
  HWND handle_;
};

}  // namespace clipquote
