/*
 * Checks the choice of a text type among the MIME types and X-style names a clipboard offers, and
 * the recognition of the type that marks a secret.
 */
#include "linux/wayland/offered_types.h"

#include <gtest/gtest.h>

namespace clipquote::wayland {
namespace {

// Each case drops the winner of an earlier one, which fixes the order: text/plain;charset=utf-8,
// UTF8_STRING, text/plain, STRING, TEXT. Another charset does not count as text/plain, and an
// empty offer gives nothing.
TEST(BestTextType, PrefersTheTypeThatSaysUtf8) {
  struct Case {
    std::vector<std::string> offered;
    std::optional<std::string> best;
  };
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

// The second list differs from the hint by letter case and by one added character, so neither a
// caseless nor a prefix comparison would pass.
TEST(MarkedSecret, IsThePasswordManagersHintExactly) {
  EXPECT_TRUE(MarkedSecret({"text/plain", "x-kde-passwordManagerHint"}));
  EXPECT_FALSE(MarkedSecret({"text/plain", "x-kde-passwordmanagerhint", "x-kde-passwordManagerHint2"}));
}

}  // namespace
}  // namespace clipquote::wayland
