/*
 * Checks, from a table of window class names, which paste keys each one gets: Shift+Insert for
 * four terminal names, Ctrl+V for the rest, the empty name included.
 */
#include <gtest/gtest.h>

#include "app/paste_keys.h"

namespace {

using clipquote::PasteKeys;
using clipquote::PasteKeysForWindowClass;

TEST(PasteKeysForWindowClass, TerminalsThatTakeCtrlVAsACharacterGetShiftInsert) {
  const std::pair<std::u16string_view, PasteKeys> cases[] = {
      {u"mintty", PasteKeys::kShiftInsert},
      {u"MinTTY", PasteKeys::kShiftInsert},  // Windows compares class names ignoring case
      {u"PuTTY", PasteKeys::kShiftInsert},
      {u"KiTTY", PasteKeys::kShiftInsert},
      {u"Edit", PasteKeys::kCtrlV},
      {u"ConsoleWindowClass", PasteKeys::kCtrlV},  // Windows' console pastes with Ctrl+V
      {u"CASCADIA_HOSTING_WINDOW_CLASS", PasteKeys::kCtrlV},
      {u"mintty2", PasteKeys::kCtrlV},  // a name is matched whole
      {u"", PasteKeys::kCtrlV},
  };
  for (const auto& [windowClass, keys] : cases) {
    // EXPECT, not ASSERT, so one wrong row doesn't hide those after it; the name is narrowed unit
    // by unit for the message, which keeps these ASCII names intact.
    EXPECT_EQ(PasteKeysForWindowClass(windowClass), keys) << std::string(windowClass.begin(), windowClass.end());
  }
}

}  // namespace
