#pragma once

#include <xcb/xcb.h>

namespace clipquote::x11 {

// A window of the reading connection's, unmapped, into whose properties
// owners put what they are asked for, and whose property changes the press
// hears. It goes with its connection, which a request that got no answer
// hands to a keeper with it, for its owner's late answer (KeptRequests): which
// is why nothing destroys it before.
xcb_window_t CreateRequestorWindow(xcb_connection_t* connection, xcb_window_t root);

}  // namespace clipquote::x11
