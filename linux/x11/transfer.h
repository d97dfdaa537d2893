#pragma once

#include <xcb/xcb.h>

#include "linux/growing_bytes.h"

namespace clipquote::x11 {

// What an owner handed over for one target: its bytes, with the type and
// unit size it gave them.
struct Transfer {
  xcb_atom_t type = XCB_ATOM_NONE;
  std::uint8_t format = 0;
  GrowingBytes bytes;
};

}  // namespace clipquote::x11
