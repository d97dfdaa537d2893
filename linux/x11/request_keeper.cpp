#include "linux/x11/request_keeper.h"

#include <malloc.h>

#include <cstdint>
#include <optional>

#include "linux/detached_process.h"
#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {
namespace {

bool IsAnswerTo(const LateAnswer& request, const xcb_generic_event_t& event) {
  return EventKind(event) == XCB_SELECTION_NOTIFY &&
         reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == request.window;
}

// The property refused: a SelectionNotify that names none.
bool IsRefusal(const xcb_generic_event_t& event) {
  return reinterpret_cast<const xcb_selection_notify_event_t&>(event).property == XCB_ATOM_NONE;
}

bool IsNewPart(const LateAnswer& request, const xcb_generic_event_t& event) {
  if (EventKind(event) != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  return change.window == request.window && change.atom == request.property && change.state == XCB_PROPERTY_NEW_VALUE;
}

// What the request's property held, which is then deleted, unread: its type
// (none when there was no such property) and length.
struct Held {
  xcb_atom_t type = XCB_ATOM_NONE;
  std::uint32_t length = 0;
};

// None when the connection is lost.
std::optional<Held> Discard(xcb_connection_t* connection, const LateAnswer& request) {
  const XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, request.window, request.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
      nullptr));
  if (!reply) {
    return std::nullopt;
  }
  xcb_delete_property(connection, request.window, request.property);
  xcb_flush(connection);
  return Held{reply->type, reply->bytes_after};
}

// Whether the request still waits for something after EVENT; AWAITED moves
// on from the answer to its parts.
bool StillAwaited(xcb_connection_t* connection, const LateAnswer& request, Awaited& awaited,
                  const xcb_generic_event_t& event) {
  if (IsEndOf(request.owner, event)) {
    return false;
  }
  if (awaited == Awaited::kAnswer && IsAnswerTo(request, event)) {
    if (IsRefusal(event)) {
      return false;
    }
    const std::optional<Held> answer = Discard(connection, request);
    awaited = Awaited::kNextPart;  // deleting the INCR property asked for the first part
    return answer && answer->type == request.incr && request.incr != XCB_ATOM_NONE;
  }
  if (awaited == Awaited::kNextPart && IsNewPart(request, event)) {
    const std::optional<Held> part = Discard(connection, request);
    // A part deleted again before it was seen is followed by its replacement;
    // the empty part ends the answer.
    return part && (part->type == XCB_ATOM_NONE || part->length != 0);
  }
  return true;
}

// The owner's time is its own: this waits for as long as the owner lives.
void AwaitLateAnswer(xcb_connection_t* connection, const LateAnswer& request) {
  Awaited awaited = request.awaited;
  for (;;) {
    const XcbPointer<xcb_generic_event_t> event(xcb_wait_for_event(connection));
    if (!event || !StillAwaited(connection, request, awaited, *event)) {
      return;
    }
  }
}

}  // namespace

bool StartRequestKeeper(xcb_connection_t* connection, const LateAnswer& request, const std::function<void()>& ended) {
  // Sent once, from here: not left in both copies of the connection.
  xcb_flush(connection);
  // What the caller freed (the text it read so far) the allocator may have
  // kept: given back first, it is not the keeper's, who may live long.
  static_cast<void>(malloc_trim(0));
  const int descriptor = xcb_get_file_descriptor(connection);
  const auto keeper = StartDetachedProcess({descriptor}, [connection, &request, &ended] {
    AwaitLateAnswer(connection, request);
    ended();
    return 0;
  });
  if (!keeper) {
    return false;
  }
  LeadNowhere(descriptor);  // the keeper's copy is the connection
  return true;
}

}  // namespace clipquote::x11
