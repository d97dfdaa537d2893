// clipquote.exe run again and again while another thread of this process
// puts a new text on the clipboard every few milliseconds.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "app/exit_status.h"
#include "quoting/quoting.h"
#include "tests/support/run_program.h"
#include "tests/support/test_clipboard.h"

namespace {

namespace cb = testing_clipboard;
namespace process = testing_process;
using clipquote::ExitStatus;

std::u16string Entry(unsigned number) {
  const std::string digits = std::to_string(number);
  const std::u16string n(digits.begin(), digits.end());
  return u"entry " + n + u"\r\nsecond line of " + n + u"\r\n\r\nlast line of entry " + n;
}

// Whether `text` is a text the writer wrote, quoted any number of times.
bool IsWrittenTextOrItsQuoting(const std::u16string& text, unsigned written) {
  std::size_t depth = 0;
  while (depth < text.size() && text[depth] == u'>') {
    ++depth;
  }
  const std::u16string_view rest = std::u16string_view(text).substr(depth);
  if (rest.substr(0, 6) != u"entry ") {
    return false;
  }
  unsigned number = 0;
  for (std::size_t i = 6; i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9'; ++i) {
    number = number * 10 + static_cast<unsigned>(rest[i] - u'0');
  }
  if (number > written) {
    return false;
  }
  std::u16string expected = Entry(number);
  for (std::size_t level = 0; level < depth; ++level) {
    expected = quoting::PrefixLines(expected, u">");
  }
  return text == expected;
}

struct Writer {
  std::atomic<bool> stop{false};
  std::atomic<unsigned> written{0};
  std::atomic<bool> failed{false};

  static DWORD WINAPI Run(void* self) {
    auto* writer = static_cast<Writer*>(self);
    try {
      while (!writer->stop) {
        // Counted before it is written, so that the count never lags what a
        // reader can find on the clipboard.
        const unsigned next = ++writer->written;
        cb::SetText(Entry(next));
        Sleep(3);
      }
    } catch (...) {
      writer->failed = true;
    }
    return 0;
  }
};

TEST(Contention, EveryRunEndsCleanlyAndNoStateIsMixed) {
  constexpr int kRuns = 200;
  cb::SetText(Entry(0));
  Writer writer;
  HANDLE thread = CreateThread(nullptr, 0, &Writer::Run, &writer, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  int quoted = 0;
  int busy = 0;
  int states = 0;
  int quotedStates = 0;
  for (int run = 0; run < kRuns && !writer.failed; ++run) {
    const DWORD status = process::RunClipquote(L"", 20000).exitCode;
    EXPECT_TRUE(status == static_cast<DWORD>(ExitStatus::kSuccess) ||
                status == static_cast<DWORD>(ExitStatus::kClipboardBusy))
        << "run " << run << " ended with " << status;
    (status == 0 ? quoted : busy) += 1;
    const std::optional<std::u16string> text = cb::ReadText();
    ++states;
    quotedStates += text.has_value() && !text->empty() && text->front() == u'>' ? 1 : 0;
    ASSERT_TRUE(text.has_value()) << "run " << run << ": no text on the clipboard";
    ASSERT_TRUE(IsWrittenTextOrItsQuoting(*text, writer.written))
        << "run " << run << ": " << std::string(text->begin(), text->end());
  }
  writer.stop = true;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_FALSE(writer.failed);
  // A program that never quoted, or always found the clipboard busy, would
  // pass every check above.
  EXPECT_GT(quoted, 0);
  EXPECT_GT(quotedStates, 0);
  std::printf("%d runs (%d ended 0, %d busy), %d clipboard states checked (%d of them quoted), %u texts written\n",
              kRuns, quoted, busy, states, quotedStates, writer.written.load());
}

}  // namespace
