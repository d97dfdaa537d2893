/*
 * Acts as the clipboard's other side over an XCB connection of its own: it claims the clipboard,
 * asks who owns it, and reads it. The constructor makes the window that later calls use as owner,
 * as requestor and for events. A read sends a conversion request, waits for the SelectionNotify,
 * then takes the data from a property of that window. Waits drop events they do not look for, so
 * reads on one client must not overlap.
 */
#include "tests/linux/serve/test_x_client.h"

#include <stdexcept>

namespace serve_test {

using namespace clipquote::x11;

namespace {

constexpr auto kServerBound = std::chrono::seconds(10);

XDisplay Connect() {
  std::expected<XDisplay, std::string> display = ConnectToDisplay(Clock::now() + kServerBound);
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
  xcb_connection_t* connection = display_.connection.get();
  // Released, the window goes only when the connection closes. Creating it has no reply, but the
  // server handles a connection's requests in order, so an answer to the focus query below shows
  // that it exists.
  window_ = OwnWindow(connection, display_.root).Release();
  // Made before anyone looks at it: a window not yet made looks gone.
  if (!AwaitUntil<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection),
                                               Clock::now() + kServerBound)) {
    throw std::runtime_error("the X server did not answer");
  }
}

xcb_timestamp_t TestXClient::ServerTime() {
  const std::optional<xcb_timestamp_t> time =
      ServerTimeOn(display_.connection.get(), window_, atoms_.timestampProperty, Clock::now() + kServerBound);
  if (!time) {
    throw std::runtime_error("the X server did not tell its time");
  }
  return *time;
}

bool TestXClient::TakeClipboard() {
  xcb_connection_t* connection = display_.connection.get();
  // The server ignores a claim dated before the clipboard's last change or after its own clock,
  // hence ServerTime. The claim has no reply, so the owner is asked for afterwards.
  xcb_set_selection_owner(connection, window_, atoms_.clipboard, ServerTime());
  const auto owner = AwaitUntil<xcb_get_selection_owner_reply_t>(
      connection, xcb_get_selection_owner(connection, atoms_.clipboard), Clock::now() + kServerBound);
  return owner && owner->owner == window_;
}

xcb_window_t TestXClient::ClipboardOwner() {
  xcb_connection_t* connection = display_.connection.get();
  const auto owner = AwaitUntil<xcb_get_selection_owner_reply_t>(
      connection, xcb_get_selection_owner(connection, atoms_.clipboard), Clock::now() + kServerBound);
  // No answer must not pass for None, which callers read as an emptied clipboard.
  if (!owner) {
    throw std::runtime_error("the X server did not answer");
  }
  return owner->owner;
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  const std::optional<xcb_atom_t> atom = InternAtom(connection, name.c_str(), Clock::now() + kServerBound);
  if (!atom) {
    throw std::runtime_error("the X server did not answer");
  }
  return *atom;
}

// The bytes of `property` of `window`, deleted then.
std::optional<std::string> TakeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  // The length counts 4-byte units, so this asks for nearly 4 GiB, to get the value whole in one
  // reply: the server deletes the property only when no bytes are left over.
  const auto value = AwaitUntil<xcb_get_property_reply_t>(
      connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
      Clock::now() + kServerBound);
  // A property that does not exist has type None and gives nothing; an empty one gives an empty
  // string.
  if (!value || value->type == XCB_ATOM_NONE) {
    return std::nullopt;
  }
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(value.get()));
  return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
}

}  // namespace

std::optional<std::vector<std::optional<std::string>>> TestXClient::ClipboardAsMultiple(
    const std::vector<std::string>& targets) {
  xcb_connection_t* connection = display_.connection.get();
  // Targets and destination properties alternate: target i sits at 2 * i, its property
  // SERVE_TEST_TARGET_i right after it.
  std::vector<xcb_atom_t> pairs;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    pairs.push_back(Atom(connection, targets[i]));
    pairs.push_back(Atom(connection, "SERVE_TEST_TARGET_" + std::to_string(i)));
  }
  const xcb_atom_t list = Atom(connection, "SERVE_TEST_MULTIPLE");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window(), list, atoms_.atomPair, 32,
                      static_cast<std::uint32_t>(pairs.size()), pairs.data());
  xcb_convert_selection(connection, window(), atoms_.clipboard, atoms_.multiple, list, ServerTime());
  const Clock::time_point deadline = Clock::now() + kServerBound;
  while (const auto event = NextEventUntil(connection, deadline)) {
    if (EventKind(*event) != XCB_SELECTION_NOTIFY) {
      continue;
    }
    if (reinterpret_cast<const xcb_selection_notify_event_t&>(*event).property != list) {
      return std::nullopt;
    }
    const std::optional<std::string> answered = TakeProperty(connection, window(), list);
    // The owner answers in the same list, so its size must not change: four targets make 8 atoms,
    // 32 bytes. This also keeps given[i + 1] below within the data.
    if (!answered || answered->size() != pairs.size() * sizeof(xcb_atom_t)) {
      throw std::runtime_error("the owner gave back another list of pairs");
    }
    const auto* given = reinterpret_cast<const xcb_atom_t*>(answered->data());
    std::vector<std::optional<std::string>> values;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
      // A target the owner says it put must be there.
      if (given[i] == XCB_ATOM_NONE) {
        values.emplace_back();
      } else {
        values.emplace_back(TakeProperty(connection, window(), given[i + 1]).value_or("(no property)"));
      }
    }
    return values;
  }
  throw std::runtime_error("the owner did not answer");
}

TestXClient::Read TestXClient::ReadClipboard(const std::string& target, const std::function<bool()>& afterFirstPiece) {
  xcb_connection_t* connection = display_.connection.get();
  const xcb_atom_t property = Atom(connection, "SERVE_TEST_READ");
  xcb_convert_selection(connection, window(), atoms_.clipboard, Atom(connection, target), property, ServerTime());
  // The bound starts again after each event, even a dropped one, so a long transfer is not cut
  // short while events come. Time spent in afterFirstPiece does not count.
  const auto next = [&](std::uint8_t kind) {
    while (auto event = NextEventUntil(connection, Clock::now() + kServerBound)) {
      if (EventKind(*event) == kind) {
        return event;
      }
    }
    throw std::runtime_error("the owner did not go on");
  };
  const auto notify = next(XCB_SELECTION_NOTIFY);
  if (reinterpret_cast<const xcb_selection_notify_event_t&>(*notify).property != property) {
    throw std::runtime_error("the owner refused");
  }
  // Asks for zero bytes without deleting: only the type is wanted, and deleting an INCR
  // announcement here would already ask for the first piece.
  const auto shape = AwaitUntil<xcb_get_property_reply_t>(
      connection, xcb_get_property(connection, 0, window(), property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
      Clock::now() + kServerBound);
  Read read;
  read.inPieces = shape && shape->type == atoms_.incr;
  if (!read.inPieces) {
    read.bytes = TakeProperty(connection, window(), property).value_or("");
    return read;
  }
  // Deleting the announcement asks for the first piece; deleting each piece,
  // for the next; an empty piece is the end.
  xcb_delete_property(connection, window(), property);
  for (bool first = true;; first = false) {
    for (;;) {
      const auto change = next(XCB_PROPERTY_NOTIFY);
      const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(*change);
      // This client's own deletions raise PropertyNotify too, with another state, and must not
      // count as pieces. The announcement's event precedes the SelectionNotify, so the wait for
      // that has dropped it.
      if (changed.atom == property && changed.state == XCB_PROPERTY_NEW_VALUE) {
        break;
      }
    }
    const std::string piece = TakeProperty(connection, window(), property).value_or("");
    if (piece.empty()) {
      return read;
    }
    read.bytes += piece;
    // The first piece is already deleted here, so the owner may put the next while the callback
    // runs. On false no further piece is taken, and the bytes so far are returned.
    if (first && !afterFirstPiece()) {
      return read;
    }
  }
}

bool TestXClient::EndsWithin(xcb_window_t window, std::chrono::milliseconds bound) {
  xcb_connection_t* connection = display_.connection.get();
  const Clock::time_point deadline = Clock::now() + bound;
  const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  // Selected before the wait, as a window already destroyed sends no DestroyNotify; for such a
  // window the checked request fails.
  if (!SucceededBy(connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &events),
                   deadline)) {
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
