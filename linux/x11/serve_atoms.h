#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// The atoms the serving of the clipboard names, interned in one round trip.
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
};

// The atoms, or nothing when the server did not answer by `deadline`.
std::optional<ServeAtoms> InternServeAtoms(xcb_connection_t* connection, Clock::time_point deadline);

// One atom, or nothing as above.
std::optional<xcb_atom_t> InternAtom(xcb_connection_t* connection, const char* name, Clock::time_point deadline);

}  // namespace clipquote::x11
