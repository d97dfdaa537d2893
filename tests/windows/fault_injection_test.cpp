// Runs Main in this process on the real (Wine) clipboard, with one Windows
// call, or one allocation, made to fail at a time, and checks the exit status
// and what the clipboard holds afterwards.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "quoting/quoting.h"
#include "tests/support/test_clipboard.h"

namespace cb = testing_clipboard;
using clipquote::ExitStatus;

// Allocation failures: while armed, the allocation numbered failAt throws.
namespace {
bool gCountAllocations = false;
int gAllocations = 0;
int gFailAllocationAt = -1;
}  // namespace

void* operator new(std::size_t size) {
  if (gCountAllocations && gAllocations++ == gFailAllocationAt) {
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

enum class Call {
  kCreateWindowExW,
  kDestroyWindow,
  kOpenClipboard,
  kCloseClipboard,
  kGetClipboardData,
  kEmptyClipboard,
  kSetClipboardData,
  kRegisterClipboardFormatW,
  kGlobalAlloc,
  kGlobalFree,
  kGlobalLock,
  kGlobalUnlock,
  kGlobalSize,
  kGetClipboardOwner,
  kSendMessageTimeoutW,
  kCreateEventW,
  kCreateThread,
  kCount,
};

const char* Name(Call call) {
  static constexpr std::array<const char*, static_cast<std::size_t>(Call::kCount)> kNames = {
      "CreateWindowExW",  "DestroyWindow",     "OpenClipboard",       "CloseClipboard",
      "GetClipboardData", "EmptyClipboard",    "SetClipboardData",    "RegisterClipboardFormatW",
      "GlobalAlloc",      "GlobalFree",        "GlobalLock",          "GlobalUnlock",
      "GlobalSize",       "GetClipboardOwner", "SendMessageTimeoutW", "CreateEventW",
      "CreateThread"};
  return kNames[static_cast<std::size_t>(call)];
}

// Which calls fail: (call, occurrence), occurrence -1 meaning every one.
std::set<std::pair<Call, int>> gFailures;
std::array<int, static_cast<std::size_t>(Call::kCount)> gCalls{};

bool Fails(Call call) {
  const int occurrence = gCalls[static_cast<std::size_t>(call)]++;
  const bool fails = gFailures.count({call, occurrence}) != 0 || gFailures.count({call, -1}) != 0;
  if (fails) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return fails;
}

wchar_t gCommandLine[] = L"clipquote.exe Alice wrote: ";
LPWSTR WINAPI CommandLine() { return gCommandLine; }

HWND WINAPI CreateWindowFaulty(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                               int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return Fails(Call::kCreateWindowExW) ? nullptr
                                       : ::CreateWindowExW(exStyle, className, windowName, style, x, y, width, height,
                                                           parent, menu, instance, param);
}
// Calls that report a failure after doing their work: the program can only
// note those, so they must not change its outcome.
BOOL WINAPI DestroyWindowFaulty(HWND window) { return ::DestroyWindow(window) && !Fails(Call::kDestroyWindow); }
BOOL WINAPI OpenClipboardFaulty(HWND owner) { return !Fails(Call::kOpenClipboard) && ::OpenClipboard(owner); }
BOOL WINAPI CloseClipboardFaulty() { return !Fails(Call::kCloseClipboard) && ::CloseClipboard(); }
HANDLE WINAPI GetClipboardDataFaulty(UINT format) {
  return Fails(Call::kGetClipboardData) ? nullptr : ::GetClipboardData(format);
}
BOOL WINAPI EmptyClipboardFaulty() { return !Fails(Call::kEmptyClipboard) && ::EmptyClipboard(); }
HANDLE WINAPI SetClipboardDataFaulty(UINT format, HANDLE data) {
  return Fails(Call::kSetClipboardData) ? nullptr : ::SetClipboardData(format, data);
}
UINT WINAPI RegisterClipboardFormatFaulty(LPCWSTR name) {
  return Fails(Call::kRegisterClipboardFormatW) ? 0 : ::RegisterClipboardFormatW(name);
}
HGLOBAL WINAPI GlobalAllocFaulty(UINT flags, SIZE_T bytes) {
  return Fails(Call::kGlobalAlloc) ? nullptr : ::GlobalAlloc(flags, bytes);
}
HGLOBAL WINAPI GlobalFreeFaulty(HGLOBAL block) { return Fails(Call::kGlobalFree) ? block : ::GlobalFree(block); }
LPVOID WINAPI GlobalLockFaulty(HGLOBAL block) { return Fails(Call::kGlobalLock) ? nullptr : ::GlobalLock(block); }
BOOL WINAPI GlobalUnlockFaulty(HGLOBAL block) {
  const BOOL stillLocked = ::GlobalUnlock(block);
  return Fails(Call::kGlobalUnlock) ? FALSE : stillLocked;
}
SIZE_T WINAPI GlobalSizeFaulty(HGLOBAL block) { return Fails(Call::kGlobalSize) ? 0 : ::GlobalSize(block); }
HWND WINAPI GetClipboardOwnerFaulty() { return Fails(Call::kGetClipboardOwner) ? nullptr : ::GetClipboardOwner(); }
LRESULT WINAPI SendMessageTimeoutFaulty(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                        UINT timeout, PDWORD_PTR result) {
  return Fails(Call::kSendMessageTimeoutW)
             ? 0
             : ::SendMessageTimeoutW(window, message, wParam, lParam, flags, timeout, result);
}
HANDLE WINAPI CreateEventFaulty(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  return Fails(Call::kCreateEventW) ? nullptr : ::CreateEventW(attributes, manualReset, initialState, name);
}
HANDLE WINAPI CreateThreadFaulty(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                                 LPVOID parameter, DWORD flags, LPDWORD id) {
  return Fails(Call::kCreateThread) ? nullptr : ::CreateThread(attributes, stackSize, start, parameter, flags, id);
}
void WINAPI NoSleep(DWORD) {}

clipquote::Win32Api FaultyApi() {
  clipquote::Win32Api api = clipquote::RealWin32Api();
  api.GetCommandLineW = &CommandLine;
  api.CreateWindowExW = &CreateWindowFaulty;
  api.DestroyWindow = &DestroyWindowFaulty;
  api.OpenClipboard = &OpenClipboardFaulty;
  api.CloseClipboard = &CloseClipboardFaulty;
  api.GetClipboardData = &GetClipboardDataFaulty;
  api.EmptyClipboard = &EmptyClipboardFaulty;
  api.SetClipboardData = &SetClipboardDataFaulty;
  api.RegisterClipboardFormatW = &RegisterClipboardFormatFaulty;
  api.GlobalAlloc = &GlobalAllocFaulty;
  api.GlobalFree = &GlobalFreeFaulty;
  api.GlobalLock = &GlobalLockFaulty;
  api.GlobalUnlock = &GlobalUnlockFaulty;
  api.GlobalSize = &GlobalSizeFaulty;
  api.GetClipboardOwner = &GetClipboardOwnerFaulty;
  api.SendMessageTimeoutW = &SendMessageTimeoutFaulty;
  api.CreateEventW = &CreateEventFaulty;
  api.CreateThread = &CreateThreadFaulty;
  api.Sleep = &NoSleep;
  return api;
}

constexpr LCID kJapanese = 0x0411;
const std::u16string kText = u"first line\r\n\r\nthird ＞ line\r\n";

ExitStatus RunMain(std::set<std::pair<Call, int>> failures) {
  gFailures = std::move(failures);
  gCalls.fill(0);
  const ExitStatus status = clipquote::Main(FaultyApi());
  gFailures.clear();
  // A close that "failed" left the clipboard open on this thread.
  CloseClipboard();
  return status;
}

class FaultInjection : public ::testing::Test {
 protected:
  // The text is put there by the window of another thread, which stays the
  // clipboard's owner and answers it, as the program that copied it does.
  void SetUp() override {
    owner_.emplace(cb::Contents{{CF_UNICODETEXT, cb::TextBlock(kText)}, {CF_LOCALE, cb::LocaleBlock(kJapanese)}});
    before_ = cb::Read();
  }
  // The same formats with the same bytes. A text that was put back after a
  // failed write stands behind its locale in the clipboard's list of formats,
  // which no reader of text takes into account, so the order is not compared.
  void ExpectUnchanged() {
    const cb::Contents after = cb::Read();
    EXPECT_EQ(cb::ById(after), cb::ById(before_)) << cb::Describe(before_) << " became " << cb::Describe(after);
  }
  void ExpectQuoted() {
    EXPECT_EQ(cb::ReadText(), quoting::PrefixLines(kText, u"Alice wrote: "));
    bool keptLocale = false;
    for (const cb::Format& format : cb::Read()) {
      keptLocale = keptLocale || (format.id == CF_LOCALE && format.bytes == cb::LocaleBlock(kJapanese));
    }
    EXPECT_TRUE(keptLocale);
  }
  std::optional<cb::LiveOwner> owner_;
  cb::Contents before_;
};

enum class Clipboard { kUnchanged, kQuoted };
struct Expected {
  ExitStatus status;
  Clipboard clipboard;
};

// What each failing call leads to, by call and by its occurrence in a run.
// Every call a successful run makes must be listed here.
const std::map<std::pair<Call, int>, Expected>& Outcomes() {
  using enum Call;
  static const std::map<std::pair<Call, int>, Expected> kOutcomes = {
      {{kCreateWindowExW, 0}, {ExitStatus::kNoWindow, Clipboard::kUnchanged}},
      {{kOpenClipboard, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},           // retried
      {{kGetClipboardData, 0}, {ExitStatus::kReadFailed, Clipboard::kUnchanged}},  // the text
      {{kGetClipboardData, 1}, {ExitStatus::kReadFailed, Clipboard::kUnchanged}},  // its locale
      {{kGlobalSize, 0}, {ExitStatus::kReadFailed, Clipboard::kUnchanged}},
      {{kGlobalSize, 1}, {ExitStatus::kReadFailed, Clipboard::kUnchanged}},
      {{kGlobalLock, 0}, {ExitStatus::kReadFailed, Clipboard::kUnchanged}},   // the text
      {{kGlobalLock, 1}, {ExitStatus::kOutOfMemory, Clipboard::kUnchanged}},  // the quoted text's block
      {{kGlobalLock, 2}, {ExitStatus::kReadFailed, Clipboard::kUnchanged}},   // the locale
      {{kGlobalLock, 3}, {ExitStatus::kOutOfMemory, Clipboard::kUnchanged}},  // the locale's copy
      {{kGlobalAlloc, 0}, {ExitStatus::kOutOfMemory, Clipboard::kUnchanged}},
      {{kGlobalAlloc, 1}, {ExitStatus::kOutOfMemory, Clipboard::kUnchanged}},
      {{kGlobalAlloc, 2}, {ExitStatus::kOutOfMemory, Clipboard::kUnchanged}},
      // The privacy markers' ids: without them there is no telling a secret.
      {{kRegisterClipboardFormatW, 0}, {ExitStatus::kInternalError, Clipboard::kUnchanged}},
      {{kRegisterClipboardFormatW, 1}, {ExitStatus::kInternalError, Clipboard::kUnchanged}},
      {{kRegisterClipboardFormatW, 2}, {ExitStatus::kInternalError, Clipboard::kUnchanged}},
      {{kRegisterClipboardFormatW, 3}, {ExitStatus::kInternalError, Clipboard::kUnchanged}},
      // No owner to ask: nothing is asked to render, so reading needs no deadline.
      {{kGetClipboardOwner, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      // An owner that does not answer: its text is there, and read in time.
      {{kSendMessageTimeoutW, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      // Without the watch on reading, nothing is read.
      {{kCreateEventW, 0}, {ExitStatus::kInternalError, Clipboard::kUnchanged}},
      {{kCreateThread, 0}, {ExitStatus::kInternalError, Clipboard::kUnchanged}},
      {{kEmptyClipboard, 0}, {ExitStatus::kWriteFailed, Clipboard::kUnchanged}},
      {{kSetClipboardData, 0}, {ExitStatus::kWriteFailed, Clipboard::kUnchanged}},  // the locale: put back
      {{kSetClipboardData, 1}, {ExitStatus::kWriteFailed, Clipboard::kUnchanged}},  // the text: put back
      // Failures reported after the work was done are noted and change nothing.
      {{kGlobalUnlock, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      {{kGlobalUnlock, 1}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      {{kGlobalUnlock, 2}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      {{kGlobalUnlock, 3}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      {{kGlobalFree, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      {{kCloseClipboard, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      {{kDestroyWindow, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
  };
  return kOutcomes;
}

TEST_F(FaultInjection, EveryCallOfASuccessfulRunIsCovered) {
  ASSERT_EQ(RunMain({}), ExitStatus::kSuccess);
  ExpectQuoted();
  std::set<std::pair<Call, int>> made;
  for (std::size_t call = 0; call < gCalls.size(); ++call) {
    for (int occurrence = 0; occurrence < gCalls[call]; ++occurrence) {
      made.insert({static_cast<Call>(call), occurrence});
    }
  }
  std::set<std::pair<Call, int>> listed;
  for (const auto& [key, expected] : Outcomes()) {
    listed.insert(key);
  }
  EXPECT_EQ(made, listed);
}

TEST_F(FaultInjection, EachFailingCallEndsAsDocumented) {
  int unchanged = 0;
  for (const auto& [key, expected] : Outcomes()) {
    SCOPED_TRACE(std::string(Name(key.first)) + " #" + std::to_string(key.second));
    SetUp();
    EXPECT_EQ(RunMain({key}), expected.status);
    if (expected.clipboard == Clipboard::kUnchanged) {
      ExpectUnchanged();
      ++unchanged;
    } else {
      ExpectQuoted();
    }
  }
  std::printf("%zu failure points injected, %d of them left the clipboard unchanged\n", Outcomes().size(), unchanged);
}

TEST_F(FaultInjection, ClipboardThatNeverOpensIsBusy) {
  EXPECT_EQ(RunMain({{Call::kOpenClipboard, -1}}), ExitStatus::kClipboardBusy);
  EXPECT_EQ(gCalls[static_cast<std::size_t>(Call::kOpenClipboard)], 100);
  ExpectUnchanged();
}

TEST_F(FaultInjection, OriginalThatCannotBePutBackIsReported) {
  // The quoted text's SetClipboardData fails, and so does the one that would
  // put the original back: the one outcome that loses the text.
  EXPECT_EQ(RunMain({{Call::kSetClipboardData, 1}, {Call::kSetClipboardData, 2}}), ExitStatus::kRestoreFailed);
  EXPECT_EQ(cb::ReadText(), std::nullopt);
}

TEST_F(FaultInjection, FailedWritePutsTheMarkersBackWithTheOriginal) {
  cb::Contents contents = {{CF_UNICODETEXT, cb::TextBlock(kText)}, {CF_LOCALE, cb::LocaleBlock(kJapanese)}};
  contents.insert(contents.end(), cb::PrivacyMarkers().begin(), cb::PrivacyMarkers().end());
  cb::Set(contents);
  before_ = cb::Read();
  // The locale and the four markers are set first; the quoted text's
  // SetClipboardData comes sixth, and fails.
  EXPECT_EQ(RunMain({{Call::kSetClipboardData, 5}}), ExitStatus::kWriteFailed);
  ExpectUnchanged();
}

TEST_F(FaultInjection, FailedAllocationsAreOutOfMemory) {
  gAllocations = 0;
  gCountAllocations = true;
  ASSERT_EQ(RunMain({}), ExitStatus::kSuccess);
  gCountAllocations = false;
  const int allocations = gAllocations;
  ASSERT_GT(allocations, 0);
  for (int failAt = 0; failAt < allocations; ++failAt) {
    SCOPED_TRACE("allocation #" + std::to_string(failAt));
    SetUp();
    gAllocations = 0;
    gFailAllocationAt = failAt;
    gCountAllocations = true;
    const ExitStatus status = RunMain({});
    gCountAllocations = false;
    gFailAllocationAt = -1;
    EXPECT_EQ(status, ExitStatus::kOutOfMemory);
    ExpectUnchanged();
  }
}

}  // namespace
