#pragma once

#include <expected>

#include "linux/press_result.h"
#include "linux/x11/read_session.h"
#include "linux/x11/transfer.h"

namespace clipquote::x11 {

// Receives a transfer that the owner sends in parts (INCR), once the INCR
// property that announced it with CLAIMED bytes at least is deleted: each
// part as it comes, until the empty one that ends it. The owner has
// kOwnerBound for each part, whatever the size of the whole. Every part's
// property is deleted once read, which asks the owner for the next.
std::expected<Transfer, PressResult> ReceiveIncrementally(const ReadSession& session, std::uint32_t claimed);

}  // namespace clipquote::x11
