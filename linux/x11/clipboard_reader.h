#pragma once

#include <expected>
#include <optional>

#include "linux/press_result.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/served_text.h"

namespace clipquote::x11 {

// The text on the X clipboard (CLIPBOARD), as UTF-8 or the bytes it came
// as, with the password manager's hint when its owner offers one, and the
// server time at which its owner was asked for them: none when there is
// nothing to quote (no owner, no text target, an empty text).
// Failures say why; none of them changes the clipboard.
std::expected<std::optional<ServedText>, PressResult> ReadClipboard(const XDisplay& display);

}  // namespace clipquote::x11
