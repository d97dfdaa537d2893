#pragma once

#include <xcb/xcb.h>

namespace clipquote::x11 {

// An owner's answer to a selection request: SelectionNotify sent to the
// requestor, naming the property the target went into, or None for a
// refusal.
void NotifyRequestor(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                     xcb_atom_t property);

}  // namespace clipquote::x11
