#pragma once

#include <string>

namespace clipquote {

// The argument text of a Linux command line: the arguments after the
// program's name, joined by one blank each (the shell has split them at
// blanks already; a hotkey's command `clipquote '> '` gives "> "). Empty
// without arguments.
std::string ArgumentText(int argc, const char* const* argv);

}  // namespace clipquote
