#include "app/message_window.h"

#include "app/diagnostics.h"

namespace clipquote {

MessageWindow::MessageWindow(const Win32Api& api) noexcept
    : api_(api),
      handle_(api.CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
  if (handle_ == nullptr) {
    Diagnose(api, L"CreateWindowExW failed");
  }
}

MessageWindow::~MessageWindow() {
  if (handle_ != nullptr && !api_.DestroyWindow(handle_)) {
    Diagnose(api_, L"DestroyWindow failed");
  }
}

}  // namespace clipquote
