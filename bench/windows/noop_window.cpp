// A GUI-subsystem program that opens a window, as clipquote.exe does (a
// message-only one), and does nothing else: the floor of a program that uses
// the desktop, which under Wine means connecting to its desktop process.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  DestroyWindow(window);
  return 0;
}
