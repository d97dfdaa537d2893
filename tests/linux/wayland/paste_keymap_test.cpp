#include "linux/wayland/paste_keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clipquote::wayland {
namespace {

// Each paste's keys as evdev codes, the modifiers first, each with the mask
// it holds; and each key in the keymap under its XKB code (evdev's + 8).
TEST(PasteKeySequence, ModifiersFirstThenTheKey) {
  struct Case {
    PasteKeys keys;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sequence;  // code, modifier mask
  };
  const Case cases[] = {
      {PasteKeys::kCtrlV, {{29, 4}, {47, 0}}},
      {PasteKeys::kCtrlShiftV, {{29, 4}, {42, 1}, {47, 0}}},
      {PasteKeys::kShiftInsert, {{42, 1}, {110, 0}}},
  };
  const std::string keymap(PasteKeymap());
  for (const Case& each : cases) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sequence;
    for (const PasteKey& key : PasteKeySequence(each.keys)) {
      sequence.emplace_back(key.code, key.modifier);
      EXPECT_NE(keymap.find("= " + std::to_string(key.code + 8) + ";"), std::string::npos) << key.code;
    }
    EXPECT_EQ(sequence, each.sequence) << static_cast<int>(each.keys);
  }
}

}  // namespace
}  // namespace clipquote::wayland
