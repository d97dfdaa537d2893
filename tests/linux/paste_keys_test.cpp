// Which keys clipquote-paste sends: the terminals' own, a hotkey's choice,
// Ctrl+V elsewhere.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "linux/paste_keys.h"

namespace clipquote {
namespace {

// Checks two lookups by table: from a window's names to the keys that paste into it, and from a
// written setting to the keys it names. Each test walks its rows in a loop and uses expectations
// that don't stop it, so one run reports every row that fails. Results become words before they
// are compared, so a failure reads as "ctrl+v" against "no key" and an empty optional compares
// like any other outcome.
std::string Named(std::optional<PasteKeys> keys) {
  if (!keys) {
    return "no key";
  }
  switch (*keys) {
    case PasteKeys::kCtrlV:
      return "ctrl+v";
    case PasteKeys::kCtrlShiftV:
      return "ctrl+shift+v";
    case PasteKeys::kShiftInsert:
      return "shift+insert";
  }
  return "?";
}

TEST(PasteKeysForWindow, TerminalsByClassInstanceOrAppIdInAnyCaseOthersCtrlV) {
  struct Case {
    std::string name;
    // Empty means a terminal that is known and gets no key, which differs from an unknown name:
    // that one expects Ctrl+V.
    std::optional<PasteKeys> keys;
  };
  // The near misses hold the match to whole names: "xter" is one letter short of "xterm",
  // "xterminal" runs past it, and "stterm-like" begins with "st" as "st-256color" does, yet all
  // three expect Ctrl+V. The last row gives its length, 7, because a string built from the bare
  // literal would end at the NUL and be plain "xterm", which expects no key.
  const std::vector<Case> cases = {
      // Shift+Insert pastes PRIMARY there, no key CLIPBOARD.
      {"XTerm", std::nullopt},  // xterm's class
      {"xterm", std::nullopt},  // and its instance
      {"URxvt", std::nullopt},
      {"st-256color", PasteKeys::kCtrlShiftV},
      {"foot", PasteKeys::kCtrlShiftV},
      {"Gnome-terminal", PasteKeys::kCtrlShiftV},
      {"org.gnome.Terminal", PasteKeys::kCtrlShiftV},  // a Wayland app_id
      {"konsole", PasteKeys::kCtrlShiftV},
      {"org.kde.konsole", PasteKeys::kCtrlShiftV},
      {"Xfce4-terminal", PasteKeys::kCtrlShiftV},
      {"Mate-terminal", PasteKeys::kCtrlShiftV},
      {"Lxterminal", PasteKeys::kCtrlShiftV},
      {"Alacritty", PasteKeys::kCtrlShiftV},
      {"kitty", PasteKeys::kCtrlShiftV},
      {"Terminator", PasteKeys::kCtrlShiftV},
      {"com.gexperts.Tilix", PasteKeys::kCtrlShiftV},
      // Not terminals, though their names come close to some.
      {"Tk", PasteKeys::kCtrlV},
      {"Gedit", PasteKeys::kCtrlV},
      {"firefox", PasteKeys::kCtrlV},
      {"xterminal", PasteKeys::kCtrlV},
      {"xter", PasteKeys::kCtrlV},
      {"stterm-like", PasteKeys::kCtrlV},
      {"s", PasteKeys::kCtrlV},
      {"", PasteKeys::kCtrlV},  // a window of no name
      {std::string("xterm\0x", 7), PasteKeys::kCtrlV},
  };
  for (const Case& c : cases) {
    // PrintToString quotes the name and escapes its NUL, so the empty name and the one with a NUL
    // stay recognisable in a failure.
    EXPECT_EQ(Named(PasteKeysForWindow({c.name})), Named(c.keys)) << testing::PrintToString(c.name);
  }
}

TEST(PasteKeysForWindow, TheFirstKnownOfAWindowsNamesDecides) {
  struct Case {
    std::string instance;
    std::string className;
    std::optional<PasteKeys> keys;
  };
  // Order matters in the third row: "Konsole" alone would give Ctrl+Shift+V, but "xterm" comes
  // first and its "no key" is final, not a reason to try the next name.
  const std::vector<Case> cases = {
      {"st-256color", "St", PasteKeys::kCtrlShiftV},         // the instance known
      {"myterm", "Gnome-terminal", PasteKeys::kCtrlShiftV},  // the class alone
      {"xterm", "Konsole", std::nullopt},                    // the instance first
      {"main", "Firefox", PasteKeys::kCtrlV},                // neither
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Named(PasteKeysForWindow({c.instance, c.className})), Named(c.keys)) << c.instance << " " << c.className;
  }
}

TEST(PasteKeysFromSetting, EachOfTheThreeNamesInAnyCaseAndNothingElse) {
  struct Case {
    std::string setting;
    // Empty here means the setting was not recognised; no default takes its place.
    std::optional<PasteKeys> keys;
  };
  const std::vector<Case> cases = {
      {"ctrl+v", PasteKeys::kCtrlV},
      {"ctrl+shift+v", PasteKeys::kCtrlShiftV},
      {"shift+insert", PasteKeys::kShiftInsert},
      {"Shift+Insert", PasteKeys::kShiftInsert},
      {"CTRL+SHIFT+V", PasteKeys::kCtrlShiftV},
      {"", std::nullopt},
      {"ctrl-v", std::nullopt},
      {"shift+ctrl+v", std::nullopt},  // one spelling of each, as documented
      {" ctrl+v", std::nullopt},
      {"ctrl+v ", std::nullopt},
      {"ctrl+", std::nullopt},
      {"insert", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<PasteKeys> keys = PasteKeysFromSetting(c.setting);
    EXPECT_EQ(keys.has_value(), c.keys.has_value()) << testing::PrintToString(c.setting);
    // The expectation above does not end the row when it fails, so both sides are checked before
    // either is dereferenced.
    if (keys && c.keys) {
      EXPECT_EQ(Named(*keys), Named(*c.keys)) << testing::PrintToString(c.setting);
    }
  }
}

}  // namespace
}  // namespace clipquote
