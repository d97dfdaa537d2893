#include "linux/wayland/toplevel.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "linux/wayland/data_control_protocol.h"

namespace clipquote::wayland {

Toplevel::Toplevel(wl_proxy* handle) : handle_(handle) { Listen(handle_, kListener, this); }

Toplevel::~Toplevel() {
  wl_proxy_marshal_flags(handle_, kDestroyToplevel, nullptr, wl_proxy_get_version(handle_), WL_MARSHAL_FLAG_DESTROY);
}

void Toplevel::OnAppId(void* data, wl_proxy*, const char* appId) {
  static_cast<Toplevel*>(data)->pendingAppId_ = appId;
}

// Each state the window is in, as the protocol's enum: the whole set anew
// each time.
void Toplevel::OnState(void* data, wl_proxy*, wl_array* state) {
  const std::span<const std::uint32_t> states(static_cast<const std::uint32_t*>(state->data),
                                              state->size / sizeof(std::uint32_t));
  static_cast<Toplevel*>(data)->pendingActivated_ = std::ranges::find(states, kToplevelActivated) != states.end();
}

void Toplevel::OnDone(void* data, wl_proxy*) {
  auto* toplevel = static_cast<Toplevel*>(data);
  toplevel->appId_ = toplevel->pendingAppId_;
  toplevel->activated_ = toplevel->pendingActivated_;
}

void Toplevel::OnClosed(void* data, wl_proxy*) { static_cast<Toplevel*>(data)->closed_ = true; }

}  // namespace clipquote::wayland
