#pragma once

#include <chrono>
#include <functional>

#include "linux/serving_process.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"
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

// As ServeUntilTaken, on the press's connection `display`, whose atoms are
// `atoms`, rather than one of its own; `onOwned` is called once it owns the
// clipboard, before it tells `report` so.
int ServeUntilTakenOn(XDisplay display, const ServeAtoms& atoms, ServedText served,
                      std::chrono::milliseconds secretLifetime, const std::function<void()>& onOwned,
                      ServingReport& report);

}  // namespace clipquote::x11
