#include "linux/x11/incremental_transfer.h"

#include <algorithm>
#include <utility>

#include "linux/x11/event_wait.h"
#include "linux/x11/property.h"

namespace clipquote::x11 {
namespace {

// Room is made at once for the size the owner announces, up to this: an
// owner's claim is not trusted with more.
constexpr std::size_t kTrustedClaim = std::size_t{256} << 20;
// Room made for a text whose owner announces no size (xclip's): address
// space, which costs no memory until the text fills it. A larger text grows
// past it without being copied.
constexpr std::size_t kUnannouncedRoom = std::size_t{64} << 20;

// Room for the text, or why not. A guess at room that is not to be had
// leaves the text to grow as it comes.
std::expected<void, PressResult> MakeRoom(GrowingBytes& bytes, std::uint32_t claimed) {
  if (!bytes.Reserve(claimed == 0 ? kUnannouncedRoom : std::min<std::size_t>(claimed, kTrustedClaim)) && claimed != 0) {
    return std::unexpected(Failed(ExitStatus::kOutOfMemory, "no memory for the clipboard's text"));
  }
  return {};
}

bool IsNewPart(const ReadSession& session, const xcb_generic_event_t& event) {
  if (EventKind(event) != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  return change.window == session.window && change.atom == session.transfer && change.state == XCB_PROPERTY_NEW_VALUE;
}

// An owner that stopped midway may go on, and write its next part into the
// window: its keeper waits for the rest.
PressResult Stalled(const ReadSession& session) {
  session.kept->Unanswered({session.owner, session.window, session.transfer, session.atoms->incr, Awaited::kNextPart});
  return Failed(ExitStatus::kReadFailed, "the clipboard's owner stopped sending its text for a second");
}

}  // namespace

std::expected<Transfer, PressResult> ReceiveIncrementally(const ReadSession& session, std::uint32_t claimed) {
  Transfer transfer;
  if (auto room = MakeRoom(transfer.bytes, claimed); !room) {
    return std::unexpected(std::move(room.error()));
  }
  for (;;) {
    const auto part = WaitForEvent(
        session.connection, Clock::now() + kOwnerBound,
        [&](const xcb_generic_event_t& event) { return IsNewPart(session, event) || IsEndOf(session.owner, event); });
    if (!part) {
      return std::unexpected(part.error() == WaitEnd::kConnectionLost
                                 ? Failed(ExitStatus::kReadFailed, "the connection to the X server was lost")
                                 : Stalled(session));
    }
    if (IsEndOf(session.owner, **part)) {
      return std::unexpected(
          Failed(ExitStatus::kReadFailed, "the clipboard's owner went away in the middle of its text"));
    }
    const std::size_t before = transfer.bytes.size();
    const auto shape = TakeProperty(session.connection, session.window, session.transfer, transfer.bytes);
    if (!shape) {
      return std::unexpected(shape.error());
    }
    if (shape->type == XCB_ATOM_NONE) {
      continue;  // deleted again before we read it: the next one is its replacement
    }
    if (transfer.bytes.size() == before) {
      break;  // the empty part that ends the text, whatever type it is given
    }
    const bool firstPart = transfer.format == 0;
    if (!firstPart && (shape->type != transfer.type || shape->format != transfer.format)) {
      return std::unexpected(
          Failed(ExitStatus::kReadFailed, "the clipboard's owner changed the type of its text midway"));
    }
    transfer.type = shape->type;
    transfer.format = shape->format;
  }
  if (transfer.bytes.size() < claimed) {
    return std::unexpected(
        Failed(ExitStatus::kReadFailed, "the clipboard's owner ended its text short of the size it announced"));
  }
  return transfer;
}

}  // namespace clipquote::x11
