#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

TEST(ArgumentText, SkipsOnlyTheProgramNameAndTheBlanksAfterIt) {
  struct Case {
    const char16_t* commandLine;
    const char16_t* argumentText;
  };
  const Case cases[] = {
      {u"clipquote.exe", u""},
      {u"clipquote.exe ", u""},
      {u"\"C:\\Program Files\\clipquote.exe\"", u""},
      {u"clipquote.exe >", u">"},
      {u"clipquote.exe \t  > ", u"> "},
      {u"\"C:\\Program Files\\clipquote.exe\" \"> \"", u"\"> \""},
      {u"\"C:\\a b\\clipquote.exe\"two words", u"two words"},
      {u"C:\\tools\\clipquote.exe a  b\tc ", u"a  b\tc "},
      {u"\"unterminated name", u""},
      {u"", u""},
      {u"clipquote.exe 引用 ", u"引用 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clipquote::ArgumentText(c.commandLine), std::u16string_view(c.argumentText));
  }
}

}  // namespace
