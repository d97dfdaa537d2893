#include "linux/wayland/toplevel_list.h"

#include <algorithm>

#include "linux/wayland/data_control_protocol.h"

namespace clipquote::wayland {

ToplevelList::ToplevelList(wl_proxy* manager) : manager_(manager) { Listen(manager_, kListener, this); }

// The manager has no request that destroys it: once the compositor has
// finished with it, this side's proxy goes alone.
ToplevelList::~ToplevelList() {
  toplevels_.clear();
  wl_proxy_destroy(manager_);
}

void ToplevelList::OnToplevel(void* data, wl_proxy*, wl_proxy* handle) {
  // A closed one is kept until the list goes: the press compares the window
  // focused at its start with the one focused before its keys. The list
  // lives as long as the press, which sees a few windows come at most.
  static_cast<ToplevelList*>(data)->toplevels_.push_back(std::make_unique<Toplevel>(handle));
}

void ToplevelList::OnFinished(void* data, wl_proxy*) { static_cast<ToplevelList*>(data)->finished_ = true; }

const Toplevel* ToplevelList::Activated() const {
  const auto activated =
      std::ranges::find_if(toplevels_, [](const std::unique_ptr<Toplevel>& each) { return each->activated(); });
  return activated != toplevels_.end() ? activated->get() : nullptr;
}

bool ToplevelList::Stop(WaylandDisplay& display, Deadline deadline) {
  if (!stopped_) {
    wl_proxy_marshal_flags(manager_, kStopToplevels, nullptr, wl_proxy_get_version(manager_), 0);
    stopped_ = true;
  }
  return display.DispatchUntil(finished_, deadline);
}

}  // namespace clipquote::wayland
