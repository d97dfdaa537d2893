// Linux texts: bytes whose line break is a lone LF. The text is searched
// with memchr, which the C library vectorises, and copied a line at a time.
#include <cstring>

#include "quoting/quoting.h"

namespace quoting {
namespace {

constexpr char kByteLineFeed = '\n';

// The LF at or after `from` that is followed by at least one more byte,
// or null. Only such an LF takes a prefix after it.
const char* NextInnerLineFeed(std::string_view text, std::size_t from) noexcept {
  if (text.size() < 2 || from >= text.size() - 1) {
    return nullptr;
  }
  return static_cast<const char*>(std::memchr(text.data() + from, kByteLineFeed, text.size() - 1 - from));
}

char* CopyBytes(const char* from, std::size_t count, char* to) noexcept {
  if (count != 0) {
    std::memcpy(to, from, count);
  }
  return to + count;
}

}  // namespace

std::string_view ChoosePrefix(std::string_view argumentText) noexcept {
  return argumentText.empty() ? kDefaultBytePrefix : argumentText;
}

std::size_t CountInnerLineBreaks(std::string_view text) noexcept {
  std::size_t count = 0;
  for (const char* lf = NextInnerLineFeed(text, 0); lf != nullptr;
       lf = NextInnerLineFeed(text, static_cast<std::size_t>(lf - text.data()) + 1)) {
    ++count;
  }
  return count;
}

std::optional<std::size_t> QuotedLength(std::string_view text, std::string_view prefix) noexcept {
  return QuotedLengthFor(text.size(), prefix.size(), CountInnerLineBreaks(text));
}

void WriteQuoted(std::string_view text, std::string_view prefix, char* out) noexcept {
  out = CopyBytes(prefix.data(), prefix.size(), out);
  std::size_t from = 0;
  for (const char* lf = NextInnerLineFeed(text, 0); lf != nullptr; lf = NextInnerLineFeed(text, from)) {
    const std::size_t lineEnd = static_cast<std::size_t>(lf - text.data()) + 1;
    out = CopyBytes(text.data() + from, lineEnd - from, out);
    out = CopyBytes(prefix.data(), prefix.size(), out);
    from = lineEnd;
  }
  CopyBytes(text.data() + from, text.size() - from, out);
}

}  // namespace quoting
