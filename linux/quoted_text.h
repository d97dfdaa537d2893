#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "linux/press_result.h"

namespace clipquote {

// The quoted form of a clipboard text, made once its size is known to fit:
// kTooLarge or kOutOfMemory otherwise, with why.
std::expected<std::string, PressResult> QuoteText(std::string_view text, std::string_view prefix);

}  // namespace clipquote
