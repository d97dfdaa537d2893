#pragma once

#include <xcb/xcb.h>

#include <expected>
#include <optional>

#include "linux/press_result.h"
#include "linux/x11/read_session.h"
#include "linux/x11/transfer.h"

namespace clipquote::x11 {

// What the selection's owner holds as TARGET, whole, however it sends it (in
// one property, or in parts after INCR); none when it refuses. The session's
// transfer property is left deleted.
std::expected<std::optional<Transfer>, PressResult> ReadTarget(const ReadSession& session, xcb_atom_t target);

}  // namespace clipquote::x11
