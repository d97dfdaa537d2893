// hold_clipboard_bridge MILLISECONDS
//
// Holds back the clipboard bridge of the next Wine desktop process to come up
// for MILLISECONDS, as a desktop process that is still ending does: the
// bridge's thread takes the window station's bridge lock before it takes in
// the X clipboard, one bridge at a time. Writes "held" to standard output
// once it holds the lock; ends with status 3 when a bridge holds it already
// (a desktop process is up), 1 when it could not take it. Uses no window
// call, so that it brings up no desktop process itself.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kBridgeLock[] = L"__wine_clipboard_WinSta0";
constexpr int kBridgeUp = 3;

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  if (__argc != 2) {
    return 1;
  }
  HANDLE lock = CreateMutexW(nullptr, TRUE, kBridgeLock);
  if (lock == nullptr) {
    return 1;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(lock);
    return kBridgeUp;
  }
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, nullptr);
  Sleep(static_cast<DWORD>(std::wcstoul(__wargv[1], nullptr, 10)));
  ReleaseMutex(lock);
  CloseHandle(lock);
  return 0;
}
