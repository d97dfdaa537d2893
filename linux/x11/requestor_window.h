#pragma once

#include <xcb/xcb.h>

namespace clipquote::x11 {

// A window of our own, unmapped, into whose properties owners put what we
// ask of them, and whose property changes we hear. Destroyed with the
// object, unless released to a keeper that must let it outlive the press.
class RequestorWindow {
 public:
  RequestorWindow(xcb_connection_t* connection, xcb_window_t root);
  ~RequestorWindow();
  RequestorWindow(const RequestorWindow&) = delete;
  RequestorWindow& operator=(const RequestorWindow&) = delete;

  xcb_window_t id() const { return id_; }
  // The window is no longer this object's to destroy.
  xcb_window_t Release();

 private:
  xcb_connection_t* connection_;
  xcb_window_t id_;
};

}  // namespace clipquote::x11
