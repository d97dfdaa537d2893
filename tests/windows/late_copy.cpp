// late_copy CLIPQUOTE-EXE MARKER-FILE
//
// Stands in for clipquote.exe behind quote_for_desktop.exe, for the test of
// a text that another program puts on the clipboard right after clipquote
// has written, before it is read back (as Wine's desktop process does when
// it takes in an X program's copy late). The first time (no MARKER-FILE
// yet) it makes MARKER-FILE and starts a copy of itself (--own MARKER-FILE)
// that copies kLateText and stays its owner until the clipboard changes
// again (a minute at most); it ends with status 0 once that copy is there.
// Every later time it runs CLIPQUOTE-EXE and ends with its status. When it
// cannot do its part it ends with a status of its own, none of the
// launcher's or clipquote's, and says what failed in MARKER-FILE.failed: the
// launcher starts it without standard handles.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr wchar_t kLateText[] = L"copied\r\nlate";
constexpr wchar_t kOwnMode[] = L"--own";
constexpr wchar_t kReadyEvent[] = L"Local\\clipquote-late-copy-ready";
// Not 120-122, which the launcher ends with when it fails itself: a test that
// sees this status knows that the stand-in failed, not the launcher.
constexpr DWORD kSetupFailed = 125;
constexpr UINT kLifetimeMs = 60000;

// MARKER-FILE, whose name with ".failed" is where a failure is told.
std::wstring gMarker;

void Tell(const char* line) {
  HANDLE report = CreateFileW((gMarker + L".failed").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (report != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(report, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    CloseHandle(report);
  }
}

int SetupFailed(const char* what) {
  char line[160];
  std::snprintf(line, sizeof line, "late_copy: %s failed (error %lu)\n", what, GetLastError());
  Tell(line);
  return static_cast<int>(kSetupFailed);
}

// Starts COMMAND_LINE; the process's handle, or null.
HANDLE Start(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

DWORD RunAndWait(std::wstring commandLine) {
  HANDLE process = Start(std::move(commandLine));
  if (process == nullptr) {
    return static_cast<DWORD>(SetupFailed("starting clipquote.exe"));
  }
  WaitForSingleObject(process, INFINITE);
  DWORD status = kSetupFailed;
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  return status;
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROYCLIPBOARD || message == WM_TIMER) {
    PostQuitMessage(0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool CopyLateText(HWND window) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof kLateText);
  if (block == nullptr) {
    return false;
  }
  std::memcpy(GlobalLock(block), kLateText, sizeof kLateText);
  GlobalUnlock(block);
  const bool copied = OpenClipboard(window) && EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (!copied) {
    GlobalFree(block);
  }
  CloseClipboard();
  return copied;
}

// The copy of itself: owns kLateText until the clipboard changes.
int Own(HINSTANCE instance, HANDLE ready) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = OwnerProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"late_copy";
  HWND window = RegisterClassW(&windowClass) == 0 ? nullptr
                                                  : CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0,
                                                                    HWND_MESSAGE, nullptr, instance, nullptr);
  if (window == nullptr || SetTimer(window, 1, kLifetimeMs, nullptr) == 0) {
    return SetupFailed("making the owner's window");
  }
  if (!CopyLateText(window)) {
    return SetupFailed("copying the late text");
  }
  SetEvent(ready);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  if (__argc != 3) {
    return static_cast<int>(kSetupFailed);
  }
  gMarker = __wargv[2];
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kReadyEvent);
  if (ready == nullptr) {
    return SetupFailed("making the ready event");
  }
  if (std::wstring(__wargv[1]) == kOwnMode) {
    return Own(instance, ready);
  }
  if (GetFileAttributesW(__wargv[2]) != INVALID_FILE_ATTRIBUTES) {
    return static_cast<int>(RunAndWait(L"\"" + std::wstring(__wargv[1]) + L"\""));
  }
  HANDLE marker = CreateFileW(__wargv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker == INVALID_HANDLE_VALUE) {
    return SetupFailed("making the marker file");
  }
  CloseHandle(marker);
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return SetupFailed("finding its own path");
  }
  HANDLE owner = Start(L"\"" + std::wstring(self) + L"\" " + kOwnMode + L" \"" + gMarker + L"\"");
  if (owner == nullptr) {
    return SetupFailed("starting the copy of itself");
  }
  const HANDLE waits[] = {ready, owner};
  const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, kLifetimeMs);
  DWORD ownerStatus = STILL_ACTIVE;
  GetExitCodeProcess(owner, &ownerStatus);
  CloseHandle(owner);
  if (woken != WAIT_OBJECT_0) {
    char line[160];
    std::snprintf(line, sizeof line, "late_copy: the copy of itself %s (its status %lu)\n",
                  woken == WAIT_OBJECT_0 + 1 ? "ended before it had copied" : "did not copy in time", ownerStatus);
    Tell(line);
    return static_cast<int>(kSetupFailed);
  }
  return 0;
}
