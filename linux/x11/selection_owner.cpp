#include "linux/x11/selection_owner.h"

#include "linux/x11/read_session.h"
#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

std::optional<xcb_window_t> SelectionOwner(xcb_connection_t* connection, xcb_get_selection_owner_cookie_t asked) {
  const auto reply = AwaitUntil<xcb_get_selection_owner_reply_t>(connection, asked, ServerDeadline());
  if (!reply) {
    return std::nullopt;
  }
  return reply->owner;
}

}  // namespace clipquote::x11
