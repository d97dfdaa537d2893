#pragma once

#include <chrono>

namespace clipquote::wayland {

using namespace std::chrono_literals;

// How long a press waits on the compositor for what needs it alone: its
// globals, the clipboard's types, taking the clipboard.
inline constexpr std::chrono::milliseconds kCompositorBound = 5s;

// The clipboard's owner sends its first bytes within this, or the press
// takes it for stuck.
inline constexpr std::chrono::milliseconds kOwnerFirstBytesBound = 1s;

// Once begun, a content's next bytes come within this of the last, however
// long it is: a bound on the writer, not on the size. The serving process
// gives a reader as long to take each part.
inline constexpr std::chrono::milliseconds kOwnerProgressBound = 10s;

// A press waits this long for the one before it on the same display.
inline constexpr std::chrono::milliseconds kPressLockBound = 30s;

}  // namespace clipquote::wayland
