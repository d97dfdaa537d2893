#pragma once

#include <string_view>

#include "linux/press_result.h"

namespace clipquote::wayland {

// Leaves `text` on the Wayland clipboard, served by a wl-copy of its own
// until another program copies something; the clipboard is set when this
// returns. kWriteFailed when it is not, with the original owner's text
// still there.
PressResult ServeText(std::string_view text);

}  // namespace clipquote::wayland
