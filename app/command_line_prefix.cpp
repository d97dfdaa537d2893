#include "app/command_line_prefix.h"

#include "app/command_line.h"
#include "app/win32.h"
#include "quoting/quoting.h"

namespace clipquote {
namespace {

std::u16string_view AsText(const wchar_t* wide) noexcept {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
  return wide == nullptr ? std::u16string_view() : std::u16string_view(reinterpret_cast<const char16_t*>(wide));
}

// Room for the program's own path: a longer one is not looked for on the
// command line.
constexpr DWORD kPathRoom = 1024;

// The program's own path, in `room`; empty when it does not fit.
std::u16string_view ProgramPath(wchar_t (&room)[kPathRoom]) noexcept {
  const DWORD length = win32::GetModuleFileNameW(nullptr, room, kPathRoom);
  if (length == 0 || length >= kPathRoom) {
    return {};
  }
  return {reinterpret_cast<const char16_t*>(room), length};
}

// As Windows compares file names: ordinally, ignoring case.
bool IsSamePath(std::u16string_view a, std::u16string_view b) noexcept {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
  return a.size() < kPathRoom && b.size() < kPathRoom &&
         win32::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                     reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                     TRUE) == CSTR_EQUAL;
}

}  // namespace

std::u16string_view CommandLinePrefix() noexcept {
  // The argument text is a view of the command line, never of the path.
  wchar_t path[kPathRoom];
  return quoting::ChoosePrefix(ArgumentText(AsText(win32::GetCommandLineW()), ProgramPath(path), &IsSamePath));
}

}  // namespace clipquote
