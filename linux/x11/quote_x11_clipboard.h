#pragma once

#include <chrono>
#include <expected>
#include <string_view>
#include <utility>

#include "linux/press_result.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"

namespace clipquote {

// One press on the X clipboard (CLIPBOARD) of DISPLAY: reads its text, quotes
// it with PREFIX and leaves the quoted text served by a process of its own,
// or handed to the clipboard manager; a password manager's secret for
// `secretLifetime` at most (x11::ServeClipboard). Leaves the clipboard as it
// was on every failure, and when there is nothing to quote.
PressResult QuoteX11Clipboard(std::string_view prefix, std::chrono::milliseconds secretLifetime);

namespace x11 {

// A press's start: its end on a stopped server armed, the display
// connected, its atoms interned; why not otherwise.
std::expected<std::pair<XDisplay, ServeAtoms>, PressResult> StartPress();

// The rest of QuoteX11Clipboard's press, on the connection StartPress made.
PressResult QuoteOn(XDisplay& display, const ServeAtoms& atoms, std::string_view prefix,
                    std::chrono::milliseconds secretLifetime);

}  // namespace x11

}  // namespace clipquote
