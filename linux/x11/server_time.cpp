#include "linux/x11/server_time.h"

#include "linux/x11/read_session.h"
#include "linux/x11/serve_window.h"

namespace clipquote::x11 {

std::expected<xcb_timestamp_t, PressResult> ServerTime(xcb_connection_t* connection, xcb_window_t window,
                                                       xcb_atom_t property) {
  const std::optional<xcb_timestamp_t> time = ServerTimeOn(connection, window, property, ServerDeadline());
  if (!time) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, "the X server did not tell its time"));
  }
  // The append made the property, empty: gone again, so that what owners put
  // there later is all theirs.
  xcb_delete_property(connection, window, property);
  return *time;
}

}  // namespace clipquote::x11
