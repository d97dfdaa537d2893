/*
 * Both ways of quoting measure first, make room second and write last, so a refusal for size or
 * memory comes before any quoted byte is written.
 */
#include "linux/quoted_text.h"

#include <optional>

#include "quoting/quoting.h"

namespace clipquote {

std::expected<GrowingBytes, PressResult> QuoteText(GrowingBytes text, std::string_view prefix) {
  const std::optional<std::size_t> length = quoting::QuotedLength(text, prefix);
  if (!length) {
    return std::unexpected(Failed(ExitStatus::kTooLarge, "the quoted text would be too large to hold"));
  }
  if (!text.Reserve(*length)) {
    return std::unexpected(Failed(ExitStatus::kOutOfMemory, "no memory for the quoted text"));
  }
  // text.size() is still the unquoted length here; the quoted one replaces it only after the
  // write.
  quoting::QuoteInPlace(text.data(), text.size(), *length, prefix);
  text.Resize(*length);
  return text;
}

bool QuotedAsRead::Add(std::string_view part) noexcept {
  const std::optional<std::size_t> length = quoter_.QuotedLength(part);
  if (!length) {
    return false;
  }
  char* room = quoted_.SpareRoom(*length);
  if (room == nullptr) {
    return false;
  }
  quoter_.Quote(part, room);
  quoted_.Extend(*length);
  return true;
}

}  // namespace clipquote
