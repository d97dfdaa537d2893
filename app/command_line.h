#pragma once

#include <string_view>

namespace clipquote {

// The argument text of a command line as Windows hands it over: everything
// after the program name and the blanks that follow it. The program name ends
// at its closing quotation mark when it starts with one, else at the first
// blank. Nothing else is trimmed, split or unquoted.
std::u16string_view ArgumentText(std::u16string_view commandLine) noexcept;

}  // namespace clipquote
