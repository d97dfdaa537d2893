#include "linux/x11/input_focus.h"

namespace clipquote::x11 {

std::optional<xcb_window_t> FocusedWindow(xcb_connection_t* connection, xcb_window_t root, Clock::time_point deadline) {
  const auto focus = AwaitUntil<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection), deadline);
  if (!focus) {
    return std::nullopt;
  }
  if (focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus->focus != root) {
    return focus->focus;  // None too
  }
  const auto pointer = AwaitUntil<xcb_query_pointer_reply_t>(connection, xcb_query_pointer(connection, root), deadline);
  if (!pointer) {
    return std::nullopt;
  }
  // None when the pointer is on the root itself, or on another screen's.
  return pointer->same_screen != 0 ? pointer->child : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace clipquote::x11
