// The owning form of PrefixLines, for callers that want a std::u16string. It
// sits apart from the core so that the program, which writes straight into
// its clipboard block, never links std::u16string and its exceptions.
#include <stdexcept>
#include <string>

#include "quoting/quoting.h"

namespace quoting {

std::u16string PrefixLines(std::u16string_view text, std::u16string_view prefix) {
  const std::optional<std::size_t> length = QuotedLength(text, prefix);
  std::u16string result;
  if (!length || *length > result.max_size()) {
    throw std::length_error("quoted text is too long");
  }
#if defined(__cpp_lib_string_resize_and_overwrite)
  // Returns the length it wrote rather than the size it is handed: libstdc++ 12
  // hands char16_t strings a size larger than the one asked for.
  result.resize_and_overwrite(*length, [&](char16_t* buffer, std::size_t) noexcept {
    WriteQuoted(text, prefix, buffer);
    return *length;
  });
#else
  result.resize(*length);
  WriteQuoted(text, prefix, result.data());
#endif
  return result;
}

std::string PrefixLines(std::string_view text, std::string_view prefix) {
  const std::optional<std::size_t> length = QuotedLength(text, prefix);
  std::string result;
  if (!length || *length > result.max_size()) {
    throw std::length_error("quoted text is too long");
  }
  result.resize(*length);
  WriteQuoted(text, prefix, result.data());
  return result;
}

}  // namespace quoting
