#include "linux/x11/serve_notify.h"

#include <array>
#include <cstring>

namespace clipquote::x11 {

void NotifyRequestor(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                     xcb_atom_t property) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  // An event goes to the server as 32 bytes, more than this one's fields.
  std::array<char, 32> event{};
  static_assert(sizeof notify <= event.size());
  std::memcpy(event.data(), &notify, sizeof notify);
  xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event.data());
}

}  // namespace clipquote::x11
