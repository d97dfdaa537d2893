#pragma once

#include "app/paste_keys.h"

namespace clipquote {

// Types `keys` into the focused window. The hotkey that started the press
// may still be held: every modifier that is down is let go of on the way,
// so that the window sees the paste keys alone (never Ctrl+Alt+V), and none
// is left down. False when Windows took fewer than all the key events.
bool SendPasteKeys(PasteKeys keys) noexcept;

}  // namespace clipquote
