/*
 * Takes one target from request to finished bytes. The owner's answer must come before the
 * property is taken, and the property's type then decides whether its bytes are the content or
 * only the announcement of parts to follow.
 */
#include "linux/x11/selection_transfer.h"

#include <cstring>

#include "linux/x11/incremental_transfer.h"
#include "linux/x11/property.h"
#include "linux/x11/selection_request.h"

namespace clipquote::x11 {

std::expected<std::optional<Transfer>, PressResult> ReadTarget(const ReadSession& session, xcb_atom_t target) {
  const auto answer = RequestTarget(session, target);
  if (!answer) {
    return std::unexpected(answer.error());
  }
  if (*answer == Answer::kRefused) {
    return std::nullopt;
  }
  Transfer transfer;
  const auto shape = TakeProperty(session.connection, session.window, session.transfer, transfer.bytes);
  if (!shape) {
    return std::unexpected(shape.error());
  }
  // A type of None means that the property does not exist, which differs from an existing property
  // with no bytes.
  if (shape->type == XCB_ATOM_NONE) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, "the clipboard's owner said it answered, but left nothing"));
  }
  if (shape->type != session.atoms->incr) {
    transfer.type = shape->type;
    transfer.format = shape->format;
    return transfer;
  }
  // Deleting the INCR property, as TakeProperty did, asks for the first part.
  std::uint32_t claimed = 0;
  // An INCR announcement is a single 32-bit number, so exactly 4 bytes are required before the
  // copy below fills claimed from them.
  if (shape->format != 32 || transfer.bytes.size() != sizeof claimed) {
    return std::unexpected(
        Failed(ExitStatus::kReadFailed, "the clipboard's owner announced its text in parts wrongly"));
  }
  std::memcpy(&claimed, transfer.bytes.data(), sizeof claimed);
  return ReceiveIncrementally(session, claimed);
}

}  // namespace clipquote::x11
