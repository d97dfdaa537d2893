/*
 * Puts a deadline on each wait of a Wayland client connection: when the socket is full or no
 * events have come, ReadyBefore watches the descriptor until the time is up. RoundTrip queues a
 * sync request and hands its flag to DispatchUntil, which flushes, reads and runs callbacks until
 * one of them sets that flag.
 */
#include "linux/wayland/wayland_display.h"

#include <poll.h>

#include <cerrno>

#include "linux/ready_within.h"

namespace clipquote::wayland {

std::unique_ptr<WaylandDisplay> WaylandDisplay::Connect() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<WaylandDisplay>(new WaylandDisplay(display));
}

WaylandDisplay::~WaylandDisplay() { wl_display_disconnect(display_); }

bool WaylandDisplay::Flush(Deadline deadline) {
  while (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN || !ReadyBefore(wl_display_get_fd(display_), POLLOUT, deadline)) {
      return false;
    }
  }
  return true;
}

bool WaylandDisplay::DispatchUntil(const bool& done, Deadline deadline) {
  while (!done) {
    // libwayland refuses to prepare a read while events are still queued, so those are dispatched
    // first. Once it agrees, each way out must read or cancel, or another reader of this
    // connection could block.
    while (wl_display_prepare_read(display_) != 0) {
      if (wl_display_dispatch_pending(display_) < 0) {
        return false;
      }
    }
    // The dispatch just above may have run the callbacks that set it.
    // cppcheck-suppress oppositeInnerCondition
    if (done) {
      wl_display_cancel_read(display_);
      break;
    }
    if (!Flush(deadline) || !ReadyBefore(wl_display_get_fd(display_), POLLIN, deadline)) {
      wl_display_cancel_read(display_);
      return false;
    }
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
      return false;
    }
  }
  return true;
}

namespace {

void OnDone(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }
constexpr wl_callback_listener kDoneListener{OnDone};

}  // namespace

bool WaylandDisplay::RoundTrip(Deadline deadline) {
  bool done = false;
  wl_callback* sync = wl_display_sync(display_);
  if (sync == nullptr) {
    return false;
  }
  wl_callback_add_listener(sync, &kDoneListener, &done);
  const bool answered = DispatchUntil(done, deadline);
  // Destroyed on failure too: the listener points at `done` in this stack frame, and a late answer
  // must not write there.
  wl_callback_destroy(sync);
  return answered;
}

}  // namespace clipquote::wayland
