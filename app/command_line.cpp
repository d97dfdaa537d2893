#include "app/command_line.h"

namespace clipquote {
namespace {

bool IsBlank(char16_t unit) noexcept { return unit == u' ' || unit == u'\t'; }

// The length of the program name at the start of the command line.
std::size_t ProgramNameLength(std::u16string_view commandLine, std::u16string_view programPath,
                              SamePath samePath) noexcept {
  const std::size_t n = commandLine.size();
  if (n != 0 && commandLine.front() == u'"') {
    const std::size_t closing = commandLine.find(u'"', 1);
    return closing == std::u16string_view::npos ? n : closing + 1;
  }
  const std::size_t p = programPath.size();
  if (p != 0 && p <= n && (p == n || IsBlank(commandLine[p]))) {
    std::u16string_view head = commandLine;
    head.remove_suffix(n - p);
    if (samePath(head, programPath)) {
      return p;
    }
  }
  std::size_t i = 0;
  while (i < n && !IsBlank(commandLine[i])) {
    ++i;
  }
  return i;
}

}  // namespace

std::u16string_view ArgumentText(std::u16string_view commandLine, std::u16string_view programPath,
                                 SamePath samePath) noexcept {
  std::size_t i = ProgramNameLength(commandLine, programPath, samePath);
  while (i < commandLine.size() && IsBlank(commandLine[i])) {
    ++i;
  }
  // Not substr: its bounds check throws, and links the exception runtime.
  commandLine.remove_prefix(i);
  return commandLine;
}

}  // namespace clipquote
