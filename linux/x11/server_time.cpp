#include "linux/x11/server_time.h"

#include "linux/x11/event_wait.h"
#include "linux/x11/read_session.h"

namespace clipquote::x11 {

std::expected<xcb_timestamp_t, PressResult> ServerTime(xcb_connection_t* connection, xcb_window_t window,
                                                       xcb_atom_t property) {
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
  const auto notify = WaitForEvent(connection, ServerDeadline(), [&](const xcb_generic_event_t& event) {
    if (EventKind(event) != XCB_PROPERTY_NOTIFY) {
      return false;
    }
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == property;
  });
  if (!notify) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, "the X server did not tell its time"));
  }
  // The append made the property, empty: gone again, so that what owners put
  // there later is all theirs.
  xcb_delete_property(connection, window, property);
  return reinterpret_cast<const xcb_property_notify_event_t*>(notify->get())->time;
}

}  // namespace clipquote::x11
