#pragma once

#include <string>
#include <string_view>

namespace clipquote {

// ISO Latin-1, the encoding of X's STRING, to and from the UTF-8 in which a
// Linux press quotes and serves every text.

// Every byte is one character, and the bytes below 0x80 stay as they are.
// Throws std::bad_alloc.
std::string Latin1ToUtf8(std::string_view latin1);

// Every character up to U+00FF as its byte. A character beyond Latin-1, and
// each byte that is not part of a well-formed UTF-8 sequence, becomes one
// '?': a reader of STRING cannot show it, and a byte of its own in its place
// would be another character. A Latin-1 text made UTF-8 by Latin1ToUtf8
// comes back byte for byte. Throws std::bad_alloc.
std::string Utf8ToLatin1(std::string_view utf8);

// Whether `utf8` has the same bytes in Latin-1: it is ASCII.
bool IsSameInLatin1(std::string_view utf8) noexcept;

}  // namespace clipquote
