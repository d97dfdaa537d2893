#pragma once

#include <string>
#include <string_view>

namespace clipquote::x11 {

// A STRING text (ISO Latin-1) as the UTF-8 text it stands for, so that it
// is quoted and served as any other: every byte is one character, and the
// bytes below 0x80 stay as they are. Throws std::bad_alloc.
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace clipquote::x11
