/*
 * Reads a property in a loop of bounded parts, each awaited before the next is asked for, and
 * appends them to the caller's buffer. On an error, the parts appended so far stay in that buffer.
 */
#include "linux/x11/property.h"

#include "linux/x11/read_session.h"
#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {
namespace {

// In the protocol's 32-bit units.
constexpr std::uint32_t kPartLength = 1u << 20;

}  // namespace

std::expected<PropertyShape, PressResult> TakeProperty(xcb_connection_t* connection, xcb_window_t window,
                                                       xcb_atom_t property, GrowingBytes& into) {
  PropertyShape shape;
  // Offsets count 32-bit units, lengths count bytes: a 10 MiB property comes as 4, 4 and 2 MiB, at
  // offsets 0, 1<<20 and 2<<20.
  for (std::uint32_t offset = 0;; offset += kPartLength) {
    const auto part = AwaitUntil<xcb_get_property_reply_t>(
        connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, offset, kPartLength),
        ServerDeadline());
    if (!part) {
      return std::unexpected(Failed(ExitStatus::kReadFailed, "the X server did not hand over a property"));
    }
    shape = {part->type, part->format};
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(part.get()));
    // The server tells the whole size with the first part: room for it at
    // once, rather than in steps.
    const bool room = offset != 0 || part->bytes_after == 0 || into.Reserve(into.size() + length + part->bytes_after);
    if (!room || !into.Append({static_cast<const char*>(xcb_get_property_value(part.get())), length})) {
      return std::unexpected(Failed(ExitStatus::kOutOfMemory, "no memory for the clipboard's text"));
    }
    // A property that does not exist ends here on the first pass, with type none and nothing
    // appended.
    if (part->bytes_after == 0) {
      return shape;
    }
  }
}

}  // namespace clipquote::x11
