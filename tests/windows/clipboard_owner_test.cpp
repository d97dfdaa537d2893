// clipquote.exe against an owner of the clipboard, clipboard_owner.exe, that
// does not answer or answers late: the clipboard is never held for long, and
// the owner's text is either quoted or left as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/exit_status.h"
#include "quoting/quoting.h"
#include "tests/support/run_program.h"
#include "tests/support/test_clipboard.h"
#include "tests/windows/clipboard_owner.h"

namespace {

namespace cb = testing_clipboard;
namespace process = testing_process;
using clipboard_owner::Behaviour;
using clipboard_owner::Offer;
using clipquote::ExitStatus;

// Generous: these measure Wine starting a process on a small, busy machine.
constexpr DWORD kStartMs = 60000;
constexpr DWORD kPressMs = 90000;
// From the press to another program having the clipboard, when clipquote
// gave up on the owner: the same allowance as for a busy clipboard.
constexpr DWORD kBusyPressMs = 15000;
// How long clipquote may hold the clipboard: its own bound on an owner that
// does not answer (half a second to answer, half a second to read) with
// room for a busy machine; and Windows' own bound on a render otherwise.
constexpr DWORD kUnansweredHoldMs = 2000;
constexpr DWORD kRenderHoldMs = 30000;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " failed, error " + std::to_string(GetLastError()));
}

class Event {
 public:
  explicit Event(std::wstring name)
      : name_(std::move(name)), handle_(CreateEventW(nullptr, TRUE, FALSE, name_.c_str())) {
    if (handle_ == nullptr) {
      Fail("CreateEventW");
    }
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { CloseHandle(handle_); }
  const std::wstring& name() const { return name_; }
  HANDLE handle() const { return handle_; }

 private:
  std::wstring name_;
  HANDLE handle_;
};

std::wstring UniqueName(const wchar_t* what) {
  static int count = 0;
  return L"clipquote-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count) + L"-" + what;
}

// clipboard_owner.exe, the clipboard's owner once this is made, and ended
// with it.
class Owner {
 public:
  explicit Owner(const Behaviour& behaviour)
      : ready_(UniqueName(L"ready")),
        resume_(UniqueName(L"resume")),
        process_(process::BesideThisProgram(L"clipboard_owner.exe"),
                 clipboard_owner::CommandLine(process::BesideThisProgram(L"clipboard_owner.exe"),
                                              {behaviour, ready_.name(), resume_.name()})) {
    const HANDLE handles[] = {ready_.handle(), process_.handle()};
    if (WaitForMultipleObjects(2, handles, FALSE, kStartMs) != WAIT_OBJECT_0) {
      throw std::runtime_error("clipboard_owner.exe did not get ready; its status: " +
                               std::to_string(process_.ExitCode()));
    }
    window_ = GetClipboardOwner();
  }
  void Resume() const { SetEvent(resume_.handle()); }
  HWND window() const { return window_; }

 private:
  Event ready_;
  Event resume_;
  process::ChildProcess process_;
  HWND window_ = nullptr;
};

class MessageWindow {
 public:
  MessageWindow()
      : handle_(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
    if (handle_ == nullptr) {
      Fail("CreateWindowExW");
    }
  }
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;
  ~MessageWindow() { DestroyWindow(handle_); }
  HWND get() const { return handle_; }

 private:
  HWND handle_;
};

// Times from the press, that is the start of clipquote.exe.
struct Press {
  DWORD status = 0;
  std::optional<DWORD> seenHolding;  // first seen holding the clipboard
  std::optional<DWORD> got;          // another program had the clipboard
  std::optional<DWORD> ended;
  DWORD held() const { return *got - seenHolding.value_or(*got); }
};

// Starts clipquote.exe, as a key press does, and meanwhile, as another
// program that wants the clipboard, tries to open it from the moment
// clipquote holds it (or has ended) until it can.
Press PressAndWantTheClipboard() {
  const MessageWindow window;
  const std::wstring path = process::BesideThisProgram(L"clipquote.exe");
  const process::ChildProcess clipquote(path, L"\"" + path + L"\"");
  const auto since = [&clipquote] { return static_cast<DWORD>(GetTickCount64() - clipquote.startTick()); };
  Press press;
  while (!press.got || !press.ended) {
    if (since() > kPressMs) {
      throw std::runtime_error("clipquote.exe did not end in time, or never let the clipboard go");
    }
    if (!press.ended && clipquote.WaitForEnd(0)) {
      press.ended = since();
    }
    if (!press.seenHolding && GetOpenClipboardWindow() != nullptr) {
      press.seenHolding = since();
    }
    if (!press.got && (press.seenHolding || press.ended) && OpenClipboard(window.get())) {
      press.got = since();
      CloseClipboard();
    }
    Sleep(1);
  }
  press.status = clipquote.ExitCode();
  return press;
}

struct OwnerCase {
  const char* name;
  Behaviour owner;
  std::vector<ExitStatus> outcomes;
};

// Starts the owner, presses, and checks the outcome, the clipboard and how
// long it was held.
void PressWithOwner(const OwnerCase& c) {
  const Owner owner(c.owner);
  const std::vector<UINT> formats = cb::OfferedFormats();
  const Press press = PressAndWantTheClipboard();

  bool accepted = false;
  for (const ExitStatus outcome : c.outcomes) {
    accepted = accepted || press.status == static_cast<DWORD>(outcome);
  }
  EXPECT_TRUE(accepted) << "status " << press.status;
  if (press.status == static_cast<DWORD>(ExitStatus::kSuccess)) {
    EXPECT_EQ(cb::ReadText(), quoting::PrefixLines(std::u16string(clipboard_owner::kOwnedText), u">"));
  } else {
    // Writing would have made clipquote the owner: the owner, what it
    // offers, and once it answers, its text are as they were.
    EXPECT_EQ(GetClipboardOwner(), owner.window());
    EXPECT_EQ(cb::OfferedFormats(), formats);
    owner.Resume();
    EXPECT_EQ(cb::ReadText(), clipboard_owner::kOwnedText);
  }
  const bool unanswered = press.status == static_cast<DWORD>(ExitStatus::kClipboardBusy);
  EXPECT_LT(press.held(), unanswered ? kUnansweredHoldMs : kRenderHoldMs);
  if (unanswered) {
    EXPECT_LT(*press.got, kBusyPressMs);
  }
  std::printf(
      "%s: status %lu; held the clipboard %lu ms (seen holding at %ld ms); another program had it at %lu ms; "
      "ended at %lu ms; formats after: %s\n",
      c.name, press.status, press.held(), press.seenHolding ? static_cast<long>(*press.seenHolding) : -1L, *press.got,
      *press.ended, cb::Describe(cb::Read()).c_str());
}

TEST(ClipboardOwner, NeverHoldsTheClipboardForLongAndQuotesOrLeavesTheText) {
  const std::vector<OwnerCase> cases = {
      {"hung owner, delayed text", {Offer::kDelayed, INFINITE, 0}, {ExitStatus::kClipboardBusy}},
      {"hung owner, text on the clipboard", {Offer::kRendered, INFINITE, 0}, {ExitStatus::kSuccess}},
      {"owner that renders after 5 s", {Offer::kDelayed, 0, 5000}, {ExitStatus::kSuccess}},
      {"owner that stops for 5 s, then recovers",
       {Offer::kDelayed, 5000, 0},
       {ExitStatus::kSuccess, ExitStatus::kClipboardBusy}},
      {"owner that answers and never renders", {Offer::kDelayed, 0, INFINITE}, {ExitStatus::kReadFailed}},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      PressWithOwner(c);
    } catch (const std::exception& failure) {
      ADD_FAILURE() << failure.what();
    }
  }
}

// Whether the clipboard's text is kBigTextLine quoted with ">", `lines`
// times over: compared in place, as copies of a big text would crowd this
// 32-bit process.
::testing::AssertionResult ClipboardHoldsQuotedBigText(std::size_t lines) {
  const std::u16string quotedLine = quoting::PrefixLines(clipboard_owner::kBigTextLine, u">");
  if (quoting::PrefixLines(clipboard_owner::OwnedText(3), u">") != quotedLine + quotedLine + quotedLine) {
    return ::testing::AssertionFailure() << "a text of whole lines is not quoted line by line";
  }
  const MessageWindow window;
  for (int attempt = 0; !OpenClipboard(window.get()); ++attempt) {
    if (attempt == 500) {
      return ::testing::AssertionFailure() << "the clipboard stayed busy";
    }
    Sleep(10);
  }
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  const HANDLE block = GetClipboardData(CF_UNICODETEXT);
  const auto* const text = block == nullptr ? nullptr : static_cast<const char16_t*>(GlobalLock(block));
  if (text == nullptr) {
    result = ::testing::AssertionFailure() << "no text on the clipboard";
  } else {
    const std::size_t units = GlobalSize(block) / sizeof(char16_t);
    const std::size_t expected = lines * quotedLine.size();
    std::size_t line = 0;
    while (line < lines &&
           std::memcmp(text + line * quotedLine.size(), quotedLine.data(), quotedLine.size() * sizeof(char16_t)) == 0) {
      ++line;
    }
    if (units <= expected || text[expected] != u'\0' || line != lines) {
      result = ::testing::AssertionFailure() << "a text of " << units << " units (" << expected + 1
                                             << " expected), quoted up to line " << line << " of " << lines;
    }
    GlobalUnlock(block);
  }
  CloseClipboard();
  return result;
}

// The size of the big text, in millions of bytes: 300 unless
// CLIPQUOTE_BIG_TEXT_MB says otherwise (for measuring other sizes).
std::size_t BigTextMegabytes() {
  const char* const size = std::getenv("CLIPQUOTE_BIG_TEXT_MB");
  return size == nullptr ? 300 : static_cast<std::size_t>(std::strtoul(size, nullptr, 10));
}

// A text its owner has put on the clipboard is there to be read, whatever
// its size and whether the owner still answers: only waiting on the owner
// is bounded, never reading, copying or quoting the text. 300 MB took more
// than the half second a hung owner's text was given, and on two busy
// cores 150 MB did.
TEST(ClipboardOwner, HungOwnersBigTextOnTheClipboardIsQuotedExactly) {
  const std::size_t megabytes = BigTextMegabytes();
  const std::size_t lines = megabytes * 1000000 / (clipboard_owner::kBigTextLine.size() * sizeof(char16_t));
  {
    const Owner owner({Offer::kRendered, INFINITE, 0, lines});
    const Press press = PressAndWantTheClipboard();
    std::printf("hung owner, %zu MB text on the clipboard: status %lu; ended at %lu ms; held the clipboard %lu ms\n",
                megabytes, press.status, *press.ended, press.held());
    EXPECT_EQ(press.status, static_cast<DWORD>(ExitStatus::kSuccess));
    EXPECT_TRUE(ClipboardHoldsQuotedBigText(lines));
  }
  cb::Set({});  // Wine's server would hold the big text for the next tests
}

}  // namespace
