#pragma once

#include <cstddef>
#include <string_view>

namespace clipquote {

// How much of `text` goes in a piece of at most `most` bytes (most >= 4)
// without cutting a UTF-8 character in two: some readers decode each piece
// on its own, and a character cut in two is two wrong ones. All of it when
// it fits; never nothing, since an empty piece ends a transfer. Bytes that
// are not UTF-8 are cut where they fall.
std::size_t WholeCharactersWithin(std::string_view text, std::size_t most) noexcept;

}  // namespace clipquote
