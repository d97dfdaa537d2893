#pragma once

#include <xcb/xcb.h>

#include <expected>
#include "linux/growing_bytes.h"
#include "linux/press_result.h"

namespace clipquote::x11 {

// What a property held besides its bytes.
struct PropertyShape {
  xcb_atom_t type = XCB_ATOM_NONE;  // none when there was no such property
  std::uint8_t format = 0;          // 8, 16 or 32 bits a unit
};

// Reads PROPERTY of WINDOW whole, appending its bytes to INTO, and deletes
// it: the server deletes it with the read of its last part. A large
// property is read a few megabytes at a time, so that no more than that is
// held twice.
std::expected<PropertyShape, PressResult> TakeProperty(xcb_connection_t* connection, xcb_window_t window,
                                                       xcb_atom_t property, GrowingBytes& into);

}  // namespace clipquote::x11
