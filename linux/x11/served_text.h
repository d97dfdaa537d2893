#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>

#include "linux/growing_bytes.h"

namespace clipquote::x11 {

// What a press leaves on the X clipboard: the quoted text, and the password
// manager's hint exactly as the original owner offered it (absent when it
// offered none: a hint is never invented).
struct ServedText {
  GrowingBytes text;
  std::optional<std::string> passwordHint;
  // The server time at which the press asked the original's owner for its
  // text, as of which the clipboard is taken: the X server ignores a take
  // older than the selection's last change, so that whoever copied since
  // (another program, or the owner anew) keeps the clipboard. CurrentTime
  // for a text that no read gave, taken as of the server's time when served.
  xcb_timestamp_t askedAt = XCB_CURRENT_TIME;
};

}  // namespace clipquote::x11
