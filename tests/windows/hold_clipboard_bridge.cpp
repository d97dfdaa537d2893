// hold_clipboard_bridge MILLISECONDS [RELEASE-FILE]
//
// Holds back the clipboard bridge of the next Wine desktop process to come up
// for MILLISECONDS, or until RELEASE-FILE exists when it is given, as a
// desktop process that is still ending, or is slow to, does: the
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

// Waits MILLISECONDS, or until RELEASE_FILE (when not null) exists.
void Hold(DWORD milliseconds, const wchar_t* releaseFile) {
  constexpr DWORD kLookEveryMs = 10;
  const ULONGLONG start = GetTickCount64();
  while (GetTickCount64() - start < milliseconds) {
    if (releaseFile != nullptr && GetFileAttributesW(releaseFile) != INVALID_FILE_ATTRIBUTES) {
      return;
    }
    Sleep(releaseFile != nullptr ? kLookEveryMs : milliseconds);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  if (__argc != 2 && __argc != 3) {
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
  Hold(static_cast<DWORD>(std::wcstoul(__wargv[1], nullptr, 10)), __argc == 3 ? __wargv[2] : nullptr);
  ReleaseMutex(lock);
  CloseHandle(lock);
  return 0;
}
