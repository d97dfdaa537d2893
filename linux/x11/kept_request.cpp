#include "linux/x11/kept_request.h"

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

#include "linux/x11/read_session.h"

namespace clipquote::x11 {
namespace {

// The root window's record: one entry per request, in the order they were
// sent, four 32-bit items each.
constexpr std::string_view kRecordName = "CLIPQUOTE_KEPT_REQUESTS";
constexpr std::uint32_t kAsking = 0;  // its run is still waiting, or died waiting
constexpr std::uint32_t kKept = 1;    // its run ended without an answer

struct Entry {
  std::uint32_t owner;
  std::uint32_t window;
  std::uint32_t property;
  std::uint32_t state;
};
static_assert(sizeof(Entry) == 16);

struct Freer {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, Freer>;

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name) {
  const auto reply = AwaitUntil<xcb_intern_atom_reply_t>(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      ServerDeadline());
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Holds every other client's requests while the record is read and changed,
// so that runs beside each other never lose each other's entries; ends once
// the server has made the changes, so that the next X program, even one
// started the moment this one ends, sees them.
class ServerGrab {
 public:
  explicit ServerGrab(xcb_connection_t* connection) : connection_(connection) { xcb_grab_server(connection_); }
  ~ServerGrab() {
    xcb_ungrab_server(connection_);
    AwaitUntil<xcb_get_input_focus_reply_t>(connection_, xcb_get_input_focus(connection_), ServerDeadline());
  }
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

 private:
  xcb_connection_t* connection_;
};

bool WindowExists(xcb_connection_t* connection, xcb_window_t window) {
  return AwaitUntil<xcb_get_window_attributes_reply_t>(connection, xcb_get_window_attributes(connection, window),
                                                       ServerDeadline()) != nullptr;
}

// Whether the owner has written its answer into the entry's property; a
// window that is gone holds no answer.
bool HasAnswer(xcb_connection_t* connection, const Entry& entry) {
  const auto reply = AwaitUntil<xcb_get_property_reply_t>(
      connection, xcb_get_property(connection, 0, entry.window, entry.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
      ServerDeadline());
  return reply && reply->type != XCB_ATOM_NONE;
}

// Waits until DEADLINE for an event that WANTED accepts; other events, and
// the errors of requests whose failure is an answer in itself, are dropped.
template <typename Wanted>
bool AwaitEvent(xcb_connection_t* connection, std::chrono::steady_clock::time_point deadline, Wanted wanted) {
  using std::chrono::steady_clock;
  pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
      if (wanted(*event)) {
        return true;
      }
    }
    if (xcb_connection_has_error(connection) != 0) {
      return false;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) {
      return false;
    }
    poll(&readable, 1, static_cast<int>(left));
  }
}

std::uint8_t Kind(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

// Watches the entry's window for the owner's answer and for its end; any
// client may watch any window. Done under the ServerGrab in which the entry
// was read: once the window is gone, the server may give its number to a
// window of the next client, which would then be watched in its place.
// False when the window is gone.
bool Watch(xcb_connection_t* connection, const Entry& entry) {
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  return SucceededBy(connection,
                     xcb_change_window_attributes_checked(connection, entry.window, XCB_CW_EVENT_MASK, &mask),
                     ServerDeadline());
}

// Waits until DEADLINE for the owner's answer into a watched entry's window,
// or for the window's end (its run heard a refusal, and ended).
void AwaitAnswer(xcb_connection_t* connection, const Entry& entry, std::chrono::steady_clock::time_point deadline) {
  AwaitEvent(connection, deadline, [&entry](const xcb_generic_event_t& event) {
    if (Kind(event) == XCB_DESTROY_NOTIFY) {
      return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == entry.window;
    }
    if (Kind(event) != XCB_PROPERTY_NOTIFY) {
      return false;
    }
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == entry.window && change.atom == entry.property && change.state == XCB_PROPERTY_NEW_VALUE;
  });
}

// The root window's record of kept requests, read and written whole, under
// a ServerGrab.
class Record {
 public:
  Record(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t name)
      : connection_(connection), root_(root), name_(name) {
    const auto reply = AwaitUntil<xcb_get_property_reply_t>(
        connection_, xcb_get_property(connection_, 0, root_, name_, XCB_ATOM_CARDINAL, 0, 1U << 16), ServerDeadline());
    if (!reply || reply->format != 32) {
      return;
    }
    const auto items = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(Entry);
    entries_.resize(items);
    std::memcpy(entries_.data(), xcb_get_property_value(reply.get()), items * sizeof(Entry));
  }

  void Add(const Entry& entry) { entries_.push_back(entry); }

  void Write() {
    if (entries_.empty()) {
      xcb_delete_property(connection_, root_, name_);
      return;
    }
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, name_, XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(entries_.size() * 4), entries_.data());
  }

  // Frees the window of an entry, into which its owner writes no more.
  void Free(const Entry& entry) { xcb_kill_client(connection_, entry.window); }

  // Whether the entry's window may be freed once its owner has answered a
  // later request: not while its run may still be there to read the answer
  // itself (and end); a run that was ended while it waited leaves its
  // window until the owner goes.
  static bool FreedWhenAnswered(const Entry& entry) { return entry.state == kKept; }

  // Forgets what no owner can answer into any more, and frees what is kept
  // for owners that are gone, or that answered a request sent after it: an
  // owner answers in order, so by the time a later answer of its is seen,
  // it has sent every earlier one in full.
  void Sweep() {
    std::vector<Entry> left;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& entry = entries_[i];
      if (!WindowExists(connection_, entry.window)) {
        continue;
      }
      if (!WindowExists(connection_, entry.owner) || (FreedWhenAnswered(entry) && AnsweredLater(i))) {
        Free(entry);
        continue;
      }
      left.push_back(entry);
    }
    entries_ = std::move(left);
  }

  // Marks the entry of WINDOW as kept by a run that has ended.
  void MarkKept(xcb_window_t window) {
    for (Entry& entry : entries_) {
      if (entry.window == window) {
        entry.state = kKept;
      }
    }
  }

  // Forgets the entry of WINDOW, whose owner answered it, and frees the
  // windows kept for that owner before it; false when WINDOW has no entry.
  bool ForgetAnswered(xcb_window_t owner, xcb_window_t window) {
    const auto own = std::ranges::find(entries_, window, &Entry::window);
    if (own == entries_.end()) {
      return false;
    }
    std::vector<Entry> left;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry == own) {
        continue;
      }
      if (entry < own && entry->owner == owner && FreedWhenAnswered(*entry)) {
        Free(*entry);
        continue;
      }
      left.push_back(*entry);
    }
    entries_ = std::move(left);
    return true;
  }

  // The latest request to OWNER, if any.
  std::optional<Entry> Latest(xcb_window_t owner) const {
    const auto newest_first = entries_ | std::views::reverse;
    const auto latest = std::ranges::find(newest_first, owner, &Entry::owner);
    if (latest == newest_first.end()) {
      return std::nullopt;
    }
    return *latest;
  }

 private:
  bool AnsweredLater(std::size_t index) const {
    for (std::size_t later = index + 1; later < entries_.size(); ++later) {
      if (entries_[later].owner == entries_[index].owner && HasAnswer(connection_, entries_[later])) {
        return true;
      }
    }
    return false;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_atom_t name_;
  std::vector<Entry> entries_;
};

}  // namespace

KeptRequests::KeptRequests(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root), record_(Intern(connection, kRecordName)) {}

Turn KeptRequests::Claim(xcb_window_t owner, xcb_window_t window, xcb_atom_t property,
                         std::chrono::steady_clock::time_point deadline) {
  // Each wait ends with an answer, the request's window gone, or the
  // deadline; runs beside this one may claim the owner in turn meanwhile.
  for (;;) {
    std::optional<Entry> earlier;
    {
      const ServerGrab grab(connection_);
      Record record(connection_, root_, record_);
      record.Sweep();
      earlier = record.Latest(owner);
      if (earlier && (!Watch(connection_, *earlier) || HasAnswer(connection_, *earlier))) {
        earlier.reset();
      }
      if (!earlier) {
        record.Add({owner, window, property, kAsking});
        xcb_set_close_down_mode(connection_, XCB_CLOSE_DOWN_RETAIN_TEMPORARY);
      }
      record.Write();
    }
    if (!earlier) {
      return Turn::kAsk;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return Turn::kStuck;
    }
    AwaitAnswer(connection_, *earlier, deadline);
  }
}

void KeptRequests::Answered(xcb_window_t owner, xcb_window_t window) {
  const ServerGrab grab(connection_);
  Record record(connection_, root_, record_);
  if (record.ForgetAnswered(owner, window)) {
    record.Write();
  }
  xcb_set_close_down_mode(connection_, XCB_CLOSE_DOWN_DESTROY_ALL);
}

void KeptRequests::Unanswered(xcb_window_t window) {
  const ServerGrab grab(connection_);
  Record record(connection_, root_, record_);
  record.MarkKept(window);
  record.Write();
}

bool AwaitSelectionNotify(xcb_connection_t* connection, xcb_window_t window,
                          std::chrono::steady_clock::time_point deadline) {
  return AwaitEvent(connection, deadline, [window](const xcb_generic_event_t& event) {
    return Kind(event) == XCB_SELECTION_NOTIFY &&
           reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window;
  });
}

void KeptRequests::FreeAbandoned() {
  const ServerGrab grab(connection_);
  Record record(connection_, root_, record_);
  record.Sweep();
  record.Write();
}

}  // namespace clipquote::x11
