#pragma once

#include <string_view>

namespace clipquote {

// Whether two paths name the same file, compared as Windows compares paths.
using SamePath = bool (*)(std::u16string_view, std::u16string_view) noexcept;

// The argument text of a command line as Windows hands it over: everything
// after the program name and the blanks that follow it. The program name ends
// at its closing quotation mark when it starts with one. Otherwise it is the
// program's own path, `programPath`, when the command line starts with that
// path followed by a blank or the end: Windows starts a program whose path
// holds blanks without quotation marks too, and hands it the command line as
// it was given. Else the program name ends at the first blank. Nothing else
// is trimmed, split or unquoted.
std::u16string_view ArgumentText(std::u16string_view commandLine, std::u16string_view programPath,
                                 SamePath samePath) noexcept;

}  // namespace clipquote
