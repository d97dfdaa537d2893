#pragma once

#include <expected>
#include <string_view>
#include <utility>

#include "linux/growing_bytes.h"
#include "linux/press_result.h"
#include "quoting/quoting.h"

namespace clipquote {

// A clipboard text quoted over itself, once the quoted size is known to
// fit: the text and its quoted form are never held at once. kTooLarge or
// kOutOfMemory otherwise, with why.
std::expected<GrowingBytes, PressResult> QuoteText(GrowingBytes text, std::string_view prefix);

// A clipboard text quoted as it is read, part by part: only its quoted form
// is held, and each part is quoted while its owner sends the next.
class QuotedAsRead {
 public:
  // `prefix` outlives the text.
  explicit QuotedAsRead(std::string_view prefix) noexcept : quoter_(prefix) {}
  // The next part, quoted after the ones before it; false, the quoted text
  // as it was, when there is no room for it.
  [[nodiscard]] bool Add(std::string_view part) noexcept;
  // The quoted text of the parts so far.
  const GrowingBytes& quoted() const noexcept { return quoted_; }
  // The quoted text, taken out: the parts' quoting ends with it.
  GrowingBytes TakeQuoted() && noexcept { return std::move(quoted_); }

 private:
  quoting::PartsQuoter quoter_;
  GrowingBytes quoted_;
};

}  // namespace clipquote
