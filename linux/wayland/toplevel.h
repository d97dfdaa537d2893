#pragma once

#include <string>

#include "linux/wayland/foreign_toplevel_protocol.h"

namespace clipquote::wayland {

// One of the desktop's windows, as foreign-toplevel tells of it: its app_id
// and whether it has the focus, each as of the compositor's last "done".
class Toplevel {
 public:
  explicit Toplevel(wl_proxy* handle);
  Toplevel(const Toplevel&) = delete;
  Toplevel& operator=(const Toplevel&) = delete;
  ~Toplevel();

  const std::string& appId() const { return appId_; }
  bool activated() const { return activated_ && !closed_; }
  bool closed() const { return closed_; }

 private:
  static void OnTitle(void*, wl_proxy*, const char*) {}
  static void OnAppId(void* data, wl_proxy*, const char* appId);
  static void OnOutput(void*, wl_proxy*, wl_proxy*) {}
  static void OnState(void* data, wl_proxy*, wl_array* state);
  static void OnDone(void* data, wl_proxy*);
  static void OnClosed(void* data, wl_proxy*);
  static void OnParent(void*, wl_proxy*, wl_proxy*) {}
  static constexpr ToplevelHandleListener kListener{OnTitle, OnAppId, OnOutput, OnOutput,
                                                    OnState, OnDone,  OnClosed, OnParent};

  wl_proxy* handle_;
  // What the compositor has told since its last "done", which makes it so.
  std::string pendingAppId_;
  bool pendingActivated_ = false;
  std::string appId_;
  bool activated_ = false;
  bool closed_ = false;
};

}  // namespace clipquote::wayland
