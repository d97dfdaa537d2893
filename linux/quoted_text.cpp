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
  quoting::QuoteInPlace(text.data(), text.size(), *length, prefix);
  text.Resize(*length);
  return text;
}

bool QuotedAsRead::QuotePart(std::size_t start) noexcept {
  const std::size_t partLength = bytes_.size() - start;
  const std::optional<std::size_t> length = quoter_.QuotedLength(bytes_.view().substr(start));
  if (!length || bytes_.SpareRoom(*length - partLength) == nullptr) {
    return false;
  }
  quoter_.QuoteInPlace(bytes_.data() + start, partLength, *length);
  bytes_.Resize(start + *length);
  return true;
}

}  // namespace clipquote
