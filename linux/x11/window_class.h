#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>

#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// A window's WM_CLASS: the names of its program's instance and class.
struct WindowClass {
  std::string instance;
  std::string className;
};

// The WM_CLASS of `window`, or of its nearest ancestor that has one (a
// toolkit's focus is often on a window inside its top-level one, which
// alone is named): empty names when none has one, nothing when the server
// did not answer by `deadline`.
std::optional<WindowClass> ClassOfWindow(xcb_connection_t* connection, xcb_window_t window, Clock::time_point deadline);

}  // namespace clipquote::x11
