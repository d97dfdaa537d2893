#include "linux/x11/kept_request.h"

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "linux/x11/read_session.h"
#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {
namespace {

// The root window's record (ServeAtoms::keptRecord): one entry per request
// that waits, two 32-bit items each. Every window named in it carries the
// mark (ServeAtoms::keptMark), which names the owner its request asks.
struct Entry {
  std::uint32_t owner;
  std::uint32_t window;
};
static_assert(sizeof(Entry) == 8);

// Holds every other client's requests while the record is read and changed,
// so that runs beside each other never lose each other's entries. Its end
// is sent, not waited for: no other client's request comes before the
// server has made the changes, as the grab holds them off until then, and
// the server makes them even when the connection ends at once, as it
// carries out every request it was sent before the end.
class ServerGrab {
 public:
  explicit ServerGrab(xcb_connection_t* connection) : connection_(connection) { xcb_grab_server(connection_); }
  ~ServerGrab() {
    xcb_ungrab_server(connection_);
    xcb_flush(connection_);
  }
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

 private:
  xcb_connection_t* connection_;
};

// Waits until the server has made every change this connection sent, for a
// caller that may end with it.
void AwaitChanges(xcb_connection_t* connection) {
  AwaitUntil<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection), ServerDeadline());
}

// Sets the events this connection hears of WINDOW; false when the window is
// gone. Any client may watch any window.
bool Hear(xcb_connection_t* connection, xcb_window_t window, std::uint32_t events) {
  return SucceededBy(connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &events),
                     ServerDeadline());
}

// Whether each entry's window carries MARK naming its owner, written by
// whoever made the window to ask that owner; a window that is gone carries
// nothing. Asked of every window at once: one round trip.
std::vector<bool> AreMarked(xcb_connection_t* connection, xcb_atom_t mark, const std::vector<Entry>& entries) {
  std::vector<xcb_get_property_cookie_t> asked;
  asked.reserve(entries.size());
  std::ranges::transform(entries, std::back_inserter(asked), [&](const Entry& entry) {
    return xcb_get_property(connection, 0, entry.window, mark, XCB_ATOM_WINDOW, 0, 1);
  });
  std::vector<bool> marked;
  marked.reserve(entries.size());
  // Every cookie is awaited, so that no reply is left behind.
  std::ranges::transform(
      entries, asked, std::back_inserter(marked), [&](const Entry& entry, xcb_get_property_cookie_t cookie) {
        const auto reply = AwaitUntil<xcb_get_property_reply_t>(connection, cookie, ServerDeadline());
        std::uint32_t named = 0;
        const bool shaped = reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
                            xcb_get_property_value_length(reply.get()) == sizeof named;
        if (shaped) {
          std::memcpy(&named, xcb_get_property_value(reply.get()), sizeof named);
        }
        return shaped && named == entry.owner;
      });
  return marked;
}

// The root window's record of waiting requests, read and written whole,
// under a ServerGrab. Only the entries that are what they say are read: a
// number alone is nobody's word. The entries through LEAVING, a window of
// this run's whose name goes, are dropped unlooked at.
class Record {
 public:
  Record(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t name, xcb_atom_t mark,
         xcb_window_t leaving = XCB_WINDOW_NONE)
      : connection_(connection), root_(root), name_(name) {
    const auto reply = AwaitUntil<xcb_get_property_reply_t>(
        connection_, xcb_get_property(connection_, 0, root_, name_, XCB_ATOM_CARDINAL, 0, 1U << 16), ServerDeadline());
    if (!reply || reply->type == XCB_ATOM_NONE) {
      return;
    }
    std::vector<Entry> read;
    if (reply->type == XCB_ATOM_CARDINAL && reply->format == 32) {
      read.resize(static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(Entry));
      std::memcpy(read.data(), xcb_get_property_value(reply.get()), read.size() * sizeof(Entry));
    }
    std::vector<Entry> staying;
    std::ranges::copy_if(read, std::back_inserter(staying),
                         [&](const Entry& entry) { return entry.window != leaving; });
    const std::vector<bool> marked = AreMarked(connection_, mark, staying);
    for (std::size_t i = 0; i < staying.size(); ++i) {
      if (marked[i]) {
        entries_.push_back(staying[i]);
      }
    }
    // What is dropped is dropped for everyone; a record of another shape is
    // no record, and goes.
    changed_ = entries_.size() != read.size() ||
               static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) != read.size() * sizeof(Entry);
  }

  // A request to OWNER through another window than WINDOW, if any.
  std::optional<Entry> Other(xcb_window_t owner, xcb_window_t window) const {
    const auto other = std::ranges::find_if(
        entries_, [&](const Entry& entry) { return entry.owner == owner && entry.window != window; });
    return other == entries_.end() ? std::nullopt : std::optional<Entry>(*other);
  }

  void Add(const Entry& entry) {
    if (std::ranges::find(entries_, entry.window, &Entry::window) == entries_.end()) {
      entries_.push_back(entry);
      changed_ = true;
    }
  }

  void Remove(xcb_window_t window) {
    changed_ |= std::erase_if(entries_, [&](const Entry& entry) { return entry.window == window; }) != 0;
  }

  // Writes what changed: every write wakes the runs that wait on the record.
  void Write() {
    if (!changed_) {
      return;
    }
    if (entries_.empty()) {
      xcb_delete_property(connection_, root_, name_);
      return;
    }
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, name_, XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(entries_.size() * 2), entries_.data());
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_atom_t name_;
  std::vector<Entry> entries_;
  bool changed_ = false;
};

// Waits until DEADLINE for an event that WANTED accepts; other events, and
// the errors of requests whose failure is an answer in itself, are dropped.
// False at the deadline or when the connection fails.
template <typename Wanted>
bool AwaitEvent(xcb_connection_t* connection, Clock::time_point deadline, Wanted wanted) {
  pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    while (const XcbPointer<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
      if (wanted(*event)) {
        return true;
      }
    }
    if (xcb_connection_has_error(connection) != 0) {
      return false;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    poll(&readable, 1, static_cast<int>(left));
  }
}

bool IsRecordChange(xcb_window_t root, xcb_atom_t record, const xcb_generic_event_t& event) {
  if (EventKind(event) != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  return change.window == root && change.atom == record;
}

bool IsDestroyed(xcb_window_t window, const xcb_generic_event_t& event) {
  return EventKind(event) == XCB_DESTROY_NOTIFY &&
         reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window;
}

}  // namespace

KeptRequests::KeptRequests(xcb_connection_t* connection, xcb_window_t root, const ServeAtoms& atoms)
    : connection_(connection), root_(root), record_(atoms.keptRecord), mark_(atoms.keptMark) {}

Turn KeptRequests::Claim(xcb_window_t owner, xcb_window_t window, Clock::time_point deadline) {
  if (named_ && named_->owner == owner && named_->window == window) {
    // Named by an earlier request of this run, and the owner watched since:
    // every other run waits for the name to go, and an end of the owner's
    // comes before its answer.
    return Turn::kAsk;
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, mark_, XCB_ATOM_WINDOW, 32, 1, &owner);
  // Each wait ends with the record changed, the earlier request's window
  // gone, the owner's end, or the deadline; runs beside this one may claim
  // the owner in turn meanwhile.
  for (;;) {
    std::optional<Entry> earlier;
    {
      const ServerGrab grab(connection_);
      // Watched before it is asked, and before the record is read, in the
      // same round trip: the keeper learns of the owner's end from this
      // connection's events alone, and so does a wait for an earlier
      // request.
      const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      const xcb_void_cookie_t watch =
          xcb_change_window_attributes_checked(connection_, owner, XCB_CW_EVENT_MASK, &events);
      Record record(connection_, root_, record_, mark_);
      if (!HasSucceeded(watch)) {
        record.Write();
        return Turn::kOwnerGone;
      }
      earlier = record.Other(owner, window);
      while (earlier && !Hear(connection_, earlier->window, XCB_EVENT_MASK_STRUCTURE_NOTIFY)) {
        record.Remove(earlier->window);  // gone since it was read
        earlier = record.Other(owner, window);
      }
      if (!earlier) {
        record.Add({owner, window});
        record.Write();
        named_ = Named{owner, window};
        return Turn::kAsk;
      }
      record.Write();
      Hear(connection_, root_, XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
    bool ownerGone = false;
    AwaitEvent(connection_, deadline, [&](const xcb_generic_event_t& event) {
      ownerGone = IsEndOf(owner, event);
      return ownerGone || IsDestroyed(earlier->window, event) || IsRecordChange(root_, record_, event);
    });
    Hear(connection_, root_, XCB_EVENT_MASK_NO_EVENT);
    if (ownerGone) {
      return Turn::kOwnerGone;
    }
    if (Clock::now() >= deadline) {
      return Turn::kStuck;
    }
  }
}

bool KeptRequests::HasSucceeded(xcb_void_cookie_t request) const {
  // Asked after a request that has been answered since (or whose answer was
  // given up on): the server answers in order, so this waits for nothing.
  if (xcb_connection_has_error(connection_) != 0) {
    return false;
  }
  const XcbPointer<xcb_generic_error_t> error(xcb_request_check(connection_, request));
  return error == nullptr;
}

void KeptRequests::Forget(xcb_window_t window) {
  if (named_ && named_->window == window) {
    named_.reset();
  }
  const ServerGrab grab(connection_);
  Record record(connection_, root_, record_, mark_, window);
  record.Write();
}

void KeptRequests::Settled(xcb_window_t window) {
  Forget(window);
  AwaitChanges(connection_);
}

void KeptRequests::Release() {
  if (named_ && !unanswered_) {
    Forget(named_->window);
  }
}

void KeptRequests::Unanswered(const LateAnswer& request) { unanswered_ = request; }

void KeptRequests::HandOver() {
  if (!unanswered_) {
    return;
  }
  if (!named_ || named_->window != unanswered_->window) {
    // Named no more since its request was answered, and then its transfer
    // stalled midway: named again, so that the runs after this one wait for
    // its keeper too.
    {
      const ServerGrab grab(connection_);
      Record record(connection_, root_, record_, mark_);
      record.Add({unanswered_->owner, unanswered_->window});
      record.Write();
    }
    AwaitChanges(connection_);
  }
  if (!StartRequestKeeper(connection_, *unanswered_, [this] { Settled(unanswered_->window); })) {
    Settled(unanswered_->window);  // it goes with this process
  }
}

Heard AwaitSelectionNotify(xcb_connection_t* connection, xcb_window_t owner, xcb_window_t window,
                           Clock::time_point deadline) {
  Heard heard = Heard::kNothing;
  AwaitEvent(connection, deadline, [&](const xcb_generic_event_t& event) {
    if (IsEndOf(owner, event)) {
      heard = Heard::kOwnerGone;
    } else if (EventKind(event) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window) {
      heard = Heard::kAnswer;
    }
    return heard != Heard::kNothing;
  });
  return heard;
}

}  // namespace clipquote::x11
