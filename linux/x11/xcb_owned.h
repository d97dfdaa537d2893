#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace clipquote::x11 {

// What libxcb hands over (replies, events, errors) is the caller's to free().
struct XcbFree {
  void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using XcbOwned = std::unique_ptr<T, XcbFree>;

using Event = XcbOwned<xcb_generic_event_t>;

}  // namespace clipquote::x11
