/*
 * Makes a one-pixel input-only child of the root that reports its property changes.
 */
#include "linux/x11/requestor_window.h"

#include <cstdint>

namespace clipquote::x11 {

xcb_window_t CreateRequestorWindow(xcb_connection_t* connection, xcb_window_t root) {
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // An input-only window must have depth and border width 0.
  xcb_create_window(connection, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_EVENT_MASK, &eventMask);
  return window;
}

}  // namespace clipquote::x11
