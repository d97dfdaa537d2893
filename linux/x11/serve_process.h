#pragma once

#include <chrono>

#include "linux/serving_process.h"
#include "linux/x11/served_text.h"

namespace clipquote::x11 {

// The serving process's work on an X connection of its own: takes CLIPBOARD
// of DISPLAY with `served` as of `served.askedAt`, tells `report` whether
// it owns it (and if not, why, with the press's status), and serves it
// until another client takes the selection, or until a clipboard manager
// has saved it; a password manager's secret for `secretLifetime` at most,
// never handed to a manager, after which it empties the clipboard unless
// another client has taken it. Returns its exit status.
int ServeUntilTaken(ServedText served, std::chrono::milliseconds secretLifetime, ServingReport& report);

}  // namespace clipquote::x11
