#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

// Windows compares paths ignoring case; its tables are larger than ASCII's,
// which is all these paths hold.
bool SameAsciiPath(std::u16string_view a, std::u16string_view b) noexcept {
  const auto upper = [](char16_t unit) { return unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit; };
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) {
      return false;
    }
  }
  return true;
}

struct Case {
  const char16_t* commandLine;
  const char16_t* argumentText;
};

TEST(ArgumentText, SkipsOnlyTheProgramNameAndTheBlanksAfterIt) {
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
  // Whether the program's path is known or not, and whatever it is, when
  // the command line does not start with it.
  for (const std::u16string_view programPath : {u"", u"Z:\\elsewhere\\clipquote.exe", u"C:\\a b\\clipquote.exe"}) {
    for (const Case& c : cases) {
      EXPECT_EQ(clipquote::ArgumentText(c.commandLine, programPath, &SameAsciiPath),
                std::u16string_view(c.argumentText));
    }
  }
}

// Started by its path with blanks and without quotation marks, the program
// gets that command line as it was given: the program name is its own path,
// not the text up to the first blank.
TEST(ArgumentText, ProgramPathWithBlanksNeedsNoQuotationMarks) {
  constexpr std::u16string_view kPath = u"C:\\Program Files\\clipquote\\clipquote.exe";
  const Case cases[] = {
      {u"C:\\Program Files\\clipquote\\clipquote.exe", u""},
      {u"C:\\Program Files\\clipquote\\clipquote.exe ", u""},
      {u"C:\\Program Files\\clipquote\\clipquote.exe > ", u"> "},
      {u"C:\\Program Files\\clipquote\\clipquote.exe\t\tAlice wrote: ", u"Alice wrote: "},
      {u"c:\\PROGRAM FILES\\clipquote\\ClipQuote.EXE |", u"|"},  // as Windows compares paths
      {u"\"C:\\Program Files\\clipquote\\clipquote.exe\"", u""},
      {u"\"C:\\Program Files\\clipquote\\clipquote.exe\" > ", u"> "},
      {u"\"c:\\program files\\clipquote\\clipquote.exe\" >", u">"},
      // The path again in the argument text is argument text.
      {u"C:\\Program Files\\clipquote\\clipquote.exe C:\\Program Files\\clipquote\\clipquote.exe",
       u"C:\\Program Files\\clipquote\\clipquote.exe"},
      // Command lines that only start like the program's path name another
      // program, or another file: the name ends at the first blank.
      {u"C:\\Program Files\\clipquote\\clipquote.exe2 >", u"Files\\clipquote\\clipquote.exe2 >"},
      {u"C:\\Program Files\\clipquote\\clipquote.ex >", u"Files\\clipquote\\clipquote.ex >"},
      {u"C:\\Program Files\\clipquote", u"Files\\clipquote"},
      {u"C:\\Program", u""},
      {u"clipquote >", u">"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clipquote::ArgumentText(c.commandLine, kPath, &SameAsciiPath), std::u16string_view(c.argumentText));
  }
}

}  // namespace
