#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "tests/quoting/text_notation.h"
#include "tests/support/quoting_properties.h"

namespace {

// A small alphabet, so that random texts are dense with line breaks, their
// near misses and the characters of "-temp-", the marker that an earlier
// quoting put in place of line breaks and that broke texts holding it.
constexpr char16_t kAlphabet[] = {u'\r', u'\n', u'-', u't', u'e', u'm', u'p', u'a', 0xD83D, 0xDCAC};

std::u16string RandomText(std::mt19937& random, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> letter(0, std::size(kAlphabet) - 1);
  std::u16string text(length(random), u' ');
  for (char16_t& unit : text) {
    unit = kAlphabet[letter(random)];
  }
  return text;
}

unsigned Seed() {
  if (const char* fixed = std::getenv("CLIPQUOTE_SEED")) {
    return static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
  }
  return std::random_device{}();
}

TEST(PrefixLinesProperty, AgreesWithTheReferenceAndUndoes) {
  const unsigned seed = Seed();
  SCOPED_TRACE("CLIPQUOTE_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < 50000; ++round) {
    const std::u16string text = RandomText(random, 64);
    std::u16string prefix = RandomText(random, 6);
    if (prefix.empty()) {
      prefix = u">";
    }
    ASSERT_EQ(BrokenQuotingProperty(text, prefix), std::nullopt)
        << "text " << Visible(text) << " prefix " << Visible(prefix);
  }
}

}  // namespace
