#pragma once

#include <string_view>

namespace clipquote {

// The quote prefix that this run's command line asks for: its argument text,
// or the default one when there is none. It points into the command line
// Windows keeps for the process, or at the default.
std::u16string_view CommandLinePrefix() noexcept;

}  // namespace clipquote
