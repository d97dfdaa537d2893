#pragma once

#include <cstddef>
#include <string_view>

namespace clipquote {

// The text in a clipboard block of CF_UNICODETEXT: its units up to the first
// NUL, or up to the end of the block when another program left it without
// one. An odd last byte is no unit. `data` must be aligned for char16_t, as
// GlobalLock's blocks are; the view points into the block.
std::u16string_view TextInBlock(const void* data, std::size_t byteSize) noexcept;

}  // namespace clipquote
