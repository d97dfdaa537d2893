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

// Lines of 0 to `maxLine` letters, each ended by CR LF, and a tail of a
// few units: blocks without a break, with one and with several, each break at
// any offset in its block.
std::u16string RandomLines(std::mt19937& random, std::size_t maxLength, std::size_t maxLine) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> line(0, maxLine);
  std::u16string text;
  for (const std::size_t target = length(random); text.size() < target;) {
    text.append(line(random), u'a');
    text += u"\r\n";
  }
  return text + RandomText(random, 3);
}

TEST(PrefixLinesProperty, LongTextsAndEveryPrefixLength) {
  // Long enough for every block loop, with the prefix lengths that choose
  // between them: one unit, up to eight, more.
  const unsigned seed = Seed();
  SCOPED_TRACE("CLIPQUOTE_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < 6000; ++round) {
    const std::u16string text =
        round % 2 == 0 ? RandomText(random, 400) : RandomLines(random, 400, round % 3 == 0 ? 4 : 40);
    const std::u16string prefix = std::u16string(1 + static_cast<std::size_t>(round) % 41, u'>');
    // Exactly sized on the heap, so that a store past the end is caught.
    std::vector<char16_t> out(quoting::QuotedLength(text, prefix).value());
    quoting::WriteQuoted(text, prefix, out.data());
    ASSERT_EQ(Visible(std::u16string_view(out.data(), out.size())), Visible(ReferencePrefixLines(text, prefix)))
        << "text " << Visible(text) << " prefix length " << prefix.size();
  }
}

}  // namespace
