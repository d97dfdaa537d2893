#pragma once

#include <optional>
#include <string_view>

#include "linux/paste_keys.h"
#include "linux/press_result.h"

namespace clipquote {

// One press of clipquote-paste on the X clipboard: quotes it as
// QuoteX11Clipboard does, pastes the quoted text into the window focused
// when the press began with `keys` (when none are given, those of the
// window's WM_CLASS: PasteKeysForWindow), and gives the clipboard back its
// original once that window's client has taken the quoted text.
PressResult PasteX11Clipboard(std::string_view prefix, std::optional<PasteKeys> keys);

}  // namespace clipquote
