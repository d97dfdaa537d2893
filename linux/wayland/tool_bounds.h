#pragma once

#include <chrono>

namespace clipquote::wayland {

using namespace std::chrono_literals;

// How long the press waits on wl-paste and wl-copy for what needs only the
// compositor: listing the types, setting the clipboard, ending.
inline constexpr std::chrono::milliseconds kToolEndBound = 5s;

// The clipboard's owner sends its first bytes within this, or the press
// takes it for stuck (a reader's own start comes on top).
inline constexpr std::chrono::milliseconds kOwnerFirstBytesBound = 1s;

// Once begun, a text's next bytes come within this of the last, however
// long the text: a bound on the owner, not on the size.
inline constexpr std::chrono::milliseconds kOwnerProgressBound = 10s;

// A press waits this long for the one before it on the same display.
inline constexpr std::chrono::milliseconds kPressLockBound = 30s;

}  // namespace clipquote::wayland
