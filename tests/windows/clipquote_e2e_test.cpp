// Drives the real clipquote.exe on the real (Wine) clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exit_status.h"
#include "tests/support/reference_model.h"
#include "tests/support/run_program.h"
#include "tests/support/test_clipboard.h"

namespace {

namespace cb = testing_clipboard;
namespace process = testing_process;
using clipquote::ExitStatus;

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

DWORD Status(ExitStatus status) { return static_cast<DWORD>(status); }

struct QuoteCase {
  const char* name;
  std::u16string argumentText;  // as it stands on the command line after the program's path
  std::u16string text;
  std::u16string expected;
};

TEST(Quoting, RunsOnTheClipboard) {
  const std::u16string loneSurrogate(1, char16_t{0xD800});
  const std::vector<QuoteCase> cases = {
      {"default prefix", u"", u"a\r\nb", u">a\r\n>b"},
      {"final line break", u"", u"a\r\nb\r\n", u">a\r\n>b\r\n"},
      {"empty lines", u"", u"a\r\n\r\nb\r\n\r\n", u">a\r\n>\r\n>b\r\n>\r\n"},
      {"lone CR and LF are text", u"", u"a\nb\rc\n\rd", u">a\nb\rc\n\rd"},
      {"several words", u"Alice wrote: ", u"hi\r\nthere", u"Alice wrote: hi\r\nAlice wrote: there"},
      {"quotation marks kept", u"\"> \"", u"x\r\ny", u"\"> \"x\r\n\"> \"y"},
      {"blanks after the program name skipped, trailing ones kept", u"  \t>>  ", u"x", u">>  x"},
      {"Unicode text and prefix", u"＞\U0001F4AC ", u"日本語\r\n\U0001F600" + loneSurrogate,
       u"＞\U0001F4AC 日本語\r\n＞\U0001F4AC \U0001F600" + loneSurrogate},
      // An earlier quoting swapped line breaks for the marker "-temp-" and back, and broke texts holding it.
      {"the old marker is plain text", u"-temp-", u"x-temp-y\r\nz", u"-temp-x-temp-y\r\n-temp-z"},
  };
  for (const QuoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    cb::SetText(c.text);
    EXPECT_EQ(process::RunClipquote(Wide(c.argumentText)).exitCode, Status(ExitStatus::kSuccess));
    EXPECT_EQ(cb::ReadText(), c.expected);
  }
}

TEST(Quoting, ArgumentTextAfterAnUnquotedProgramName) {
  cb::SetText(u"a\r\nb");
  // CreateProcessW is given the path separately; the command line's first
  // word is only the name the program was started by.
  EXPECT_EQ(process::RunCommandLine(L"clipquote.exe | ").exitCode, Status(ExitStatus::kSuccess));
  EXPECT_EQ(cb::ReadText(), u"| a\r\n| b");
}

TEST(Quoting, ReadsOnlyUpToTheFirstNul) {
  cb::Set({{CF_UNICODETEXT, cb::TextBlock(std::u16string(u"ab\0cd", 5))}});
  EXPECT_EQ(process::RunClipquote(L"").exitCode, Status(ExitStatus::kSuccess));
  EXPECT_EQ(cb::ReadText(), u">ab");
}

TEST(Quoting, DropsOtherFormatsAndKeepsTheLocale) {
  constexpr LCID kJapanese = 0x0411;
  cb::Set({{CF_UNICODETEXT, cb::TextBlock(u"a\r\nb")},
           {cb::HtmlFormat(), {'<', 'b', '>', 'a', '<', '/', 'b', '>', 0}},
           {CF_LOCALE, cb::LocaleBlock(kJapanese)}});
  EXPECT_EQ(process::RunClipquote(L"").exitCode, Status(ExitStatus::kSuccess));
  const cb::Contents after = cb::Read();
  SCOPED_TRACE(cb::Describe(after));
  bool sawLocale = false;
  for (const cb::Format& format : after) {
    EXPECT_NE(format.id, cb::HtmlFormat());
    if (format.id == CF_LOCALE) {
      sawLocale = true;
      EXPECT_EQ(format.bytes, cb::LocaleBlock(kJapanese));
    }
  }
  EXPECT_TRUE(sawLocale);
  EXPECT_EQ(cb::ReadText(), u">a\r\n>b");
}

TEST(Quoting, LargeTextOfManyLines) {
  std::u16string text;
  for (int line = 0; line < 300000; ++line) {
    const std::string number = std::to_string(line);
    text += u"line ";
    text.append(number.begin(), number.end());
    text += u"\r\n";
  }
  cb::SetText(text);
  const process::Outcome outcome = process::RunClipquote(L"> ");
  EXPECT_EQ(outcome.exitCode, Status(ExitStatus::kSuccess));
  EXPECT_EQ(cb::ReadText(), ReferencePrefixLines(text, u"> "));
}

TEST(NothingToQuote, LeavesEveryFormatAsItWas) {
  const std::vector<std::pair<const char*, cb::Contents>> cases = {
      {"empty clipboard", {}},
      {"no text, another format", {{cb::HtmlFormat(), {'<', 'p', '>', 0}}}},
      {"empty text beside another format", {{CF_UNICODETEXT, cb::TextBlock(u"")}, {cb::HtmlFormat(), {'x', 0}}}},
  };
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    cb::Set(contents);
    const cb::Contents before = cb::Read();
    EXPECT_EQ(process::RunClipquote(L"").exitCode, Status(ExitStatus::kSuccess));
    const cb::Contents after = cb::Read();
    EXPECT_EQ(after, before) << cb::Describe(before) << " became " << cb::Describe(after);
  }
}

TEST(BusyClipboard, QuotesOnceAShortHoldEnds) {
  cb::SetText(u"a\r\nb");
  cb::Holder holder(300);
  const process::Outcome outcome = process::RunClipquote(L"");
  holder.Wait();
  EXPECT_EQ(outcome.exitCode, Status(ExitStatus::kSuccess));
  EXPECT_EQ(cb::ReadText(), u">a\r\n>b");
}

TEST(BusyClipboard, GivesUpInBoundedTimeAndChangesNothing) {
  cb::SetText(u"a\r\nb");
  const cb::Contents before = cb::Read();
  // Held for far longer than the program may take, so that it can only end
  // by giving up; let go as soon as it has.
  cb::Holder holder(60000);
  const process::Outcome outcome = process::RunClipquote(L"", 60000);
  holder.LetGo();
  EXPECT_EQ(outcome.exitCode, Status(ExitStatus::kClipboardBusy));
  // A hundred attempts 10 ms apart cannot be over sooner. The time counts
  // from CreateProcess, so it holds Wine starting the process too: a few
  // hundred ms on an idle machine, some seconds on two busy cores. Far below
  // the hold, so a program that waited for the clipboard would still fail.
  EXPECT_GE(outcome.milliseconds, 900U);
  EXPECT_LT(outcome.milliseconds, 15000U);
  EXPECT_EQ(cb::Read(), before);
}

TEST(TooLarge, FailsAndChangesNothing) {
  const std::u16string breaks = [] {
    std::u16string text;
    for (int i = 0; i < 300000; ++i) {
      text += u"\r\n";
    }
    return text + u"x";
  }();
  struct Case {
    const char* name;
    std::size_t prefixLength;
    ExitStatus expected;
  };
  // 20,000 units times 300,001 lines overflows a 32-bit size; 7,000 units
  // times as many lines (4.2 GB) fits in one but in no 32-bit address space,
  // not even the 4 GB a large-address-aware program has on 64-bit Windows.
  for (const Case& c :
       {Case{"beyond size_t", 20000, ExitStatus::kTooLarge}, Case{"beyond memory", 7000, ExitStatus::kOutOfMemory}}) {
    SCOPED_TRACE(c.name);
    cb::SetText(breaks);
    const cb::Contents before = cb::Read();
    EXPECT_EQ(process::RunClipquote(std::wstring(c.prefixLength, L'>')).exitCode, Status(c.expected));
    EXPECT_EQ(cb::Read(), before);
  }
}

}  // namespace
