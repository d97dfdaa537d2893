#pragma once

#include <memory>
#include <vector>

#include "linux/wayland/toplevel.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

// The desktop's windows, as the foreign-toplevel manager tells of them: the
// compositor names every one as soon as the manager is bound (a round trip
// later they are all known), and each new one as it comes.
class ToplevelList {
 public:
  // `manager`, bound, is this list's.
  explicit ToplevelList(wl_proxy* manager);
  ToplevelList(const ToplevelList&) = delete;
  ToplevelList& operator=(const ToplevelList&) = delete;
  ~ToplevelList();

  // The window that has the focus; null when none has.
  const Toplevel* Activated() const;
  // Asks the compositor to tell of no more windows, and has its word that it
  // will not, by `deadline`: a connection that goes on past the press (its
  // serving process's) is then sent nothing more of them.
  bool Stop(WaylandDisplay& display, Deadline deadline);

 private:
  static void OnToplevel(void* data, wl_proxy*, wl_proxy* handle);
  static void OnFinished(void* data, wl_proxy*);
  static constexpr ToplevelManagerListener kListener{OnToplevel, OnFinished};

  wl_proxy* manager_;
  std::vector<std::unique_ptr<Toplevel>> toplevels_;
  bool stopped_ = false;
  bool finished_ = false;
};

}  // namespace clipquote::wayland
