#pragma once

#include <expected>
#include <string_view>

#include "linux/growing_bytes.h"
#include "linux/press_result.h"

namespace clipquote {

// A clipboard text quoted over itself, once the quoted size is known to
// fit: the text and its quoted form are never held at once. kTooLarge or
// kOutOfMemory otherwise, with why.
std::expected<GrowingBytes, PressResult> QuoteText(GrowingBytes text, std::string_view prefix);

}  // namespace clipquote
