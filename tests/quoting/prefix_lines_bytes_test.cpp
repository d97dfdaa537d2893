#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "quoting/quoting.h"
#include "tests/support/quoting_properties.h"

namespace {

using namespace std::string_view_literals;
using quoting::PrefixLines;

struct ByteCase {
  std::string_view text;
  std::string_view prefix;
  std::string_view expected;
};

// A Linux text's line break is LF alone; every other byte stays as it was.
constexpr ByteCase kByteCases[] = {
    {"Hello", ">", ">Hello"},
    {"a\nb", ">", ">a\n>b"},
    {"a\nb\n", ">", ">a\n>b\n"},
    {"a\n\nb", ">", ">a\n>\n>b"},
    {"a\nb\n\n", ">", ">a\n>b\n>\n"},
    {"\n", ">", ">\n"},
    {"\n\n", ">", ">\n>\n"},
    {"\na", ">", ">\n>a"},
    {"a\r\nb\r\n", ">", ">a\r\n>b\r\n"},
    {"a\rb", ">", ">a\rb"},
    {"a\n\rb", ">", ">a\n>\rb"},
    {"caf\xE9\nx\xFF", ">", ">caf\xE9\n>x\xFF"},
    {"a\0\nb\0"sv, ">", ">a\0\n>b\0"sv},
    {"x-temp-y\n-temp-", ">", ">x-temp-y\n>-temp-"},
    {"a\nb\n", "> ", "> a\n> b\n"},
    {"a\nb", "|\n", "|\na\n|\nb"},
    {"\xE2\x80\x9Cq\xE2\x80\x9D\nz", "\xEF\xBC\x9E ", "\xEF\xBC\x9E \xE2\x80\x9Cq\xE2\x80\x9D\n\xEF\xBC\x9E z"},
};

TEST(PrefixLinesBytes, QuotesEveryLineAfterLfAndKeepsEveryOtherByte) {
  for (const ByteCase& c : kByteCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " with " +
                 testing::PrintToString(std::string(c.prefix)));
    EXPECT_EQ(PrefixLines(c.text, c.prefix), c.expected);
    EXPECT_EQ(quoting::QuotedLength(c.text, c.prefix), c.expected.size());
  }
}

// Texts of nothing but line breaks, where each byte counts one, around and
// past the lengths at which the counting's lanes are emptied; one LF in
// every other byte, and one at the end alone.
TEST(PrefixLinesBytes, CountsEveryLineOfTextsDenseWithLineFeeds) {
  for (const std::size_t size : {std::size_t{15}, std::size_t{4079}, std::size_t{4080}, std::size_t{4081},
                                 std::size_t{4097}, std::size_t{20000}}) {
    SCOPED_TRACE(size);
    const std::string lineFeeds(size, '\n');
    EXPECT_EQ(quoting::CountInnerLineBreaks(lineFeeds), size - 1);
    std::string everyOther(size, 'a');
    for (std::size_t i = 1; i < size; i += 2) {
      everyOther[i] = '\n';
    }
    EXPECT_EQ(quoting::CountInnerLineBreaks(everyOther), (size - 1) / 2);
    EXPECT_EQ(quoting::QuotedLength(everyOther, "> "), PrefixLines(everyOther, "> ").size());
    std::string lastAlone(size, 'a');
    lastAlone.back() = '\n';
    EXPECT_EQ(quoting::CountInnerLineBreaks(lastAlone), 0U);
  }
}

TEST(PrefixLinesBytes, ChoosesTheDefaultOnlyForNoArguments) {
  EXPECT_EQ(quoting::ChoosePrefix(std::string_view()), ">");
  EXPECT_EQ(quoting::ChoosePrefix(" \"> \" "), " \"> \" ");
}

// Long random texts of few distinct bytes, so that lines of every length,
// runs of LFs and texts ending in one all come up.
TEST(PrefixLinesBytes, MatchesTheReferenceModelOnRandomTexts) {
  std::mt19937 random(25);
  constexpr std::string_view kAlphabet("\n\n\r a\0\xE9"sv);
  for (int round = 0; round < 200; ++round) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 300)(random), ' ');
    for (char& byte : text) {
      byte = kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(random)];
    }
    // One byte, a few with an LF in them, and more than the sixteen that go
    // in one register.
    constexpr std::string_view kPrefixes[] = {">", "> \n", "On Friday, Alice Example wrote: >"};
    const std::string_view prefix = kPrefixes[static_cast<std::size_t>(round) % std::size(kPrefixes)];
    EXPECT_EQ(BrokenQuotingProperty(std::string_view(text), prefix), std::nullopt) << testing::PrintToString(text);
  }
}

}  // namespace
