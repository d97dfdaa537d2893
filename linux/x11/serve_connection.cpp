#include "linux/x11/serve_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <xcb/bigreq.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "linux/x11/server_stall.h"

namespace clipquote::x11 {

namespace {

// Waits until the connection has bytes to read, or `deadline` passes; false
// then, or when the connection broke.
bool WaitReadable(xcb_connection_t* connection, Clock::time_point deadline) {
  // Rounded up, so that 0.4 ms left becomes a wait of 1 ms instead of an early end.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) {
    return false;
  }
  pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
  const int ready = poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 60'000)));
  // True tells the caller to look again, not that bytes have come: an interrupted poll counts, and
  // so does the end of a 60-second slice of a longer wait.
  return ready > 0 || (ready < 0 && errno == EINTR) || (ready == 0 && Clock::now() < deadline);
}

// An xcb_connect under way, which the thread that makes it and the one that
// waits for it share: whichever is last to let go frees it, and with it a
// connection made after the wait gave up.
struct Connecting {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  XcbConnection connection;
  int screenNumber = 0;
};

// xcb_connect waits without a bound for the server's answer to the
// connection's setup, which a stopped server never sends: it is made on a
// thread of its own, and waited for until `deadline`. A thread left behind
// ends with the process.
XcbConnection ConnectBy(Clock::time_point deadline, int& screenNumber) {
  auto connecting = std::make_shared<Connecting>();
  std::thread maker([connecting] {
    int screen = 0;
    XcbConnection made(xcb_connect(nullptr, &screen));
    const std::scoped_lock lock(connecting->mutex);
    connecting->connection = std::move(made);
    connecting->screenNumber = screen;
    connecting->finished = true;
    connecting->done.notify_one();
  });
  std::unique_lock lock(connecting->mutex);
  if (!connecting->done.wait_until(lock, deadline, [&] { return connecting->finished; })) {
    lock.unlock();
    maker.detach();
    return nullptr;
  }
  lock.unlock();
  // Joined, so that no thread is left to a process forked later.
  maker.join();
  screenNumber = connecting->screenNumber;
  return std::move(connecting->connection);
}

// The reply to `sequence` if it comes by `deadline`; whether it came (or
// the connection broke) says `answered`.
void* PollReplyUntil(xcb_connection_t* connection, unsigned int sequence, Clock::time_point deadline, bool& answered) {
  xcb_flush(connection);
  answered = true;
  do {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (const ServerStallGuard stall; xcb_poll_for_reply(connection, sequence, &reply, &error)) {
      std::free(error);
      return reply;
    }
    if (xcb_connection_has_error(connection)) {
      return nullptr;
    }
  } while (WaitReadable(connection, deadline));
  answered = false;
  return nullptr;
}

std::string DisplayName() {
  const char* named = std::getenv("DISPLAY");
  return named != nullptr ? named : "";
}

std::string Unanswered(const std::string& display) {
  return "the X display did not answer when connected to (DISPLAY is \"" + display + "\")";
}

// CONNECTION's screen SCREENNUMBER, or why not.
std::expected<XDisplay, std::string> DisplayOf(XcbConnection connection, int screenNumber, const std::string& display) {
  if (xcb_connection_has_error(connection.get())) {
    return std::unexpected("no X display could be reached (DISPLAY is \"" + display + "\")");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped) {
    xcb_screen_next(&screens);
  }
  if (screens.rem == 0) {
    return std::unexpected("the X display has no screen " + std::to_string(screenNumber));
  }
  const xcb_window_t root = screens.data->root;
  return XDisplay{std::move(connection), root};
}

}  // namespace

std::expected<XDisplay, std::string> ConnectToDisplay(Clock::time_point deadline) {
  const std::string display = DisplayName();
  int screenNumber = 0;
  XcbConnection connection = ConnectBy(deadline, screenNumber);
  if (!connection) {
    return std::unexpected(Unanswered(display));
  }
  return DisplayOf(std::move(connection), screenNumber, display);
}

std::expected<XDisplay, std::string> ConnectToDisplayOrEndPress(std::chrono::seconds bound, ExitStatus unanswered) {
  if (!EndsOnServerStall()) {
    return ConnectToDisplay(Clock::now() + bound);
  }
  const std::string display = DisplayName();
  int screenNumber = 0;
  XcbConnection connection;
  {
    const ConnectStallGuard stall(Unanswered(display), unanswered, bound);
    connection.reset(xcb_connect(nullptr, &screenNumber));
  }
  return DisplayOf(std::move(connection), screenNumber, display);
}

void GiveUpOnServer(xcb_connection_t* connection) {
  ::shutdown(xcb_get_file_descriptor(connection), SHUT_RDWR);
  // xcb learns of the end at its next read, which finds what the server
  // sent, then nothing: until it has, it would still write.
  while (!xcb_connection_has_error(connection)) {
    std::free(xcb_poll_for_event(connection));
  }
}

void* AwaitReplyUntil(xcb_connection_t* connection, unsigned int sequence, Clock::time_point deadline) {
  bool answered = false;
  void* reply = PollReplyUntil(connection, sequence, deadline, answered);
  if (!answered) {
    GiveUpOnServer(connection);
  }
  return reply;
}

void* AwaitReplyOrDropUntil(xcb_connection_t* connection, unsigned int sequence, Clock::time_point deadline) {
  bool answered = false;
  void* reply = PollReplyUntil(connection, sequence, deadline, answered);
  if (!answered) {
    xcb_discard_reply(connection, sequence);
  }
  return reply;
}

bool SucceededBy(xcb_connection_t* connection, xcb_void_cookie_t cookie, Clock::time_point deadline) {
  // A request without a reply is known to have succeeded once a later one
  // has been answered: the server answers in order.
  const xcb_get_input_focus_cookie_t marker = xcb_get_input_focus(connection);
  const bool answered = AwaitUntil<xcb_get_input_focus_reply_t>(connection, marker, deadline) != nullptr;
  // xcb_request_check could block with no deadline, so it is called only once the marker's reply
  // has shown that the outcome is known.
  XcbPointer<xcb_generic_error_t> error(answered ? xcb_request_check(connection, cookie) : nullptr);
  if (!answered) {
    xcb_discard_reply(connection, cookie.sequence);
  }
  return answered && error == nullptr;
}

bool PrefetchMaximumRequestLength(xcb_connection_t* connection, Clock::time_point deadline) {
  // Each step's answer is in before the next asks for it: the server answers
  // in order, and a marker's reply comes after every earlier one.
  const auto answered = [&] {
    return AwaitUntil<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection), deadline) != nullptr;
  };
  xcb_prefetch_extension_data(connection, &xcb_big_requests_id);
  if (!answered()) {
    return false;
  }
  xcb_prefetch_maximum_request_length(connection);
  return answered();
}

XcbPointer<xcb_generic_event_t> NextEventUntil(xcb_connection_t* connection, Clock::time_point deadline) {
  xcb_flush(connection);
  do {
    const ServerStallGuard stall;
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      return XcbPointer<xcb_generic_event_t>(event);
    }
    if (xcb_connection_has_error(connection)) {
      return nullptr;
    }
  } while (WaitReadable(connection, deadline));
  return nullptr;
}

}  // namespace clipquote::x11
