// The quoting of a Linux text over the text itself, from its end backwards:
// each line moves once, to its place in the quoted text, before anything is
// written over where it was. A large text is then never held twice.
#include <cstring>

#include "quoting/quoting.h"

namespace quoting {
namespace {

constexpr char kByteLineFeed = '\n';

// The last LF among the first `count` bytes of `s`, or null.
const char* LastLineFeed(const char* s, std::size_t count) noexcept {
#if defined(__GLIBC__) && !defined(QUOTING_PORTABLE)
  // Vectorised by the C library, as memchr is; asked of a window at a time
  // from the end, since a checked build (ASan) checks all it is handed on
  // each call, which over the whole text before each line would take hours.
  constexpr std::size_t kWindow = 1024;
  for (std::size_t end = count; end > 0;) {
    const std::size_t begin = end > kWindow ? end - kWindow : 0;
    if (const void* lf = memrchr(s + begin, kByteLineFeed, end - begin)) {
      return static_cast<const char*>(lf);
    }
    end = begin;
  }
  return nullptr;
#else
  for (std::size_t i = count; i > 0; --i) {
    if (s[i - 1] == kByteLineFeed) {
      return s + i - 1;
    }
  }
  return nullptr;
#endif
}

}  // namespace

void QuoteInPlace(char* buffer, std::size_t textLength, std::size_t quotedLength, std::string_view prefix) noexcept {
  // Bytes [0, end) of the text are still where they were; the quoted text
  // from `out` on is in place. Between the two, always at least the room of
  // the head's prefix: no store reaches a byte not yet moved.
  std::size_t end = textLength;
  char* out = buffer + quotedLength;
  // The last byte's LF, if it is one, takes no prefix after it.
  std::size_t searchEnd = textLength == 0 ? 0 : textLength - 1;
  for (const char* lf = LastLineFeed(buffer, searchEnd); lf != nullptr; lf = LastLineFeed(buffer, searchEnd)) {
    const auto lineStart = static_cast<std::size_t>(lf - buffer) + 1;
    out -= end - lineStart;
    std::memmove(out, buffer + lineStart, end - lineStart);
    out -= prefix.size();
    std::memcpy(out, prefix.data(), prefix.size());
    end = lineStart;
    searchEnd = lineStart - 1;
  }
  // The first line, which `out` now stands one prefix past the start of.
  std::memmove(out - end, buffer, end);
  std::memcpy(buffer, prefix.data(), prefix.size());
}

}  // namespace quoting
