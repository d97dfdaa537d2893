#pragma once

#include <cstdint>
#include <memory>

#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

// The compositor's globals through which a program without a window pastes
// into the focused one: the foreign-toplevel manager (which window has the
// focus) and the virtual-keyboard manager (keys typed into it). Either may
// be missing: a compositor offers them as it chooses.
class PasteGlobals {
 public:
  // Nothing when the compositor did not list its globals by `deadline`.
  static std::unique_ptr<PasteGlobals> List(WaylandDisplay& display, Deadline deadline);
  PasteGlobals(const PasteGlobals&) = delete;
  PasteGlobals& operator=(const PasteGlobals&) = delete;
  ~PasteGlobals();

  // Each manager bound anew, at the version this program speaks; null
  // when the compositor offers none.
  wl_proxy* BindToplevelManager() const;
  wl_proxy* BindKeyboardManager() const;

 private:
  PasteGlobals() = default;
  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kListener{OnGlobal, OnGlobalRemove};

  wl_registry* registry_ = nullptr;
  std::uint32_t toplevelName_ = 0;
  std::uint32_t toplevelVersion_ = 0;
  std::uint32_t keyboardName_ = 0;
};

}  // namespace clipquote::wayland
