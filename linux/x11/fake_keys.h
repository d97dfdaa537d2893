#pragma once

#include <xcb/xcb.h>

#include <expected>
#include <string>

#include "linux/paste_keys.h"
#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// Asks for what SendPasteKeys needs to know of the server's extensions,
// without waiting: its answer is in once a later request's is.
void PrefetchFakeKeys(xcb_connection_t* connection);

// Types `keys` into whatever window has the focus, through XTest: first
// lets go of every modifier key still held (the hotkey's own, whose user
// may not have let go of it yet), so that the window gets the paste and not
// the paste key with the hotkey's modifiers; then presses the keys and lets
// go of them. No key is held afterwards. Returns once the server has handled
// them all, or why they could not go: no XTest, a key that the keyboard's
// map lacks, or no answer by `deadline`.
std::expected<void, std::string> SendPasteKeys(xcb_connection_t* connection, PasteKeys keys,
                                               Clock::time_point deadline);

}  // namespace clipquote::x11
