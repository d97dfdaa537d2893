#pragma once

#include <chrono>
#include <functional>

#include "linux/paste_channel.h"
#include "linux/press_result.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/serve_process.h"
#include "linux/x11/served_text.h"

namespace clipquote::x11 {

// Leaves `served` on the X clipboard (CLIPBOARD of DISPLAY), served by a
// process of its own, and returns as soon as that process owns it. It
// serves the text as UTF8_STRING, text/plain;charset=utf-8, STRING and
// TEXT, the hint (when there is one) as x-kde-passwordManagerHint, and
// TARGETS, TIMESTAMP and MULTIPLE; it hands both to a clipboard manager
// where one runs, and ends once the manager has them, or once another
// client takes the clipboard. A password manager's secret (its hint
// HintIsSecret) goes to no manager, and is served for `secretLifetime` from
// the taking at most: then the clipboard is emptied, unless another client
// has taken it since, and the transfers under way end as they would.
//
// The serving process is a copy of the caller's (fork): call it from a
// single thread, with no other large text alive, so that the serving
// process holds the quoted text alone. The caller's own X connection stays
// the caller's: the serving process closes its copy of every descriptor.
// kWriteFailed, with why, when the clipboard could not be taken; whoever
// owned it still does then. kNewerCopy, with why, when another client took
// it after `served.askedAt`: the newer copy stays, and the serving process
// ends. The clipboard is taken as of that time, which TIMESTAMP answers and
// the clipboard manager is asked as of.
PressResult ServeClipboard(ServedText served, std::chrono::milliseconds secretLifetime);

// As above, but on the press's connection `display` (whose atoms are
// `atoms`) rather than one of its own: the press takes the clipboard on it,
// calls `onOwned` then (where it lets go of its lock), and the serving
// process goes on with it. The press's own copy of the connection leads
// nowhere afterwards (serving_process.h): it must have no reply outstanding
// on it. Where no serving process can be started, the press serves the text
// itself, as that process would, and returns once it is done.
PressResult ServeClipboard(ServedText served, std::chrono::milliseconds secretLifetime, XDisplay& display,
                           const ServeAtoms& atoms, const std::function<void()>& onOwned);

// For clipquote-paste: leaves `pasted`'s quoted text on the X clipboard,
// served by a process of its own on a connection of its own
// (ServePasteUntilTaken), and returns as ServeClipboard does, once that
// process owns it; the press then tells it on `channel` whether it sent the
// paste keys, and hears there how the paste ended. Call it as
// ServeClipboard.
PressResult ServePastedClipboard(PastedText pasted, std::chrono::milliseconds secretLifetime, PasteChannel& channel);

}  // namespace clipquote::x11
