#pragma once

#include <cstdint>
#include <string_view>

namespace clipquote {

// The keys that paste into a window: Ctrl+V for almost every one; the
// terminals that take Ctrl+V as a control character (mintty, PuTTY and its
// kin) paste with Shift+Insert.
enum class PasteKeys : std::uint8_t { kCtrlV, kShiftInsert };

// The paste keys of a window of the class `windowClass`, whose name Windows
// compares ignoring case.
PasteKeys PasteKeysForWindowClass(std::u16string_view windowClass) noexcept;

}  // namespace clipquote
