/*
 * Measures the quoted text first, then writes it into a string of exactly that length, so the text
 * is never held twice.
 */
#include "linux/quoted_text.h"

#include <new>
#include <optional>

#include "quoting/quoting.h"

namespace clipquote {

std::expected<std::string, PressResult> QuoteText(std::string_view text, std::string_view prefix) {
  const std::optional<std::size_t> length = quoting::QuotedLength(text, prefix);
  std::string quoted;
  // Asking for more than max_size would throw length_error, which the handler below does not
  // catch.
  if (!length || *length > quoted.max_size()) {
    return std::unexpected(Failed(ExitStatus::kTooLarge, "the quoted text would be too large to hold"));
  }
  try {
    quoted.resize_and_overwrite(*length, [&](char* buffer, std::size_t) noexcept {
      quoting::WriteQuoted(text, prefix, buffer);
      // This becomes the string's size, so WriteQuoted must have filled that many bytes.
      return *length;
    });
  } catch (const std::bad_alloc&) {
    return std::unexpected(Failed(ExitStatus::kOutOfMemory, "no memory for the quoted text"));
  }
  return quoted;
}

}  // namespace clipquote
