/*
 * Finds the compositor's seat and data-control manager and binds them. Bind listens on a fresh
 * registry, the round trip lets OnGlobal note the numeric names, and a family is chosen only after
 * that, so the order in which globals are announced does not matter. The destructor releases
 * whatever was bound, also when Bind gives up halfway.
 */
#include "linux/wayland/data_control_globals.h"

#include <cstring>

namespace clipquote::wayland {

void DataControlGlobals::OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* globals = static_cast<DataControlGlobals*>(data);
  // A name of 0 means not seen yet, so a second seat does not replace the first.
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seatName_ == 0) {
    globals->seatName_ = name;
  } else if (std::strcmp(interface, kWlrDataControl.manager->name) == 0) {
    globals->wlrName_ = name;
  } else if (std::strcmp(interface, kExtDataControl.manager->name) == 0) {
    globals->extName_ = name;
  }
}

std::unique_ptr<DataControlGlobals> DataControlGlobals::Bind(WaylandDisplay& display, Deadline deadline) {
  std::unique_ptr<DataControlGlobals> globals(new DataControlGlobals);
  globals->registry_ = wl_display_get_registry(display.get());
  if (globals->registry_ == nullptr) {
    return nullptr;
  }
  // The listener keeps this raw pointer; the object is on the heap, so returning the unique_ptr
  // does not move it.
  wl_registry_add_listener(globals->registry_, &kListener, globals.get());
  if (!display.RoundTrip(deadline) || globals->seatName_ == 0 || (globals->wlrName_ == 0 && globals->extName_ == 0)) {
    return nullptr;
  }
  const bool wlr = globals->wlrName_ != 0;
  globals->interfaces_ = wlr ? &kWlrDataControl : &kExtDataControl;
  globals->manager_ =
      static_cast<wl_proxy*>(wl_registry_bind(globals->registry_, wlr ? globals->wlrName_ : globals->extName_,
                                              globals->interfaces_->manager, globals->interfaces_->version));
  globals->seat_ =
      static_cast<wl_seat*>(wl_registry_bind(globals->registry_, globals->seatName_, &wl_seat_interface, 1));
  if (globals->manager_ == nullptr || globals->seat_ == nullptr) {
    return nullptr;
  }
  return globals;
}

DataControlGlobals::~DataControlGlobals() {
  if (manager_ != nullptr) {
    // The flag has libwayland free the proxy along with sending the request, so no separate
    // destroy call follows.
    wl_proxy_marshal_flags(manager_, kDestroyManager, nullptr, wl_proxy_get_version(manager_), WL_MARSHAL_FLAG_DESTROY);
  }
  if (seat_ != nullptr) {
    wl_seat_destroy(seat_);
  }
  if (registry_ != nullptr) {
    wl_registry_destroy(registry_);
  }
}

}  // namespace clipquote::wayland
