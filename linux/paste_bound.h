#pragma once

#include <chrono>

namespace clipquote {

// How long clipquote-paste waits, from its paste keys sent, for the focused
// program to ask for the quoted text: a program that takes a paste asks at
// once; one that has not by then takes the keys for something else, and the
// quoted text is left on the clipboard for a paste by hand.
inline constexpr std::chrono::milliseconds kPasteBound = std::chrono::seconds(2);

// How a press that pasted nothing ends each line that says why (status
// kNotPasted), on X and on Wayland alike.
inline constexpr const char* kLeftToPaste = ": the quoted text is on the clipboard, to paste by hand";

}  // namespace clipquote
