#include "app/paste_keys.h"

#include <algorithm>
#include <array>

namespace clipquote {
namespace {

constexpr std::array<std::u16string_view, 3> kShiftInsertClasses = {u"mintty", u"PuTTY", u"KiTTY"};

char16_t AsciiLower(char16_t unit) noexcept {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

PasteKeys PasteKeysForWindowClass(std::u16string_view windowClass) noexcept {
  const bool shiftInsert = std::ranges::any_of(kShiftInsertClasses, [windowClass](std::u16string_view name) {
    return SameIgnoringAsciiCase(windowClass, name);
  });
  return shiftInsert ? PasteKeys::kShiftInsert : PasteKeys::kCtrlV;
}

}  // namespace clipquote
