#include "app/command_line.h"

namespace clipquote {
namespace {

bool IsBlank(char16_t unit) noexcept { return unit == u' ' || unit == u'\t'; }

}  // namespace

std::u16string_view ArgumentText(std::u16string_view commandLine) noexcept {
  std::size_t i = 0;
  const std::size_t n = commandLine.size();
  if (n != 0 && commandLine.front() == u'"') {
    const std::size_t closing = commandLine.find(u'"', 1);
    i = closing == std::u16string_view::npos ? n : closing + 1;
  } else {
    while (i < n && !IsBlank(commandLine[i])) {
      ++i;
    }
  }
  while (i < n && IsBlank(commandLine[i])) {
    ++i;
  }
  // Not substr: its bounds check throws, and links the exception runtime.
  commandLine.remove_prefix(i);
  return commandLine;
}

}  // namespace clipquote
