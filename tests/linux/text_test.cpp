// The Linux program's text logic that X's forms ask for: Latin-1, and
// pieces that keep every UTF-8 character whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linux/latin1_text.h"
#include "linux/utf8_pieces.h"

namespace clipquote {
namespace {

TEST(Latin1Text, EveryByteIsTheCharacterOfItsValue) {
  using namespace std::string_literals;
  EXPECT_EQ(Latin1ToUtf8("caf\xE9\r\n\0x"s), "caf\xC3\xA9\r\n\0x"s);
  EXPECT_EQ(Latin1ToUtf8("\x7F\x80\xA0\xFF"), "\x7F\xC2\x80\xC2\xA0\xC3\xBF");
  EXPECT_EQ(Latin1ToUtf8(""), "");
}

TEST(Latin1Text, UpToFFEveryCharacterIsItsByteAndBeyondAQuestionMark) {
  using namespace std::string_literals;
  struct Case {
    std::string utf8;
    std::string latin1;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"plain\r\n\0\t"s, "plain\r\n\0\t"s},
      {"caf\xC3\xA9 \xC2\x80\xC3\xBF", "caf\xE9 \x80\xFF"},
      {"\xC4\x80 \xE2\x80\x93 \xEF\xBF\xBF \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "? ? ? ? ?"},
      // Not well-formed: each byte that starts no whole character is one.
      {"a\xE9"
       "b",
       "a?b"},                                   // a Latin-1 byte among UTF-8
      {"\xC3", "?"},                             // cut short at the end
      {"\xE2\x80", "??"},                        // cut short: the lead, then a lone continuation
      {"\xC3(", "?("},                           // no continuation
      {"\xC0\xAF \xE0\x80\xAF", "?? ???"},       // overlong
      {"\xED\xA0\x80", "???"},                   // a surrogate
      {"\xF4\x90\x80\x80 \xF8\x88", "???? ??"},  // beyond U+10FFFF
      {"\x80\xBF", "??"},                        // continuations alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << testing::PrintToString(c.utf8);
  }
}

TEST(Latin1Text, OnlyAnAsciiTextIsItsOwnLatin1) {
  using namespace std::string_literals;
  EXPECT_TRUE(IsSameInLatin1(""));
  EXPECT_TRUE(IsSameInLatin1("plain\r\n\0\t\x7F"s));
  EXPECT_FALSE(IsSameInLatin1("caf\xC3\xA9"));
  EXPECT_FALSE(IsSameInLatin1("\x80"));
}

TEST(Latin1Text, EveryLatin1TextComesBackByteForByte) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) {
    everyByte += static_cast<char>(byte);
  }
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(everyByte)), everyByte);
}

TEST(Utf8Pieces, APieceNeverEndsInsideACharacter) {
  struct Case {
    std::string text;
    std::size_t most;
    std::size_t taken;
  };
  const std::vector<Case> cases = {
      {"abcdef", 4, 4},
      {"abc", 4, 3},  // all of it fits
      {"abcd", 4, 4},
      {"abc\xC3\xA9", 4, 3},  // a two-byte character at the cut
      {"ab\xC3\xA9x", 4, 4},  // ends just before the cut
      {"a\xE2\x98\x83x", 4, 4},
      {"ab\xE2\x98\x83", 4, 2},   // three bytes, cut after the second
      {"abc\xE2\x98\x83", 4, 3},  // cut after the first
      {"\xF0\x9F\x98\x80x", 4, 4},
      {"a\xF0\x9F\x98\x80", 4, 1},  // four bytes, every place of the cut
      {"ab\xF0\x9F\x98\x80", 4, 2},
      {"abc\xF0\x9F\x98\x80", 4, 3},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 5, 4},
      // Not UTF-8: cut where the piece is full, and never to nothing.
      {"\x80\x80\x80\x80\x80", 4, 4},
      {"ab\xE9\x80x", 4, 4},
      {"\xC3\xA9\x80\x80\x80", 4, 4},  // a lead too far back to be cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WholeCharactersWithin(c.text, c.most), c.taken) << testing::PrintToString(c.text) << " in " << c.most;
  }
}

}  // namespace
}  // namespace clipquote
