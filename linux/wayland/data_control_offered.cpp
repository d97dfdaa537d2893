#include "linux/wayland/data_control_offered.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "linux/wayland/ready_within.h"

namespace clipquote::wayland {
namespace {

struct DisplayDisconnect {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct RegistryDestroy {
  void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};
struct CallbackDestroy {
  void operator()(wl_callback* callback) const { wl_callback_destroy(callback); }
};

// What the registry has told so far.
struct Globals {
  bool dataControl = false;
  bool listed = false;  // the compositor answered the sync after the registry
};

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  const std::string_view name = interface;
  if (name == "zwlr_data_control_manager_v1" || name == "ext_data_control_manager_v1") {
    static_cast<Globals*>(data)->dataControl = true;
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnSyncDone(void* data, wl_callback*, std::uint32_t) { static_cast<Globals*>(data)->listed = true; }
constexpr wl_callback_listener kSyncListener{OnSyncDone};

// Runs the display's events until `globals` is listed; false when the
// compositor has not answered within the deadline, or the connection broke.
// wl_display_roundtrip would wait without a bound.
bool DispatchUntilListed(wl_display* display, const Globals& globals, std::chrono::steady_clock::time_point deadline) {
  while (!globals.listed) {
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) {
        return false;
      }
    }
    if (globals.listed) {
      wl_display_cancel_read(display);
      break;
    }
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(display);
      return false;
    }
    if (!ReadyBefore(wl_display_get_fd(display), POLLIN, deadline)) {
      wl_display_cancel_read(display);
      return false;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool CompositorOffersDataControl(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  const std::unique_ptr<wl_display, DisplayDisconnect> display(wl_display_connect(nullptr));
  if (!display) {
    return false;
  }
  Globals globals;
  const std::unique_ptr<wl_registry, RegistryDestroy> registry(wl_display_get_registry(display.get()));
  const std::unique_ptr<wl_callback, CallbackDestroy> sync(wl_display_sync(display.get()));
  if (!registry || !sync) {
    return false;
  }
  wl_registry_add_listener(registry.get(), &kRegistryListener, &globals);
  wl_callback_add_listener(sync.get(), &kSyncListener, &globals);
  return DispatchUntilListed(display.get(), globals, deadline) && globals.dataControl;
}

}  // namespace clipquote::wayland
