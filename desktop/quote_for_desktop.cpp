// quote_for_desktop CLIPQUOTE-EXE ARGUMENT-TEXT
//
// Starts clipquote.exe with exactly ARGUMENT-TEXT after its quoted path on
// the command line (Wine would quote an argument with a blank in it), waits
// for it, and exits with its status (120 when it could not be started, 121
// when the text could not be printed). When it has quoted, the text it wrote
// goes to standard output as UTF-8, with LF line ends as Wine offers it to
// Linux programs: a Linux desktop's own clipboard program then keeps it after
// Wine has ended. Nothing is printed when there was nothing to quote.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <string>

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

DWORD RunVerbatim(const wchar_t* program, const wchar_t* argumentText) {
  std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
  if (argumentText[0] != L'\0') {
    commandLine += L" ";
    commandLine += argumentText;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return kCouldNotStart;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = kCouldNotStart;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return status;
}

bool OpenClipboardPatiently() {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (attempt != 0) {
      Sleep(kRetryDelayMs);
    }
    if (OpenClipboard(nullptr)) {
      return true;
    }
  }
  return false;
}

// The clipboard's text without its NUL, into TEXT (empty when it holds
// none); false when the clipboard could not be opened.
bool ReadClipboardText(std::wstring& text) {
  text.clear();
  if (!OpenClipboardPatiently()) {
    return false;
  }
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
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
  CloseClipboard();
  return true;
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

bool PrintUtf8(const std::wstring& text) {
  const int units = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), units, utf8.data(), bytes, nullptr, nullptr);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  return WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) && written == utf8.size();
}

}  // namespace

// A GUI program, as clipquote.exe is: Wine gives it no console to set up,
// and its standard output is still the caller's.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  if (__argc != 3) {
    return kCouldNotStart;
  }
  const DWORD status = RunVerbatim(__wargv[1], __wargv[2]);
  if (status != 0) {
    return static_cast<int>(status);
  }
  // A quoted text that cannot be read back would be left to Wine alone, and
  // lost with it: that is a failure, not "nothing to quote".
  std::wstring text;
  if (!ReadClipboardText(text)) {
    return kCouldNotReadBack;
  }
  return PrintUtf8(WithLinuxLineEnds(text)) ? 0 : kCouldNotPrint;
}
