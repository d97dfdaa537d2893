#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "quoting/quoting.h"

namespace {

using namespace std::string_view_literals;

// The text quoted over itself, in a string of exactly the quoted size (so
// that ASan sees a store past it), with bytes of `fill` in the room past
// the text, which must all be written over.
std::string QuotedInPlace(std::string_view text, std::string_view prefix, char fill = '#') {
  const std::optional<std::size_t> length = quoting::QuotedLength(text, prefix);
  std::string buffer(length.value(), fill);
  buffer.replace(0, text.size(), text);
  quoting::QuoteInPlace(buffer.data(), text.size(), buffer.size(), prefix);
  return buffer;
}

struct InPlaceCase {
  std::string_view text;
  std::string_view prefix;
};

// The texts whose ends and edges a backwards pass gets wrong first.
constexpr InPlaceCase kAwkwardCases[] = {
    {"", ">"},
    {"", "On Friday, Alice Example wrote: >"},
    {"a", ">"},
    {"\n", ">"},
    {"\n\n", "> "},
    {"\na", ">"},
    {"a\nb", ">"},
    {"a\nb\n", ">"},
    {"no final break\nat all", "> "},
    {"a\r\nb\r\n", ">"},
    {"a\r\n\r\nb", "> "},
    {"a\0\nb\0"sv, ">"},
    {"\0\n\0\n\0"sv, "\0>"sv},
    {"\n\n\n\n\n\n\n\nlast", ">"},
    {"a\nb\nc\n", "On Friday, Alice Example wrote, at some length, before the quoted text began: >"},
    {"one\ntwo", "|\n"},
    {"a\nb", ""},
    {"caf\xE9\nx\xFF", "\xEF\xBC\x9E "},
};

TEST(QuoteInPlace, QuotesAwkwardTextsAsPrefixLinesDoes) {
  for (const InPlaceCase& c : kAwkwardCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " with " +
                 testing::PrintToString(std::string(c.prefix)));
    EXPECT_EQ(QuotedInPlace(c.text, c.prefix), quoting::PrefixLines(c.text, c.prefix));
    // Room that happens to hold an LF must not count as text.
    EXPECT_EQ(QuotedInPlace(c.text, c.prefix, '\n'), quoting::PrefixLines(c.text, c.prefix));
  }
}

// Random texts dense with LFs, CRs and NULs, with and without a final LF,
// under prefixes of one byte, of a few with an LF in them, and of many.
TEST(QuoteInPlace, AgreesWithPrefixLinesOnRandomTexts) {
  std::mt19937 random(31);
  constexpr std::string_view kAlphabet("\n\n\r a\0\xE9"sv);
  constexpr std::string_view kPrefixes[] = {">", "> \n", "\0>"sv, "On Friday, Alice Example wrote: >"};
  for (int round = 0; round < 2000; ++round) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 400)(random), ' ');
    for (char& byte : text) {
      byte = kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(random)];
    }
    const std::string_view prefix = kPrefixes[static_cast<std::size_t>(round) % std::size(kPrefixes)];
    ASSERT_EQ(QuotedInPlace(text, prefix), quoting::PrefixLines(text, prefix)) << testing::PrintToString(text);
  }
}

// A text of many lines, the size at which it matters, line after line
// moved; some lines longer than the window that each backward search of
// the C library is handed.
TEST(QuoteInPlace, QuotesAMegabyteOfLines) {
  std::string text;
  for (int line = 0; text.size() < (std::size_t{1} << 20); ++line) {
    text += "A line of the sample text, number " + std::to_string(line);
    text.append(line % 50 == 0 ? static_cast<std::size_t>(line % 7000) : 0, 'x');
    text += "\n";
  }
  // Compared whole: a difference printed byte by byte would take minutes.
  EXPECT_TRUE(QuotedInPlace(text, "> ") == quoting::PrefixLines(text, "> "));
}

}  // namespace
