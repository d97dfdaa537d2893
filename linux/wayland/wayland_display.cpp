#include "linux/wayland/wayland_display.h"

#include <poll.h>

#include <cerrno>
#include <vector>

#include "linux/ready_within.h"
#include "linux/wayland/asked_round_trip.h"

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
    if (!DispatchAlongside({}, deadline)) {
      return false;
    }
    // The events just run may have set it.
    // cppcheck-suppress knownConditionTrueFalse
    if (!done && std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
  }
  return true;
}

bool WaylandDisplay::DispatchAlongside(std::span<pollfd> others, Deadline deadline) {
  for (pollfd& other : others) {
    other.revents = 0;
  }
  bool ran = false;
  while (wl_display_prepare_read(display_) != 0) {
    const int count = wl_display_dispatch_pending(display_);
    if (count < 0) {
      return false;
    }
    ran = ran || count > 0;
  }
  if (ran) {
    wl_display_cancel_read(display_);
    return true;
  }
  std::vector<pollfd> waits{{wl_display_get_fd(display_), POLLIN, 0}};
  if (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) {
      wl_display_cancel_read(display_);
      return false;
    }
    waits.front().events |= POLLOUT;  // the rest of the requests, once the compositor takes more
  }
  waits.insert(waits.end(), others.begin(), others.end());
  const int count = ::poll(waits.data(), waits.size(), PollTimeout(deadline));
  if (count < 0 && errno != EINTR) {
    wl_display_cancel_read(display_);
    return false;
  }
  if (count > 0) {
    for (std::size_t i = 0; i < others.size(); ++i) {
      others[i].revents = waits[i + 1].revents;
    }
  }
  if (count > 0 && (waits.front().revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
    if (wl_display_read_events(display_) < 0) {
      return false;
    }
  } else {
    wl_display_cancel_read(display_);
  }
  return wl_display_dispatch_pending(display_) >= 0;
}

bool WaylandDisplay::RoundTrip(Deadline deadline) { return AskedRoundTrip(*this, deadline).Answered(deadline); }

}  // namespace clipquote::wayland
