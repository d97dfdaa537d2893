#include "app/message_window.h"

#include "app/diagnostics.h"

namespace clipquote {

void DestroyMessageWindow(HWND window) noexcept {
  if (!win32::DestroyWindow(window)) {
    Diagnose("DestroyWindow failed");
  }
}

MessageWindow CreateMessageWindow() noexcept {
  MessageWindow window(
      win32::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  if (!window) {
    Diagnose("CreateWindowExW failed");
  }
  return window;
}

}  // namespace clipquote
