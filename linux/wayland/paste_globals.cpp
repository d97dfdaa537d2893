/*
 * Notes the registry names of two managers as the compositor announces them in one round trip, and
 * binds either later on request. A name still 0 afterwards means that manager was not announced.
 */
#include "linux/wayland/paste_globals.h"

#include <algorithm>
#include <cstring>

#include "linux/wayland/foreign_toplevel_protocol.h"
#include "linux/wayland/virtual_keyboard_protocol.h"

namespace clipquote::wayland {

void PasteGlobals::OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                            std::uint32_t version) {
  auto* globals = static_cast<PasteGlobals*>(data);
  if (std::strcmp(interface, kForeignToplevel.manager->name) == 0) {
    globals->toplevelName_ = name;
    globals->toplevelVersion_ = version;
  } else if (std::strcmp(interface, kVirtualKeyboard.manager->name) == 0) {
    globals->keyboardName_ = name;
  }
}

std::unique_ptr<PasteGlobals> PasteGlobals::List(WaylandDisplay& display, Deadline deadline) {
  std::unique_ptr<PasteGlobals> globals(new PasteGlobals);
  globals->registry_ = wl_display_get_registry(display.get());
  if (globals->registry_ == nullptr) {
    return nullptr;
  }
  // The registry keeps this raw pointer, so the object must stay at its address; returning the
  // unique_ptr moves only the ownership.
  wl_registry_add_listener(globals->registry_, &kListener, globals.get());
  // OnGlobal runs during this wait; on failure the destructor frees the registry.
  if (!display.RoundTrip(deadline)) {
    return nullptr;
  }
  return globals;
}

PasteGlobals::~PasteGlobals() {
  if (registry_ != nullptr) {
    wl_registry_destroy(registry_);
  }
}

wl_proxy* PasteGlobals::BindToplevelManager() const {
  if (toplevelName_ == 0) {
    return nullptr;
  }
  // Binding above the announced version is a protocol error: an announced 2 binds 2, a 5 binds 3.
  return static_cast<wl_proxy*>(wl_registry_bind(registry_, toplevelName_, kForeignToplevel.manager,
                                                 std::min(toplevelVersion_, kForeignToplevel.version)));
}

wl_proxy* PasteGlobals::BindKeyboardManager() const {
  if (keyboardName_ == 0) {
    return nullptr;
  }
  // Every global has version 1, so OnGlobal keeps no version for this one.
  return static_cast<wl_proxy*>(wl_registry_bind(registry_, keyboardName_, kVirtualKeyboard.manager, 1));
}

}  // namespace clipquote::wayland
