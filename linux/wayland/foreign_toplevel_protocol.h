#pragma once

// wlroots' foreign-toplevel protocol (zwlr_foreign_toplevel_*_v1), through
// which a program without a window learns of the desktop's windows: each
// one's app_id, and which is activated (has the keyboard's focus). The
// tables are those wayland-scanner makes from the protocol's XML, which
// neither Debian release ships as a protocol file.
#include <wayland-client.h>

#include <cstdint>

namespace clipquote::wayland {

struct ForeignToplevelInterfaces {
  const wl_interface* manager;
  const wl_interface* handle;
  // The version of them this program speaks.
  std::uint32_t version;
};

extern const ForeignToplevelInterfaces kForeignToplevel;

enum ToplevelManagerRequest : std::uint32_t { kStopToplevels = 0 };
enum ToplevelHandleRequest : std::uint32_t { kDestroyToplevel = 7 };

// A toplevel's state that says it has the focus.
inline constexpr std::uint32_t kToplevelActivated = 2;

// The events of each object, in the protocol's order, as libwayland calls
// them.
struct ToplevelManagerListener {
  void (*toplevel)(void* data, wl_proxy* manager, wl_proxy* handle);
  void (*finished)(void* data, wl_proxy* manager);
};
struct ToplevelHandleListener {
  void (*title)(void* data, wl_proxy* handle, const char* title);
  void (*appId)(void* data, wl_proxy* handle, const char* appId);
  void (*outputEnter)(void* data, wl_proxy* handle, wl_proxy* output);
  void (*outputLeave)(void* data, wl_proxy* handle, wl_proxy* output);
  void (*state)(void* data, wl_proxy* handle, wl_array* state);
  void (*done)(void* data, wl_proxy* handle);
  void (*closed)(void* data, wl_proxy* handle);
  void (*parent)(void* data, wl_proxy* handle, wl_proxy* parent);
};

}  // namespace clipquote::wayland
