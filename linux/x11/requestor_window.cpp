#include "linux/x11/requestor_window.h"

#include <cstdint>

namespace clipquote::x11 {

RequestorWindow::RequestorWindow(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), id_(xcb_generate_id(connection)) {
  const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, 0, id_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_EVENT_MASK, &eventMask);
}

RequestorWindow::~RequestorWindow() {
  if (id_ != XCB_WINDOW_NONE) {
    xcb_destroy_window(connection_, id_);
    xcb_flush(connection_);
  }
}

xcb_window_t RequestorWindow::Release() {
  const xcb_window_t id = id_;
  id_ = XCB_WINDOW_NONE;
  return id;
}

}  // namespace clipquote::x11
