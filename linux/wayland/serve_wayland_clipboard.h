#pragma once

#include <optional>
#include <string>

#include "linux/press_result.h"

namespace clipquote::wayland {

// Leaves `text` on the Wayland clipboard, with the password manager's hint
// of `hint`'s bytes beside it when there is one, served by a process of its
// own until another program takes the clipboard, and returns once that
// process owns it. It offers the text under every text type (kTextTypes). kWriteFailed, with why, when
// the clipboard could not be taken: whoever owned it still does.
// The serving process is a copy of this one: call it with no other large
// text alive.
PressResult ServeWaylandClipboard(std::string text, std::optional<std::string> hint);

}  // namespace clipquote::wayland
