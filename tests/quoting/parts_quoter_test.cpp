#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "quoting/quoting.h"

namespace {

using namespace std::string_view_literals;

// The text cut at `cuts` (ascending offsets), each part quoted as it comes
// into a string of exactly its quoted size (so that ASan sees a store past
// it), the quoted parts joined.
std::string QuotedInParts(std::string_view text, std::string_view prefix, const std::vector<std::size_t>& cuts) {
  quoting::PartsQuoter quoter(prefix);
  std::string quoted;
  std::size_t from = 0;
  std::vector<std::size_t> ends = cuts;
  ends.push_back(text.size());
  for (const std::size_t end : ends) {
    const std::string_view part = text.substr(from, end - from);
    std::string out(quoter.QuotedLength(part).value(), '#');
    quoter.Quote(part, out.data());
    quoted += out;
    from = end;
  }
  return quoted;
}

// The quoted text as PrefixLines gives it, whose prefix an empty text,
// which the quoter never sees a line of, does not have.
std::string Quoted(std::string_view text, std::string_view prefix) {
  return text.empty() ? std::string() : quoting::PrefixLines(text, prefix);
}

struct PartsCase {
  std::string_view text;
  std::string_view prefix;
};

// Texts whose line breaks fall at a part's head, at its end, or make a
// part of their own; prefixes longer than a block of the SIMD loops too.
constexpr PartsCase kAwkwardCases[] = {
    {"", ">"},
    {"a", ">"},
    {"\n", ">"},
    {"\n\n", "> "},
    {"\na", ">"},
    {"a\nb", ">"},
    {"a\nb\n", ">"},
    {"ab\n\ncd\n\n", "> "},
    {"a\r\nb\r\n", ">"},
    {"a\0\nb\0"sv, ">"},
    {"\0\n\0\n\0"sv, "\0>"sv},
    {"\n\n\n\n\n\n\n\nlast", ">"},
    {"a line longer than one block of sixteen\nand another as long as it is\n", "> "},
    {"a\nb\nc\n", "On Friday, Alice Example wrote, at some length, before the quoted text began: >"},
    {"one\ntwo", "|\n"},
    {"a\nb", ""},
    {"caf\xE9\nx\xFF", "\xEF\xBC\x9E "},
};

TEST(PartsQuoter, QuotesEveryCutIntoTwoAndThreePartsAsPrefixLinesDoes) {
  for (const PartsCase& c : kAwkwardCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " with " +
                 testing::PrintToString(std::string(c.prefix)));
    const std::string whole = Quoted(c.text, c.prefix);
    // Empty parts too: a cut at the head, at the end, or twice at one place.
    for (std::size_t first = 0; first <= c.text.size(); ++first) {
      ASSERT_EQ(QuotedInParts(c.text, c.prefix, {first}), whole) << "cut at " << first;
      for (std::size_t second = first; second <= c.text.size(); ++second) {
        ASSERT_EQ(QuotedInParts(c.text, c.prefix, {first, second}), whole) << "cut at " << first << ", " << second;
      }
    }
  }
}

TEST(PartsQuoter, NoBytesQuoteToNothing) {
  for (const std::vector<std::size_t>& cuts : {std::vector<std::size_t>{}, std::vector<std::size_t>{0, 0}}) {
    EXPECT_EQ(QuotedInParts("", "> ", cuts), "");
  }
}

TEST(PartsQuoter, QuotesATextOfOneBytePartsAsPrefixLinesDoes) {
  for (const PartsCase& c : kAwkwardCases) {
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < c.text.size(); ++cut) {
      everyByte.push_back(cut);
    }
    EXPECT_EQ(QuotedInParts(c.text, c.prefix, everyByte), Quoted(c.text, c.prefix))
        << testing::PrintToString(std::string(c.text));
  }
}

// Random texts dense with LFs, CRs and NULs, cut into random parts as a
// pipe hands them over, under prefixes of one byte, of a few with an LF in
// them, and of many.
TEST(PartsQuoter, AgreesWithPrefixLinesOnRandomTextsInRandomParts) {
  std::mt19937 random(47);
  constexpr std::string_view kAlphabet("\n\n\r a\0\xE9"sv);
  constexpr std::string_view kPrefixes[] = {">", "> \n", "\0>"sv, "On Friday, Alice Example wrote: >"};
  for (int round = 0; round < 2000; ++round) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 400)(random), ' ');
    for (char& byte : text) {
      byte = kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(random)];
    }
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 0; cut < text.size(); cut += std::uniform_int_distribution<std::size_t>(0, 70)(random)) {
      cuts.push_back(cut);
    }
    const std::string_view prefix = kPrefixes[static_cast<std::size_t>(round) % std::size(kPrefixes)];
    ASSERT_EQ(QuotedInParts(text, prefix, cuts), Quoted(text, prefix)) << testing::PrintToString(text);
  }
}

}  // namespace
