#pragma once

#include <expected>
#include <string_view>

#include "linux/growing_bytes.h"
#include "linux/press_result.h"
#include "quoting/quoting.h"

namespace clipquote {

// A clipboard text quoted over itself, once the quoted size is known to
// fit: the text and its quoted form are never held at once. kTooLarge or
// kOutOfMemory otherwise, with why.
std::expected<GrowingBytes, PressResult> QuoteText(GrowingBytes text, std::string_view prefix);

// A clipboard text quoted as it is read, part by part, each part read
// straight onto the end of the quoted text so far and quoted over itself
// there, while it is in the cache and its owner sends the next: the text
// is held once, and never unquoted.
class QuotedAsRead {
 public:
  // `prefix` outlives the text.
  explicit QuotedAsRead(std::string_view prefix) noexcept : quoter_(prefix) {}
  // The quoted text so far, to read the next part onto.
  GrowingBytes& bytes() noexcept { return bytes_; }
  // Quotes the part read onto the end of bytes(), from `start` on; false,
  // the part as it was, when there is no room for its quoted form.
  [[nodiscard]] bool QuotePart(std::size_t start) noexcept;

 private:
  quoting::PartsQuoter quoter_;
  GrowingBytes bytes_;
};

}  // namespace clipquote
