#include "tests/linux/serve/test_x_client.h"

#include <stdexcept>

namespace serve_test {

using namespace clipquote::x11;

namespace {

constexpr auto kServerBound = std::chrono::seconds(10);

XDisplay Connect() {
  std::expected<XDisplay, std::string> display = ConnectToDisplay();
  if (!display) {
    throw std::runtime_error(display.error());
  }
  return std::move(*display);
}

}  // namespace

TestXClient::TestXClient() : display_(Connect()) {
  const std::optional<ServeAtoms> atoms = InternServeAtoms(display_.connection.get(), Clock::now() + kServerBound);
  if (!atoms) {
    throw std::runtime_error("the X server did not answer");
  }
  atoms_ = *atoms;
  window_.emplace(display_.connection.get(), display_.root);
}

xcb_timestamp_t TestXClient::ServerTime() {
  const std::optional<xcb_timestamp_t> time =
      window_->ServerTime(atoms_.timestampProperty, Clock::now() + kServerBound);
  if (!time) {
    throw std::runtime_error("the X server did not tell its time");
  }
  return *time;
}

bool TestXClient::TakeClipboard() {
  xcb_connection_t* connection = display_.connection.get();
  xcb_set_selection_owner(connection, window_->id(), atoms_.clipboard, ServerTime());
  const auto owner = AwaitUntil<xcb_get_selection_owner_reply_t>(
      connection, xcb_get_selection_owner(connection, atoms_.clipboard), Clock::now() + kServerBound);
  return owner && owner->owner == window_->id();
}

bool TestXClient::EndsWithin(xcb_window_t window, std::chrono::milliseconds bound) {
  xcb_connection_t* connection = display_.connection.get();
  const Clock::time_point deadline = Clock::now() + bound;
  const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  if (!SucceededBy(connection,
                   xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &events), deadline)) {
    return true;  // gone already
  }
  while (const auto event = NextEventUntil(connection, deadline)) {
    if (EventKind(*event) == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window == window) {
      return true;
    }
  }
  return false;
}

}  // namespace serve_test
