#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "quoting/quoting.h"
#include "tests/quoting/text_notation.h"
#include "tests/support/reference_model.h"

namespace {

using quoting::PrefixLines;

struct Case {
  const char16_t* text;
  const char16_t* expected;
};

// Written in the notation of text_notation.h; the prefix is ">".
constexpr Case kCases[] = {
    {u"Hello", u">Hello"},
    {u"a CRLF b", u">a CRLF >b"},
    {u"a CRLF b CRLF", u">a CRLF >b CRLF"},
    {u"a CRLF CRLF b", u">a CRLF > CRLF >b"},
    {u"a CRLF b CRLF CRLF", u">a CRLF >b CRLF > CRLF"},
    {u"CRLF", u"> CRLF"},
    {u"CRLF CRLF", u"> CRLF > CRLF"},
    {u"CRLF a", u"> CRLF >a"},
    {u"a LF b", u">a LF b"},
    {u"a CR b", u">a CR b"},
    {u"LF CR", u"> LF CR"},
    {u"a LF CR b", u">a LF CR b"},
    {u"CR CRLF", u"> CR CRLF"},
    {u"a LF CRLF b", u">a LF CRLF >b"},
    {u"CR CR LF LF a", u"> CR CRLF > LF a"},
    // An earlier quoting swapped line breaks for the marker "-temp-" and back, and broke texts holding it.
    {u"x-temp-y", u">x-temp-y"},
    {u"x-temp-", u">x-temp-"},
    {u"a CRLF b-temp-", u">a CRLF >b-temp-"},
    {u"x-temp- CRLF", u">x-temp- CRLF"},
    {u"x-TEMP-y", u">x-TEMP-y"},
    {u"x-temp CRLF y", u">x-temp CRLF >y"},
    {u"x CRLF temp-y", u">x CRLF >temp-y"},
};

TEST(PrefixLines, QuotesEveryLineButNotAfterTheFinalBreak) {
  for (const Case& c : kCases) {
    const std::u16string text = Notation(c.text);
    SCOPED_TRACE(Visible(text));
    EXPECT_EQ(Visible(PrefixLines(text, u">")), Visible(Notation(c.expected)));
  }
}

TEST(PrefixLines, UsesTheWholePrefix) {
  EXPECT_EQ(PrefixLines(u"a\r\nb\r\n", u"| "), u"| a\r\n| b\r\n");
  EXPECT_EQ(PrefixLines(u"a\r\nb", u"\"> \""), u"\"> \"a\r\n\"> \"b");
}

TEST(PrefixLines, PrefixContainingTheOldMarkerOrLineBreaks) {
  // The earlier quoting's marker "-temp-" in the prefix must not be taken for a line break.
  EXPECT_EQ(PrefixLines(u"a\r\nb\r\n", u"-temp-"), u"-temp-a\r\n-temp-b\r\n");
  EXPECT_EQ(PrefixLines(u"a\r\nb", u"x-temp-y-temp-"), u"x-temp-y-temp-a\r\nx-temp-y-temp-b");
  // A prefix ending in CR before a line starting with LF makes no new break.
  EXPECT_EQ(PrefixLines(u"a\r\n\nb", u"\r"), u"\ra\r\n\r\nb");
  EXPECT_EQ(PrefixLines(u"a\r\nb", u"\r\n"), u"\r\na\r\n\r\nb");
}

TEST(PrefixLines, UnicodeTextAndPrefix) {
  // Japanese, a surrogate pair (U+1F4AC) and lone surrogates pass through as units.
  EXPECT_EQ(PrefixLines(u"こんにちは\r\n世界", u"＞"), u"＞こんにちは\r\n＞世界");
  EXPECT_EQ(PrefixLines(u"\U0001F4AC\r\n\U0001F4AC", u"\U0001F4AC "),
            u"\U0001F4AC \U0001F4AC\r\n\U0001F4AC \U0001F4AC");
  const std::u16string loneHigh(1, char16_t{0xD83D});
  const std::u16string loneLow(1, char16_t{0xDCAC});
  EXPECT_EQ(PrefixLines(loneLow + u"\r\n" + loneHigh, loneHigh), loneHigh + loneLow + u"\r\n" + loneHigh + loneHigh);
}

TEST(PrefixLines, ManyLinesAcrossScanBlocks) {
  // Line lengths 0..20 put the CR LF pairs at every offset within and across
  // the scanner's blocks of eight units.
  std::u16string text;
  std::u16string expected = u"> ";
  for (int line = 0; line < 20000; ++line) {
    const std::u16string body(static_cast<std::size_t>(line % 21), static_cast<char16_t>(u'a' + line % 26));
    text += body + u"\r\n";
    expected += body + u"\r\n";
    if (line + 1 < 20000) {
      expected += u"> ";
    }
  }
  EXPECT_EQ(PrefixLines(text, u"> "), expected);
  EXPECT_EQ(quoting::CountInnerLineBreaks(text), 19999U);
}

TEST(PrefixLines, DenseLineBreaksBeyondOneCountingRound) {
  // Back-to-back CR LF pairs put a break in every other lane of the scanner,
  // many more than a 16-bit lane holds in one round.
  constexpr std::size_t kPairs = 300000;
  std::u16string breaks;
  for (std::size_t pair = 0; pair < kPairs; ++pair) {
    breaks += u"\r\n";
  }
  for (const std::u16string& text : {breaks, breaks + u"x"}) {
    SCOPED_TRACE(text.back() == u'x' ? "a unit after the breaks" : "breaks to the end");
    const std::size_t inner = text.back() == u'x' ? kPairs : kPairs - 1;
    EXPECT_EQ(quoting::CountInnerLineBreaks(text), inner);
    ASSERT_EQ(quoting::QuotedLength(text, u"> "), text.size() + 2 * (inner + 1));
    // Exactly sized on the heap, so that a write past the end is caught.
    std::vector<char16_t> out(text.size() + 2 * (inner + 1));
    quoting::WriteQuoted(text, u"> ", out.data());
    EXPECT_TRUE(std::u16string_view(out.data(), out.size()) == ReferencePrefixLines(text, u"> "));
  }
}

TEST(WriteQuoted, FillsExactlyTheQuotedLength) {
  const std::u16string text = u"one\r\ntwo\r\n\r\nthree and more than eight units\r\n";
  const std::size_t length = quoting::QuotedLength(text, u">> ").value();
  std::vector<char16_t> buffer(length + 4, u'#');
  quoting::WriteQuoted(text, u">> ", buffer.data());
  EXPECT_EQ(std::u16string(buffer.data(), length), ReferencePrefixLines(text, u">> "));
  EXPECT_EQ(std::u16string(buffer.data() + length, 4), u"####");
}

TEST(QuotedLengthFor, RefusesLengthsThatDoNotFit) {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  EXPECT_EQ(quoting::QuotedLengthFor(10, 2, 3), 18U);
  EXPECT_EQ(quoting::QuotedLengthFor(kMax - 1, 1, 0), kMax);
  EXPECT_EQ(quoting::QuotedLengthFor(kMax, 1, 0), std::nullopt);
  EXPECT_EQ(quoting::QuotedLengthFor(kMax / 2, 1, kMax / 2), kMax);
  EXPECT_EQ(quoting::QuotedLengthFor(kMax / 2 + 1, 1, kMax / 2), std::nullopt);
  EXPECT_EQ(quoting::QuotedLengthFor(100, kMax / 4, 4), std::nullopt);
  EXPECT_EQ(quoting::QuotedLengthFor(0, 1, kMax), std::nullopt);
}

TEST(ChoosePrefix, EmptyArgumentsGiveTheDefault) { EXPECT_EQ(quoting::ChoosePrefix(u""), u">"); }

TEST(ChoosePrefix, AnyOtherArgumentTextIsTakenWhole) {
  for (const std::u16string_view argument : {u" ", u"> ", u"\"> \"", u"two words", u"  padded  ", u"-temp-", u"＞ "}) {
    const std::u16string_view prefix = quoting::ChoosePrefix(argument);
    EXPECT_EQ(prefix, argument);
    // The argument text itself, not a copy: the program has nothing to free.
    EXPECT_EQ(prefix.data(), argument.data());
  }
}

}  // namespace
