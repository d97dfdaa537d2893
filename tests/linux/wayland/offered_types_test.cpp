/*
 * Checks how clipboard type names offered by an owner are sorted out: the one best to read as
 * text, those that count as text at all, and the mark of a secret. Names are matched whole, so a
 * known name with something added or changed is a different type.
 */
#include "linux/wayland/offered_types.h"

#include <gtest/gtest.h>

namespace clipquote::wayland {
namespace {

TEST(BestTextType, PrefersTheTypeThatSaysUtf8) {
  struct Case {
    std::vector<std::string> offered;
    std::optional<std::string> best;
  };
  // Either UTF-8 type beats bare text/plain, then come STRING and TEXT, wherever each stands in
  // the offer. A text/plain with a UTF-16 charset is no candidate, so that row yields nullopt, as
  // an empty offer does.
  const Case cases[] = {
      {{"text/html", "STRING", "text/plain", "text/plain;charset=utf-8"}, "text/plain;charset=utf-8"},
      {{"TEXT", "STRING", "UTF8_STRING", "text/plain"}, "UTF8_STRING"},
      {{"TEXT", "text/plain", "STRING"}, "text/plain"},
      {{"TEXT", "STRING"}, "STRING"},
      {{"TEXT"}, "TEXT"},
      {{"image/png", "text/html", "text/plain;charset=UTF-16"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(BestTextType(each.offered), each.best) << testing::PrintToString(each.offered);
  }
}

// The original is given back in its own text types, in its owner's order.
TEST(TextTypesOffered, KeepsTheTextTypesInTheOwnersOrder) {
  struct Case {
    std::vector<std::string> offered;
    std::vector<std::string> text;
  };
  // The first row keeps STRING ahead of the UTF-8 type: this list is filtered, not ranked as
  // BestTextType ranks.
  const Case cases[] = {
      {{"STRING", "text/html", "text/plain", "x-kde-passwordManagerHint", "text/plain;charset=utf-8"},
       {"STRING", "text/plain", "text/plain;charset=utf-8"}},
      {{"TEXT", "UTF8_STRING"}, {"TEXT", "UTF8_STRING"}},
      {{"text/plain;charset=UTF-16", "image/png", "TARGETS"}, {}},
      {{}, {}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(TextTypesOffered(each.offered), each.text) << testing::PrintToString(each.offered);
  }
}

// One exact name anywhere in the offer is enough; a change of case or a trailing 2 makes it no
// match.
TEST(MarkedSecret, IsThePasswordManagersHintExactly) {
  EXPECT_TRUE(MarkedSecret({"text/plain", "x-kde-passwordManagerHint"}));
  EXPECT_FALSE(MarkedSecret({"text/plain", "x-kde-passwordmanagerhint", "x-kde-passwordManagerHint2"}));
}

}  // namespace
}  // namespace clipquote::wayland
