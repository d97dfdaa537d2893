#include "linux/x11/serve_window.h"

namespace clipquote::x11 {

OwnWindow::OwnWindow(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), window_(xcb_generate_id(connection)) {
  // Without this mask ServerTimeOn would see no change and wait until its deadline.
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
}

OwnWindow::~OwnWindow() { Destroy(); }

void OwnWindow::Destroy() {
  if (window_ != XCB_WINDOW_NONE) {
    xcb_destroy_window(connection_, std::exchange(window_, XCB_WINDOW_NONE));
    xcb_flush(connection_);
  }
}

std::optional<xcb_timestamp_t> ServerTimeOn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                            Clock::time_point deadline) {
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
  while (const auto event = NextEventUntil(connection, deadline)) {
    if (EventKind(*event) == XCB_PROPERTY_NOTIFY) {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
      if (change.window == window && change.atom == property) {
        return change.time;
      }
    }
  }
  // Silent as to a request of its own: gone, as when it leaves a reply out.
  GiveUpOnServer(connection);
  return std::nullopt;
}

}  // namespace clipquote::x11
