#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/clipboard_text.h"

namespace {

using clipquote::TextInBlock;

TEST(TextInBlock, EndsAtTheFirstNulOrTheBlockEnd) {
  const char16_t block[] = {u'a', u'b', u'\0', u'c', u'd'};
  struct Case {
    std::size_t bytes;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {0, u""},
      {1, u""},   // half a unit is no unit
      {2, u"a"},  // no terminator: the block's end ends the text
      {3, u"a"},
      {4, u"ab"},
      {6, u"ab"},             // the NUL ends it
      {sizeof block, u"ab"},  // nothing after the NUL counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextInBlock(block, c.bytes), c.expected) << c.bytes << " bytes";
  }
}

TEST(TextInBlock, UnterminatedBlockIsReadToItsEndOnly) {
  // Only the first three units are the block; ASan reports any read past it.
  auto* block = new char16_t[3]{u'x', u'\r', u'\n'};
  EXPECT_EQ(TextInBlock(block, 3 * sizeof(char16_t)), u"x\r\n");
  EXPECT_EQ(TextInBlock(block, 5), u"x\r");
  delete[] block;
}

TEST(TextInBlock, EmptyOrMissingBlock) {
  EXPECT_TRUE(TextInBlock(nullptr, 100).empty());
  const char16_t nul[] = {u'\0', u'z'};
  EXPECT_TRUE(TextInBlock(nul, sizeof nul).empty());
}

}  // namespace
