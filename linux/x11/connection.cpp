/*
 * Opens the X display and finds the root window of its default screen; on failure the handle
 * closes the connection.
 */
#include "linux/x11/connection.h"

namespace clipquote::x11 {

std::expected<Connection, PressResult> Connect() {
  int screenNumber = 0;
  Connection connection{std::unique_ptr<xcb_connection_t, ConnectionCloser>(xcb_connect(nullptr, &screenNumber))};
  // xcb_connect never gives null: a failed connection is one in an error state.
  if (xcb_connection_has_error(connection.get()) != 0) {
    return std::unexpected(Failed(ExitStatus::kNoClipboard, "no X display could be reached (is DISPLAY set?)"));
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  // Screens can only be stepped through. With two screens, number 1 takes one step and leaves rem
  // at 1; number 2 would bring rem to 0, which is refused below.
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
    xcb_screen_next(&screens);
  }
  if (screens.rem == 0) {
    return std::unexpected(Failed(ExitStatus::kNoClipboard, "the X display named by DISPLAY has no such screen"));
  }
  connection.root = screens.data->root;
  return connection;
}

}  // namespace clipquote::x11
