// quote_for_desktop CLIPQUOTE-EXE ARGUMENT-TEXT
//
// Starts clipquote.exe with exactly ARGUMENT-TEXT after its quoted path on
// the command line (Wine would quote an argument with a blank in it), waits
// for it, and exits with its status (120 when it could not be started, 121
// when the text could not be printed, 122 when it quoted but the text it
// wrote could not be read back; each of these also says why on standard
// error, with the Windows error). It ends with status 2, saying so, without
// starting it, when Wine's clipboard bridge does not come up in time. When
// it has quoted, the text it wrote goes to standard output as UTF-8, with LF
// line ends as Wine offers it to Linux programs: a Linux desktop's own
// clipboard program then keeps it after Wine has ended. Nothing is printed
// when there was nothing to quote. Meanwhile it keeps Wine's desktop process
// up for the next press (desktop_keeper.h).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/exit_status.h"
#include "desktop/desktop_keeper.h"
#include "desktop/time_left.h"

namespace {

// Beyond clipquote.exe's own statuses.
constexpr DWORD kCouldNotStart = 120;
constexpr DWORD kCouldNotPrint = 121;
constexpr DWORD kCouldNotReadBack = 122;

// Wine's desktop process opens the clipboard each time an X program asks it
// for the text, and on a desktop whose clipboard is read all the time it is
// often open: as clipquote.exe does, try again for a while. Two seconds,
// twice clipquote.exe's own patience, as the reading comes right after it.
constexpr int kOpenAttempts = 200;
constexpr DWORD kRetryDelayMs = 10;

// How often clipquote.exe is run when each time another program's text has
// replaced what it wrote before it could be read back.
constexpr int kRuns = 3;

// Says on standard error why this program ends with STATUS, and returns it.
// The status alone does not tell a full disk under the caller's output
// (ERROR_DISK_FULL, 112) from any other failure to print. The C runtime's
// formatter, as user32's would connect this program to the desktop.
DWORD Failed(DWORD status, const char* what, DWORD error) {
  char line[160];
  const int length = std::snprintf(line, sizeof line, "quote_for_desktop: %s (error %lu)\n", what, error);
  DWORD written = 0;
  if (length > 0) {
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
  }
  return status;
}

// Starts PROGRAM with exactly ARGUMENTS after its quoted path on the command
// line; the process's handle, or null.
HANDLE Start(const wchar_t* program, const wchar_t* arguments, DWORD flags) {
  std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
  if (arguments[0] != L'\0') {
    commandLine += L" ";
    commandLine += arguments;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                      &process)) {
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

// The window and clipboard calls. A program that imports user32 is connected
// to Wine's desktop before it starts (and waits for the desktop process if
// that is not up); this one loads it and connects before it starts
// clipquote.exe, to wait for the desktop's clipboard bridge.
struct User32 {
  decltype(&OpenClipboard) openClipboard = nullptr;
  decltype(&GetClipboardData) getClipboardData = nullptr;
  decltype(&GetClipboardOwner) getClipboardOwner = nullptr;
  decltype(&CloseClipboard) closeClipboard = nullptr;
  decltype(&FindWindowExW) findWindowEx = nullptr;
  decltype(&SendMessageTimeoutW) sendMessageTimeout = nullptr;

  // GetProcAddress's type stands for any function; void (*)() is the type
  // that a function pointer goes through to become another.
  template <typename Function>
  static void Find(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  }

  bool Loaded() const {
    return openClipboard != nullptr && getClipboardData != nullptr && getClipboardOwner != nullptr &&
           closeClipboard != nullptr;
  }

  void LoadAndConnect() {
    const HMODULE module = Loaded() ? nullptr : LoadLibraryW(L"user32.dll");
    if (module == nullptr) {
      return;
    }
    Find(module, "OpenClipboard", openClipboard);
    Find(module, "GetClipboardData", getClipboardData);
    Find(module, "GetClipboardOwner", getClipboardOwner);
    Find(module, "CloseClipboard", closeClipboard);
    Find(module, "FindWindowExW", findWindowEx);
    Find(module, "SendMessageTimeoutW", sendMessageTimeout);
    decltype(&GetDesktopWindow) getDesktopWindow = nullptr;
    Find(module, "GetDesktopWindow", getDesktopWindow);
    if (getDesktopWindow != nullptr) {
      getDesktopWindow();  // the connection to the desktop
    }
  }
};

// keep_desktop.exe's path: beside this program.
std::wstring KeeperPath() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return {};
  }
  path.resize(length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + kKeeperFileName;
}

// Tells the running keep_desktop.exe of this press; false when none runs.
bool TellKeeper() {
  HANDLE press = OpenEventW(EVENT_MODIFY_STATE, FALSE, kPressEventName);
  if (press == nullptr) {
    return false;
  }
  SetEvent(press);
  CloseHandle(press);
  return true;
}

// Tells the running keep_desktop.exe of this press, or starts one when there
// is none and the desktop's idle time is set. The keeper is detached: it gets
// none of this program's handles, and so holds none of its caller's output.
// A keeper that cannot be started only makes the next press slower.
void KeepDesktopUp() {
  if (TellKeeper()) {
    return;
  }
  if (GetEnvironmentVariableW(kIdleSecondsVariable, nullptr, 0) == 0) {
    return;
  }
  const std::wstring keeper = KeeperPath();
  if (HANDLE process = keeper.empty() ? nullptr : Start(keeper.c_str(), L"", DETACHED_PROCESS)) {
    CloseHandle(process);
  }
}

// Wine's desktop process takes in the X clipboard through a window of its
// own, made by a thread that first waits until the bridge of any desktop
// process before it has gone (one bridge at a time), then takes in what the
// X clipboard holds, and only then handles messages. A press that comes
// while the desktop process before it is still ending (the one that booting
// the prefix brought up, or the one whose keeper has just let it go) would
// find the Windows clipboard empty and end with "nothing to quote" while the
// X clipboard holds a text: clipquote.exe starts once the bridge has
// answered. A bound, as on any program. The bridge's window comes once the
// thread has the lock: one that has not come by the bound's end has not
// taken in the X clipboard, and what Wine's clipboard holds is not the
// desktop's (as a rule nothing: clipquote.exe found nothing to quote, and
// the press ended with status 0, while the X clipboard held a text). So
// clipquote.exe is not started then, and the press ends as for an owner
// that does not answer. A window that is there but has not answered by
// then is taking the X clipboard in, or busy with a reader of it, slowly on
// a busy machine: clipquote.exe reads what Wine has, as it would have
// without this wait. Without an X display there is no bridge to wait for.
constexpr wchar_t kBridgeClass[] = L"__wine_clipboard_manager";
constexpr DWORD kBridgeBoundMs = 5000;

// False when no bridge came within its bound.
bool WaitForClipboardBridge(const User32& user32) {
  if (GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0 || user32.findWindowEx == nullptr ||
      user32.sendMessageTimeout == nullptr) {
    return true;
  }
  const ULONGLONG start = GetTickCount64();
  HWND bridge = nullptr;
  while ((bridge = user32.findWindowEx(HWND_MESSAGE, nullptr, kBridgeClass, nullptr)) == nullptr) {
    if (GetTickCount64() - start >= kBridgeBoundMs) {
      return false;
    }
    Sleep(kRetryDelayMs);
  }
  // The window can turn up just after the bound, past the last check.
  const std::optional<std::uint32_t> left = desktop::TimeLeft(GetTickCount64() - start, kBridgeBoundMs);
  if (left) {
    DWORD_PTR answer = 0;
    user32.sendMessageTimeout(bridge, WM_NULL, 0, 0, SMTO_NORMAL, *left, &answer);
  }
  return true;
}

// Runs PROGRAM with exactly ARGUMENT_TEXT after its quoted path, once Wine's
// clipboard bridge has answered, and keeps the desktop up; PROGRAM's exit
// status.
DWORD RunVerbatim(const wchar_t* program, const wchar_t* argumentText, User32& user32) {
  user32.LoadAndConnect();
  if (!WaitForClipboardBridge(user32)) {
    char why[160];
    std::snprintf(why, sizeof why,
                  "Wine's clipboard bridge did not come up within %lu s: nothing quoted, the clipboard left as it "
                  "was",
                  kBridgeBoundMs / 1000);
    return Failed(static_cast<DWORD>(clipquote::ExitStatus::kClipboardBusy), why, ERROR_TIMEOUT);
  }
  HANDLE process = Start(program, argumentText, 0);
  if (process == nullptr) {
    return Failed(kCouldNotStart, "could not start clipquote.exe", GetLastError());
  }
  KeepDesktopUp();
  WaitForSingleObject(process, INFINITE);
  // Again as it ends: the idle time runs from the end of the last press, and
  // a press can take seconds on a busy machine.
  TellKeeper();
  DWORD status = kCouldNotStart;
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  return status;
}

bool OpenClipboardPatiently(const User32& user32) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (attempt != 0) {
      Sleep(kRetryDelayMs);
    }
    if (user32.openClipboard(nullptr)) {
      return true;
    }
  }
  return false;
}

enum class ReadBack {
  kRead,          // the text clipquote.exe wrote, or none: it wrote nothing
  kChangedHands,  // another program's text is there now
  kCouldNotOpen,
};

// The clipboard's text without its NUL, into TEXT (empty when it holds
// none). What clipquote.exe wrote has no owner once it has ended, as its
// owner was clipquote.exe's window: a text with an owner, which clipquote.exe
// did not leave alone as it does an empty one, is another program's, put
// there since. Under Wine that is its desktop process taking in an X
// program's copy late (on a busy machine, the keeper's of the press before)
// after clipquote.exe had quoted it already: the quoting is undone.
ReadBack ReadClipboardText(const User32& user32, std::wstring& text) {
  text.clear();
  if (!OpenClipboardPatiently(user32)) {
    return ReadBack::kCouldNotOpen;
  }
  if (HANDLE block = user32.getClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(block))) {
      const SIZE_T capacity = GlobalSize(block) / sizeof(wchar_t);
      SIZE_T length = 0;
      while (length < capacity && units[length] != L'\0') {
        ++length;
      }
      text.assign(units, length);
      GlobalUnlock(block);
    }
  }
  // clipquote.exe leaves only an empty text as it was.
  const bool changedHands = !text.empty() && user32.getClipboardOwner() != nullptr;
  user32.closeClipboard();
  return changedHands ? ReadBack::kChangedHands : ReadBack::kRead;
}

// CR LF becomes LF, the form in which Wine itself serves a text to Linux
// programs, so the text reads the same whoever serves it.
std::wstring WithLinuxLineEnds(const std::wstring& text) {
  std::wstring lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) {
      lines += text[i];
    }
  }
  return lines;
}

// The Windows error when the text could not all be printed, else
// ERROR_SUCCESS.
DWORD PrintUtf8(const std::wstring& text) {
  const int units = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), units, utf8.data(), bytes, nullptr, nullptr);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  if (!WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr)) {
    return GetLastError();
  }
  return written == utf8.size() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

}  // namespace

// A GUI program, as clipquote.exe is: Wine gives it no console to set up,
// and its standard output is still the caller's.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  if (__argc != 3) {
    return kCouldNotStart;
  }
  // A quoted text that cannot be read back would be left to Wine alone, and
  // lost with it: that is a failure, not "nothing to quote". One that another
  // program's text has replaced is quoted again: that text is what is on the
  // clipboard now.
  User32 user32;
  std::wstring text;
  for (int run = 1;; ++run) {
    const DWORD status = RunVerbatim(__wargv[1], __wargv[2], user32);
    if (status != 0) {
      return static_cast<int>(status);
    }
    if (!user32.Loaded()) {
      return static_cast<int>(Failed(kCouldNotReadBack, "could not load the clipboard's calls", GetLastError()));
    }
    const ReadBack readBack = ReadClipboardText(user32, text);
    if (readBack == ReadBack::kCouldNotOpen) {
      return static_cast<int>(Failed(kCouldNotReadBack, "could not open the clipboard to read back", GetLastError()));
    }
    if (readBack == ReadBack::kChangedHands && run == kRuns) {
      return static_cast<int>(
          Failed(kCouldNotReadBack, "another program's text replaced the quoted one each time", ERROR_SUCCESS));
    }
    if (readBack == ReadBack::kRead) {
      break;
    }
  }
  const DWORD printError = PrintUtf8(WithLinuxLineEnds(text));
  return printError == ERROR_SUCCESS
             ? 0
             : static_cast<int>(Failed(kCouldNotPrint, "could not print the quoted text", printError));
}
