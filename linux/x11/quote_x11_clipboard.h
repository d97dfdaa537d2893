#pragma once

#include <chrono>
#include <string_view>

#include "linux/press_result.h"

namespace clipquote {

// One press on the X clipboard (CLIPBOARD) of DISPLAY: reads its text, quotes
// it with PREFIX and leaves the quoted text served by a process of its own,
// or handed to the clipboard manager; a password manager's secret for
// `secretLifetime` at most (x11::ServeClipboard). Leaves the clipboard as it
// was on every failure, and when there is nothing to quote.
PressResult QuoteX11Clipboard(std::string_view prefix, std::chrono::milliseconds secretLifetime);

}  // namespace clipquote
