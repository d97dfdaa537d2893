#pragma once

#include <chrono>
#include <expected>
#include <functional>

#include "linux/serving_process.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/serve_window.h"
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

// The clipboard as a window of the press's connection owns it.
struct OwnedClipboard {
  XDisplay display;
  ServeAtoms atoms;
  OwnWindow window;       // the owner, gone before the connection
  xcb_timestamp_t since;  // what TIMESTAMP answers, and the manager is asked as of
};

// CLIPBOARD taken, as of `askedAt`, by a window of `display` (whose atoms
// are `atoms`), the press's connection, or why not, as ServeUntilTaken
// would tell it.
std::expected<OwnedClipboard, PressResult> TakeClipboardOn(XDisplay display, const ServeAtoms& atoms,
                                                           xcb_timestamp_t askedAt);

// As ServeUntilTaken, once `owned` is the clipboard's: serves `served` on
// the press's connection, and tells `report` so at once.
int ServeTaken(OwnedClipboard owned, ServedText served, std::chrono::milliseconds secretLifetime,
               ServingReport& report);

}  // namespace clipquote::x11
