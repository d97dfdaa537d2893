#pragma once

#include <xcb/xcb.h>

#include <expected>

#include "linux/press_result.h"

namespace clipquote::x11 {

// The atoms of the clipboard's protocol that a press names. STRING and ATOM
// are the server's predefined XCB_ATOM_STRING and XCB_ATOM_ATOM.
struct Atoms {
  xcb_atom_t clipboard = XCB_ATOM_NONE;
  xcb_atom_t targets = XCB_ATOM_NONE;
  xcb_atom_t timestamp = XCB_ATOM_NONE;
  xcb_atom_t multiple = XCB_ATOM_NONE;
  xcb_atom_t incr = XCB_ATOM_NONE;
  xcb_atom_t utf8String = XCB_ATOM_NONE;
  xcb_atom_t textPlainUtf8 = XCB_ATOM_NONE;  // text/plain;charset=utf-8
  xcb_atom_t text = XCB_ATOM_NONE;
  // Password managers offer it beside a secret, so that clipboard histories
  // leave the secret out.
  xcb_atom_t passwordHint = XCB_ATOM_NONE;  // x-kde-passwordManagerHint
  xcb_atom_t clipboardManager = XCB_ATOM_NONE;
  xcb_atom_t saveTargets = XCB_ATOM_NONE;
  // The property of our own windows into which owners put what we ask for.
  xcb_atom_t transfer = XCB_ATOM_NONE;
};

// All of them in one round trip.
std::expected<Atoms, PressResult> InternAtoms(xcb_connection_t* connection);

}  // namespace clipquote::x11
