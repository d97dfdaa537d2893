// keep_desktop: keeps Wine's desktop process up between presses of the
// hotkey (see desktop_keeper.h). It has a message-only window, so that it
// uses the desktop as clipquote.exe does, and ends once no press has set its
// event for CLIPQUOTE_WINE_IDLE_SECONDS; a second keeper ends at once.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>

#include "desktop/desktop_keeper.h"

namespace {

DWORD IdleMilliseconds() {
  wchar_t digits[16] = {};
  const DWORD length = GetEnvironmentVariableW(kIdleSecondsVariable, digits, 16);
  if (length == 0 || length >= 16) {
    return 0;
  }
  const unsigned long seconds = std::wcstoul(digits, nullptr, 10);
  return seconds > 86400 ? 86400 * 1000 : static_cast<DWORD>(seconds * 1000);
}

// Handles the window's messages until PRESS has not been set for IDLE_MS.
void WaitForPresses(HANDLE press, DWORD idleMs) {
  ULONGLONG deadline = GetTickCount64() + idleMs;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      return;
    }
    const DWORD woken = MsgWaitForMultipleObjects(1, &press, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0) {
      deadline = GetTickCount64() + idleMs;
    } else if (woken == WAIT_OBJECT_0 + 1) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
      }
    } else if (woken != WAIT_TIMEOUT) {
      return;
    }
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  const DWORD idleMs = IdleMilliseconds();
  if (idleMs == 0) {
    return 0;
  }
  HANDLE press = CreateEventW(nullptr, FALSE, FALSE, kPressEventName);
  if (press == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
    return 0;  // another keeper is up, and presses reach it
  }
  // The desktop's window first: from then on Wine counts this process as one
  // of the desktop's users, and keeps the desktop process up for it.
  GetDesktopWindow();
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (window != nullptr) {
    WaitForPresses(press, idleMs);
    DestroyWindow(window);
  }
  CloseHandle(press);
  return 0;
}
