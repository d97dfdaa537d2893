#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// The atoms a press and the serving of the clipboard name, interned in one
// round trip.
struct ServeAtoms {
  xcb_atom_t clipboard;
  xcb_atom_t targets;
  xcb_atom_t timestamp;
  xcb_atom_t multiple;
  xcb_atom_t atomPair;
  xcb_atom_t incr;
  xcb_atom_t utf8String;
  xcb_atom_t textPlainUtf8;
  xcb_atom_t text;
  xcb_atom_t passwordHint;
  xcb_atom_t clipboardManager;
  xcb_atom_t saveTargets;
  // The property of the serving window that timestamps come from, and the
  // one that names the targets for a clipboard manager to save.
  xcb_atom_t timestampProperty;
  xcb_atom_t saveTargetsProperty;
  // The selection that is the display's press lock.
  xcb_atom_t pressLock;
  // The read's: the property of its window that owners answer into, and the
  // root window's record of requests left unanswered, with the mark of each
  // window named in it (kept_request.h).
  xcb_atom_t transferProperty;
  xcb_atom_t keptRecord;
  xcb_atom_t keptMark;
};

// The atoms, or nothing when the server did not answer by `deadline`. The
// largest request the server takes is asked for meanwhile (BIG-REQUESTS),
// its answer in once that of any later request of the connection's is: it
// is in by the time a press has anything to serve.
std::optional<ServeAtoms> InternServeAtoms(xcb_connection_t* connection, Clock::time_point deadline);

// One atom, or nothing as above.
std::optional<xcb_atom_t> InternAtom(xcb_connection_t* connection, const char* name, Clock::time_point deadline);

}  // namespace clipquote::x11
