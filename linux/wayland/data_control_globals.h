#pragma once

#include <memory>

#include "linux/wayland/data_control_protocol.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

// The compositor's data-control manager, and the seat whose clipboard it
// reaches (the first the compositor names: a desktop has one).
class DataControlGlobals {
 public:
  // Nothing when the compositor offers no data-control or no seat, or did
  // not list its globals by `deadline`. wlroots' protocol where it is
  // offered, the one the Debian desktops offer; else the ext one.
  static std::unique_ptr<DataControlGlobals> Bind(WaylandDisplay& display, Deadline deadline);
  DataControlGlobals(const DataControlGlobals&) = delete;
  DataControlGlobals& operator=(const DataControlGlobals&) = delete;
  ~DataControlGlobals();

  const DataControlInterfaces& interfaces() const { return *interfaces_; }
  wl_proxy* manager() const { return manager_; }
  wl_seat* seat() const { return seat_; }

 private:
  DataControlGlobals() = default;
  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kListener{OnGlobal, OnGlobalRemove};

  wl_registry* registry_ = nullptr;
  std::uint32_t seatName_ = 0;
  std::uint32_t wlrName_ = 0;
  std::uint32_t extName_ = 0;
  const DataControlInterfaces* interfaces_ = nullptr;
  wl_proxy* manager_ = nullptr;
  wl_seat* seat_ = nullptr;
};

}  // namespace clipquote::wayland
