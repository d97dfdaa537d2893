#pragma once

#include <chrono>
#include <expected>
#include <functional>

#include "linux/growing_bytes.h"
#include "linux/paste_channel.h"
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

// What clipquote-paste's serving process serves: the quoted text, with the
// original's hint, for the window focused when the press began, and the
// original's text, to give back once that window's program has taken it.
struct PastedText {
  ServedText quoted;
  GrowingBytes original;
  xcb_window_t focus = XCB_WINDOW_NONE;
};

// As ServeUntilTaken, on a connection of its own, for a paste: the quoted
// text, marked a secret for as long as the paste lasts (no manager, no
// lifetime); once it owns the clipboard, it waits for the press's word on
// `channel` that the keys went, then for the focused program to take the
// text (PasteWatch), and serves the original from then on as
// ServeUntilTaken serves a text, with its hint, its lifetime counted from
// then. When the program does not take it, the quoted text is served as
// ServeUntilTaken serves it, with the original's hint; when another client
// copies meanwhile, nothing is given back over that copy. It tells the
// press on `channel` which, once it serves what it serves from then on.
int ServePasteUntilTaken(PastedText pasted, std::chrono::milliseconds secretLifetime, ServingReport& report,
                         PasteChannel& channel);

}  // namespace clipquote::x11
