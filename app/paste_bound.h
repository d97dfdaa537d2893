#pragma once

namespace clipquote {

// How long clipquote-paste waits, from its paste keys sent, for the focused
// program to ask for the quoted text: a program that takes a paste asks at
// once; one that has not by then takes the keys for something else, and the
// quoted text is left on the clipboard for a paste by hand.
inline constexpr unsigned kPasteBoundMs = 2000;

// How a press that pasted nothing ends the line that says why (status
// kNotPasted), on X, on Wayland and on Windows alike.
inline constexpr const char* kLeftToPaste = ": the quoted text is on the clipboard, to paste by hand";

}  // namespace clipquote
