// clipboard_history HOLD_MS
//
// Behaves as a clipboard history does: after every change of the clipboard
// it opens the clipboard, reads the text and keeps the clipboard open for
// HOLD_MS while it stores it. It prints "ready" once it listens, and "read"
// each time it has read a text, and ends itself after two minutes, so that
// no test can leave it behind for long.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>

namespace {

constexpr DWORD kBadCommandLine = 120;
constexpr DWORD kSetupFailed = 121;
constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT kLifetimeMs = 120000;

DWORD gHoldMs = 0;

bool PrintLine(const char* line, DWORD length) {
  DWORD written = 0;
  return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, length, &written, nullptr) && written == length;
}

void ReadTextAndHold(HWND window) {
  if (!OpenClipboard(window)) {
    return;  // another program has it: this change is someone else's to read
  }
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    if (GlobalLock(block) != nullptr) {
      GlobalUnlock(block);
      PrintLine("read\n", 5);
    }
  }
  Sleep(gHoldMs);
  CloseClipboard();
}

LRESULT CALLBACK HistoryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLIPBOARDUPDATE:
      ReadTextAndHold(window);
      return 0;
    case WM_TIMER:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  if (__argc != 2) {
    return kBadCommandLine;
  }
  gHoldMs = static_cast<DWORD>(std::wcstoul(__wargv[1], nullptr, 10));
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HistoryProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"clipboard_history";
  if (RegisterClassW(&windowClass) == 0) {
    return kSetupFailed;
  }
  HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (window == nullptr || !AddClipboardFormatListener(window) ||
      SetTimer(window, kLifetimeTimer, kLifetimeMs, nullptr) == 0 || !PrintLine("ready\n", 6)) {
    return kSetupFailed;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}
