#pragma once

#include <optional>
#include <string_view>

#include "linux/paste_keys.h"
#include "linux/press_result.h"

namespace clipquote {

// One press of clipquote-paste on the Wayland clipboard: quotes it as
// QuoteWaylandClipboard does, pastes the quoted text into the window active
// when the press began with `keys` (when none are given, those of the
// window's app_id: PasteKeysForWindow), and gives the clipboard back its
// original once that window has taken the quoted text.
PressResult PasteWaylandClipboard(std::string_view prefix, std::optional<PasteKeys> keys);

}  // namespace clipquote
