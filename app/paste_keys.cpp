#include "app/paste_keys.h"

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
  for (const std::u16string_view shiftInsert : kShiftInsertClasses) {
    if (SameIgnoringAsciiCase(windowClass, shiftInsert)) {
      return PasteKeys::kShiftInsert;
    }
  }
  return PasteKeys::kCtrlV;
}

}  // namespace clipquote
