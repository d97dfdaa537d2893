// Runs Main in this process on the real (Wine) clipboard, with one Windows
// call made to fail at a time, and checks the exit status and what the
// clipboard holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main.h"
#include "app/read_deadline.h"
#include "quoting/quoting.h"
#include "tests/support/test_clipboard.h"

namespace cb = testing_clipboard;
using clipquote::ExitStatus;

// Counts the heap allocations made while armed.
namespace {
bool gCountAllocations = false;
int gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (gCountAllocations) {
    ++gAllocations;
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  throw std::bad_alloc();
}
// GCC takes the free() below for one of a block from the library's operator
// new wherever it inlines both; the blocks come from the malloc() above.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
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
  kOpenThread,
  kGetModuleFileNameW,
  kCompareStringOrdinal,
  kCount,
};

const char* Name(Call call) {
  static constexpr std::array<const char*, static_cast<std::size_t>(Call::kCount)> kNames = {
      "CreateWindowExW",  "DestroyWindow",     "OpenClipboard",       "CloseClipboard",
      "GetClipboardData", "EmptyClipboard",    "SetClipboardData",    "RegisterClipboardFormatW",
      "GlobalAlloc",      "GlobalFree",        "GlobalLock",          "GlobalUnlock",
      "GlobalSize",       "GetClipboardOwner", "SendMessageTimeoutW", "CreateEventW",
      "CreateThread",     "OpenThread",        "GetModuleFileNameW",  "CompareStringOrdinal"};
  return kNames[static_cast<std::size_t>(call)];
}

// The test's clock, which GetTickCount64 reads: a Sleep moves it on by
// its time (in whole ticks of gSleepTickMs, as Windows' timer does), and
// each look of the watch on reading by the look's time, while it takes a
// millisecond of real time.
std::atomic<ULONGLONG> gNowMs{0};
DWORD gSleepTickMs = 1;

// Whether the reading thread uses processor time as the clock goes (it is
// at work), uses none (it waits), or its times cannot be had. At work it
// runs in the kernel and in its own code, as a copy by Windows does, or only
// in the kernel, as Wine's copy of a clipboard block does, or only in its own
// code.
enum class Reader { kRuns, kRunsInKernel, kRunsInUser, kWaits, kUntold };
Reader gReader = Reader::kRuns;

// Pauses of the whole process during a slow call, which the clock goes
// through while no thread of it runs: from the slow call's look `first`
// on, every `every`-th look of the watch (0: only that one) comes `ms`
// after its time, and nothing ran since the look before it, as when the
// watch is the first to run after a stop.
struct Pauses {
  int first;
  int every;
  ULONGLONG ms;
};
std::optional<Pauses> gPauses;
std::atomic<ULONGLONG> gPausedMs{0};  // how long the process has been paused
std::atomic<bool> gInSlowCall{false};
std::atomic<int> gSlowLooks{0};

// A call that lasts `ms` on the test's clock before it is made, or until the
// run is ended.
struct Slow {
  Call call;
  int occurrence;
  ULONGLONG ms;
};
std::optional<Slow> gSlow;
ULONGLONG gSlowStartMs = 0;
std::atomic<ULONGLONG> gSlowEndMs{0};

// How the watch ended the run, if it did: TerminateProcess on this process
// only notes it, and the run goes on.
std::atomic<bool> gEnded{false};
UINT gEndedWith = 0;
ULONGLONG gEndedAtMs = 0;
// Whether the end takes a while to come, as when the watch's thread is not
// scheduled between deciding and ending: the run goes on meanwhile, up to
// EmptyClipboard if nothing holds it back; and whether it got that far.
bool gEndLate = false;
std::atomic<bool> gEmptied{false};
std::atomic<bool> gEmptiedBeforeTheEnd{false};

// Which calls fail: (call, occurrence), occurrence -1 meaning every one, and
// with which error.
std::set<std::pair<Call, int>> gFailures;
DWORD gFailureError = ERROR_NOT_ENOUGH_MEMORY;
// A clipboard format that SetClipboardData never takes, whichever call sets it.
UINT gNeverSetFormat = 0;
std::array<int, static_cast<std::size_t>(Call::kCount)> gCalls{};

void LastFor(const Slow& slow) {
  gSlowStartMs = gNowMs;
  gSlowEndMs = gSlowStartMs + slow.ms;
  gSlowLooks = 0;
  gInSlowCall = true;
  // Within a minute of real time, whatever the program does.
  for (int realMs = 0; realMs < 60000 && !gEnded && gNowMs < gSlowEndMs; ++realMs) {
    ::Sleep(1);
  }
}

// Moves the test's clock on by `ms`, as a look of the watch takes. Past the
// end of a slow call only once the program has made its next call: the slow
// one returns at its end, however late its thread, not running for a while
// on a busy machine, sees the time and goes on.
void MoveClockOn(ULONGLONG ms) {
  const ULONGLONG to = gNowMs + ms;
  if (gInSlowCall && to > gSlowEndMs) {
    const ULONGLONG end = gSlowEndMs;
    gNowMs = std::max<ULONGLONG>(gNowMs, end);
    for (int realMs = 0; realMs < 60000 && gInSlowCall; ++realMs) {
      ::Sleep(1);
    }
    gNowMs += to - std::max<ULONGLONG>(to - ms, end);
    return;
  }
  gNowMs += ms;
}

// Whether the watch's look that has just timed out comes after a pause.
bool PausedBefore(int look) {
  return gPauses && look >= gPauses->first &&
         (gPauses->every == 0 ? look == gPauses->first : (look - gPauses->first) % gPauses->every == 0);
}

bool Fails(Call call) {
  gInSlowCall = false;  // the call before, if it was slow, is over
  const int occurrence = gCalls[static_cast<std::size_t>(call)]++;
  if (gSlow && gSlow->call == call && gSlow->occurrence == occurrence) {
    LastFor(*gSlow);
  }
  const bool fails = gFailures.count({call, occurrence}) != 0 || gFailures.count({call, -1}) != 0;
  if (fails) {
    ::SetLastError(gFailureError);
  }
  return fails;
}

constexpr const wchar_t* kCommandLine = L"clipquote.exe Alice wrote: ";
std::wstring gCommandLine = kCommandLine;
// The program's own path, as GetModuleFileNameW gives it.
constexpr const wchar_t* kProgramPath = L"C:\\Program Files\\clipquote\\clipquote.exe";
// What the run left for a debugger.
std::vector<std::wstring> gDebugLines;

}  // namespace

// The program's Windows calls in this test: each that can fail does when
// Fails says so; one left out here fails the link.
namespace clipquote::win32 {

LPWSTR WINAPI GetCommandLineW() noexcept { return gCommandLine.data(); }
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) noexcept {
  return Fails(Call::kCreateWindowExW) ? nullptr
                                       : ::CreateWindowExW(exStyle, className, windowName, style, x, y, width, height,
                                                           parent, menu, instance, param);
}
// Calls that report a failure after doing their work: the program can only
// note those, so they must not change its outcome.
BOOL WINAPI DestroyWindow(HWND window) noexcept { return ::DestroyWindow(window) && !Fails(Call::kDestroyWindow); }
BOOL WINAPI OpenClipboard(HWND owner) noexcept { return !Fails(Call::kOpenClipboard) && ::OpenClipboard(owner); }
BOOL WINAPI CloseClipboard() noexcept { return !Fails(Call::kCloseClipboard) && ::CloseClipboard(); }
BOOL WINAPI IsClipboardFormatAvailable(UINT format) noexcept { return ::IsClipboardFormatAvailable(format); }
HANDLE WINAPI GetClipboardData(UINT format) noexcept {
  return Fails(Call::kGetClipboardData) ? nullptr : ::GetClipboardData(format);
}
BOOL WINAPI EmptyClipboard() noexcept {
  gEmptied = true;
  return !Fails(Call::kEmptyClipboard) && ::EmptyClipboard();
}
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) noexcept {
  if (Fails(Call::kSetClipboardData)) {
    return nullptr;
  }
  if (format == gNeverSetFormat) {
    ::SetLastError(gFailureError);
    return nullptr;
  }
  return ::SetClipboardData(format, data);
}
UINT WINAPI RegisterClipboardFormatW(LPCWSTR name) noexcept {
  return Fails(Call::kRegisterClipboardFormatW) ? 0 : ::RegisterClipboardFormatW(name);
}
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) noexcept {
  return Fails(Call::kGlobalAlloc) ? nullptr : ::GlobalAlloc(flags, bytes);
}
HGLOBAL WINAPI GlobalFree(HGLOBAL block) noexcept { return Fails(Call::kGlobalFree) ? block : ::GlobalFree(block); }
LPVOID WINAPI GlobalLock(HGLOBAL block) noexcept { return Fails(Call::kGlobalLock) ? nullptr : ::GlobalLock(block); }
BOOL WINAPI GlobalUnlock(HGLOBAL block) noexcept {
  const BOOL stillLocked = ::GlobalUnlock(block);
  return Fails(Call::kGlobalUnlock) ? FALSE : stillLocked;
}
SIZE_T WINAPI GlobalSize(HGLOBAL block) noexcept { return Fails(Call::kGlobalSize) ? 0 : ::GlobalSize(block); }
HWND WINAPI GetClipboardOwner() noexcept { return Fails(Call::kGetClipboardOwner) ? nullptr : ::GetClipboardOwner(); }
LRESULT WINAPI SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                                   PDWORD_PTR result) noexcept {
  return Fails(Call::kSendMessageTimeoutW)
             ? 0
             : ::SendMessageTimeoutW(window, message, wParam, lParam, flags, timeout, result);
}
HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                           LPCWSTR name) noexcept {
  return Fails(Call::kCreateEventW) ? nullptr : ::CreateEventW(attributes, manualReset, initialState, name);
}
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD flags, LPDWORD id) noexcept {
  return Fails(Call::kCreateThread) ? nullptr : ::CreateThread(attributes, stackSize, start, parameter, flags, id);
}
HANDLE WINAPI OpenThread(DWORD access, BOOL inherit, DWORD threadId) noexcept {
  return Fails(Call::kOpenThread) ? nullptr : ::OpenThread(access, inherit, threadId);
}
// Calls on the program's own handles, and the one that ends the process:
// none can be made to fail in a run that goes on in this process.
BOOL WINAPI SetEvent(HANDLE event) noexcept { return ::SetEvent(event); }
// A wait with a time is the watch's look: it moves the test's clock on.
DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) noexcept {
  if (milliseconds == INFINITE || milliseconds == 0) {
    return ::WaitForSingleObject(object, milliseconds);
  }
  const DWORD result = ::WaitForSingleObject(object, 1);
  if (result == WAIT_TIMEOUT) {
    ULONGLONG ms = milliseconds;
    if (gInSlowCall && PausedBefore(gSlowLooks++)) {
      ms += gPauses->ms;
      gPausedMs += ms;
    }
    MoveClockOn(ms);
  }
  return result;
}
BOOL WINAPI CloseHandle(HANDLE object) noexcept { return ::CloseHandle(object); }
HANDLE WINAPI GetCurrentProcess() noexcept { return ::GetCurrentProcess(); }
BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode) noexcept {
  if (process != ::GetCurrentProcess()) {
    return ::TerminateProcess(process, exitCode);
  }
  if (!gEnded) {
    gEndedWith = exitCode;
    gEndedAtMs = gNowMs;
    gEnded = true;  // the slow call returns
    // Half a second of real time is plenty for the run to reach
    // EmptyClipboard, were it let through.
    for (int realMs = 0; gEndLate && realMs < 500 && !gEmptied; ++realMs) {
      ::Sleep(1);
    }
    gEmptiedBeforeTheEnd = gEmptied.load();
  }
  return TRUE;
}
DWORD WINAPI GetCurrentThreadId() noexcept { return ::GetCurrentThreadId(); }
// Called by the watch as often as it looks, so never counted.
BOOL WINAPI GetThreadTimes(HANDLE, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel, LPFILETIME user) noexcept {
  if (gReader == Reader::kUntold) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // In 100 ns units, as the clock went while the process was not paused.
  const ULONGLONG ran = gReader == Reader::kWaits ? 0 : (gNowMs - gPausedMs) * 10000;
  const ULONGLONG inKernel = gReader == Reader::kRunsInKernel ? ran : gReader == Reader::kRunsInUser ? 0 : ran / 3;
  *creation = FILETIME{};
  *exit = FILETIME{};
  *kernel = FILETIME{static_cast<DWORD>(inKernel), static_cast<DWORD>(inKernel >> 32U)};
  *user = FILETIME{static_cast<DWORD>(ran - inKernel), static_cast<DWORD>((ran - inKernel) >> 32U)};
  return TRUE;
}
ULONGLONG WINAPI GetTickCount64() noexcept { return gNowMs; }
DWORD WINAPI GetModuleFileNameW(HMODULE, LPWSTR path, DWORD size) noexcept {
  const std::wstring_view program = kProgramPath;
  if (Fails(Call::kGetModuleFileNameW) || program.size() >= size) {
    return 0;
  }
  program.copy(path, program.size());
  path[program.size()] = L'\0';
  return static_cast<DWORD>(program.size());
}
int WINAPI CompareStringOrdinal(LPCWCH text1, int length1, LPCWCH text2, int length2, BOOL ignoreCase) noexcept {
  return Fails(Call::kCompareStringOrdinal) ? 0 : ::CompareStringOrdinal(text1, length1, text2, length2, ignoreCase);
}
DWORD WINAPI GetLastError() noexcept { return ::GetLastError(); }
void WINAPI Sleep(DWORD milliseconds) noexcept {
  gNowMs += (milliseconds + gSleepTickMs - 1) / gSleepTickMs * gSleepTickMs;
}
void WINAPI OutputDebugStringW(LPCWSTR line) noexcept { gDebugLines.emplace_back(line); }

}  // namespace clipquote::win32

namespace {

constexpr LCID kJapanese = 0x0411;
const std::u16string kText = u"first line\r\n\r\nthird ＞ line\r\n";

// `pausedMs`, if given: how long the process was paused in the run.
ExitStatus RunMain(std::set<std::pair<Call, int>> failures, ULONGLONG* pausedMs = nullptr) {
  gFailures = std::move(failures);
  gCalls.fill(0);
  gDebugLines.clear();
  gEnded = false;
  gEmptied = false;
  gEmptiedBeforeTheEnd = false;
  const ExitStatus status = clipquote::Main();
  gInSlowCall = false;
  if (pausedMs != nullptr) {
    *pausedMs = gPausedMs;
  }
  gFailures.clear();
  gNeverSetFormat = 0;
  gFailureError = ERROR_NOT_ENOUGH_MEMORY;
  gSlow.reset();
  gEndLate = false;
  gPauses.reset();
  gPausedMs = 0;
  gReader = Reader::kRuns;
  gSleepTickMs = 1;
  gCommandLine = kCommandLine;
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
  void ExpectQuoted(std::u16string_view prefix = u"Alice wrote: ") {
    EXPECT_EQ(cb::ReadText(), quoting::PrefixLines(kText, prefix));
    bool keptLocale = false;
    for (const cb::Format& format : cb::Read()) {
      keptLocale = keptLocale || (format.id == CF_LOCALE && format.bytes == cb::LocaleBlock(kJapanese));
    }
    EXPECT_TRUE(keptLocale);
  }
  // Quoted, with the markers it came with, and with a locale the clipboard
  // made up instead of its own: only the language tag is lost.
  void ExpectQuotedWithoutLocale() {
    const cb::Contents after = cb::Read();
    std::map<UINT, std::vector<std::uint8_t>> formats = cb::ById(after);
    EXPECT_EQ(formats[CF_UNICODETEXT], cb::TextBlock(quoting::PrefixLines(kText, u"Alice wrote: ")))
        << cb::Describe(after);
    EXPECT_NE(formats[CF_LOCALE], cb::LocaleBlock(kJapanese)) << cb::Describe(after);
    for (const cb::Format& format : before_) {
      if (format.id != CF_UNICODETEXT && format.id != CF_LOCALE && format.id != CF_TEXT && format.id != CF_OEMTEXT) {
        EXPECT_EQ(formats[format.id], format.bytes) << cb::Describe(after);
      }
    }
  }
  std::optional<cb::LiveOwner> owner_;
  cb::Contents before_;
};

enum class Clipboard { kUnchanged, kQuoted, kQuotedWithoutLocale };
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
      {{kOpenThread, 0}, {ExitStatus::kInternalError, Clipboard::kUnchanged}},
      // Without its own path the program finds its name as before.
      {{kGetModuleFileNameW, 0}, {ExitStatus::kSuccess, Clipboard::kQuoted}},
      // Nothing written yet.
      {{kEmptyClipboard, 0}, {ExitStatus::kNotEmptied, Clipboard::kUnchanged}},
      // The locale: the text goes without its language tag.
      {{kSetClipboardData, 0}, {ExitStatus::kSuccess, Clipboard::kQuotedWithoutLocale}},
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
    switch (expected.clipboard) {
      case Clipboard::kUnchanged:
        ExpectUnchanged();
        ++unchanged;
        break;
      case Clipboard::kQuoted:
        ExpectQuoted();
        break;
      case Clipboard::kQuotedWithoutLocale:
        ExpectQuotedWithoutLocale();
        break;
    }
  }
  std::printf("%zu failure points injected, %d of them left the clipboard unchanged\n", Outcomes().size(), unchanged);
}

TEST_F(FaultInjection, FailureLeavesOneLineWithItsErrorCode) {
  EXPECT_EQ(RunMain({{Call::kCreateWindowExW, 0}}), ExitStatus::kNoWindow);
  EXPECT_EQ(gDebugLines, std::vector<std::wstring>{L"clipquote: CreateWindowExW failed (error 8)\n"});
}

// Started by its path with blanks, unquoted: the program name is that path
// as Windows compares paths, ignoring case (CompareStringOrdinal's), and
// without a comparison the name ends at the first blank.
TEST_F(FaultInjection, UnquotedProgramPathWithBlanksIsNoPrefix) {
  struct Case {
    const wchar_t* commandLine;
    std::set<std::pair<Call, int>> failures;
    std::u16string_view prefix;
  };
  const Case cases[] = {
      {L"C:\\Program Files\\clipquote\\clipquote.exe Alice wrote: ", {}, u"Alice wrote: "},
      {L"c:\\program files\\CLIPQUOTE\\ClipQuote.exe Alice wrote: ", {}, u"Alice wrote: "},
      {L"C:\\Program Files\\clipquote\\clipquote.exe", {}, u">"},
      {L"c:\\program files\\clipquote\\clipquote.exe Alice wrote: ",
       {{Call::kCompareStringOrdinal, 0}},
       u"files\\clipquote\\clipquote.exe Alice wrote: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.commandLine, c.commandLine + std::wcslen(c.commandLine)));
    SetUp();
    gCommandLine = c.commandLine;
    EXPECT_EQ(RunMain(c.failures), ExitStatus::kSuccess);
    ExpectQuoted(c.prefix);
  }
}

TEST_F(FaultInjection, ClipboardThatNeverOpensIsBusy) {
  EXPECT_EQ(RunMain({{Call::kOpenClipboard, -1}}), ExitStatus::kClipboardBusy);
  EXPECT_EQ(gCalls[static_cast<std::size_t>(Call::kOpenClipboard)], 100);
  ExpectUnchanged();
}

// Retried for a second by the clock, whatever a Sleep(10) lasts: 10 ms
// under Wine, 16 ms on Windows, whose timer ticks every 15.6 ms.
TEST_F(FaultInjection, BusyClipboardIsRetriedForASecond) {
  for (const DWORD tickMs : {1U, 16U}) {
    SCOPED_TRACE("a timer tick of " + std::to_string(tickMs) + " ms");
    const DWORD sleepMs = (10 + tickMs - 1) / tickMs * tickMs;
    gSleepTickMs = tickMs;
    const ULONGLONG start = gNowMs;
    EXPECT_EQ(RunMain({{Call::kOpenClipboard, -1}}), ExitStatus::kClipboardBusy);
    // Every attempt within the second, and no further one could be.
    const ULONGLONG lastAttemptMs = gNowMs - start;
    EXPECT_LT(lastAttemptMs, 1000U);
    EXPECT_GE(lastAttemptMs + sleepMs, 1000U);
    EXPECT_EQ(gCalls[static_cast<std::size_t>(Call::kOpenClipboard)], static_cast<int>(lastAttemptMs / sleepMs + 1));
    ExpectUnchanged();
  }
}

// The watch on reading ends a run only while it waits on the clipboard's
// owner: inside GetClipboardData, with the reading thread not running. A
// copy that runs, and the program's own work, go on whatever they take, and
// so does a copy of a process that is paused or starved a while.
TEST_F(FaultInjection, RunIsEndedOnlyWhileAReadWaitsOnTheOwner) {
  constexpr ULONGLONG kForever = 3600000;
  // How the watch ends a run: its status, how long into the slow call, and
  // the line it leaves.
  struct Ending {
    ExitStatus status;
    ULONGLONG boundMs;
    const wchar_t* diagnosis;
  };
  const Ending kBusy = {ExitStatus::kClipboardBusy, clipquote::ReadDeadline::kUnansweredWaitMs,
                        L"clipquote: the clipboard's owner does not answer; a read waited on it"};
  const Ending kNotMade = {ExitStatus::kReadFailed, clipquote::ReadDeadline::kAnsweredWaitMs,
                           L"clipquote: the clipboard's owner answers, but a read waited 25 s on it"};
  const Ending kRefused = {ExitStatus::kReadFailed, clipquote::ReadDeadline::kAnsweredWaitMs,
                           L"clipquote: the clipboard's owner refused a message; a read waited 25 s on it"};
  struct Case {
    const char* name;
    std::optional<DWORD> sendError;  // the error of a WM_NULL that fails
    Slow slow;
    Reader reader;
    std::optional<Ending> ended;  // nullopt: the run goes on and quotes
    std::optional<Pauses> pauses = std::nullopt;
  };
  // Stopped for a second, once; and running 60 ms of every 660 (a look, 50
  // ms of work, a look after 600 ms of none, and again).
  constexpr Pauses kStoppedOnce = {3, 0, 1000};
  constexpr Pauses kStarved = {1, 2, 600};
  using enum Call;
  const Case cases[] = {
      {"hung owner, its delayed text", ERROR_TIMEOUT, {kGetClipboardData, 0, kForever}, Reader::kWaits, kBusy},
      {"hung owner, its delayed locale", ERROR_TIMEOUT, {kGetClipboardData, 1, kForever}, Reader::kWaits, kBusy},
      {"hung owner, a wait shorter than its bound",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, clipquote::ReadDeadline::kUnansweredWaitMs - 100},
       Reader::kWaits,
       std::nullopt},
      {"hung owner, its big text copied for a minute",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, 60000},
       Reader::kRuns,
       std::nullopt},
      {"hung owner, its big text copied by Wine, in the kernel",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, 60000},
       Reader::kRunsInKernel,
       std::nullopt},
      {"hung owner, its big text copied in the reading thread's own code",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, 60000},
       Reader::kRunsInUser,
       std::nullopt},
      {"hung owner, its big text copied by a process stopped for a second",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, 60000},
       Reader::kRuns,
       std::nullopt,
       kStoppedOnce},
      {"hung owner, its big text copied by a starved process",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, 60000},
       Reader::kRuns,
       std::nullopt,
       kStarved},
      {"hung owner, its delayed text, waited for by a process stopped for a second",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, kForever},
       Reader::kWaits,
       kBusy,
       kStoppedOnce},
      {"hung owner, its delayed text, waited for by a starved process",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, kForever},
       Reader::kWaits,
       kBusy,
       kStarved},
      {"hung owner, a copy whose thread's times cannot be had",
       ERROR_TIMEOUT,
       {kGetClipboardData, 0, 60000},
       Reader::kUntold,
       kBusy},
      {"hung owner, a minute of the program's own work",
       ERROR_TIMEOUT,
       {kGlobalAlloc, 0, 60000},
       Reader::kWaits,
       std::nullopt},
      {"answering owner that never renders", std::nullopt, {kGetClipboardData, 0, kForever}, Reader::kWaits, kNotMade},
      {"answering owner that renders in 20 s",
       std::nullopt,
       {kGetClipboardData, 0, 20000},
       Reader::kWaits,
       std::nullopt},
      {"owner that refuses the message and never renders",
       ERROR_ACCESS_DENIED,
       {kGetClipboardData, 0, kForever},
       Reader::kWaits,
       kRefused},
      {"owner that refuses the message and renders in 20 s",
       ERROR_ACCESS_DENIED,
       {kGetClipboardData, 0, 20000},
       Reader::kWaits,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::set<std::pair<Call, int>> failures;
    if (c.sendError) {
      failures.insert({kSendMessageTimeoutW, 0});
      gFailureError = *c.sendError;
    }
    gSlow = c.slow;
    gReader = c.reader;
    gPauses = c.pauses;
    gPausedMs = 0;
    ULONGLONG pausedMs = 0;  // while the slow call lasted
    const ExitStatus status = RunMain(failures, &pausedMs);
    if (!c.ended) {
      EXPECT_FALSE(gEnded) << "ended with status " << gEndedWith << " after " << gEndedAtMs - gSlowStartMs << " ms";
      EXPECT_EQ(status, ExitStatus::kSuccess);
      ExpectQuoted();
      EXPECT_EQ(gDebugLines, std::vector<std::wstring>{});
      continue;
    }
    if (!gEnded) {
      ADD_FAILURE() << "not ended; status " << static_cast<int>(status);
      continue;
    }
    EXPECT_EQ(gEndedWith, static_cast<UINT>(c.ended->status));
    // From when the watch first saw the wait, at its next look; what the
    // process was paused comes on top.
    EXPECT_GE(gEndedAtMs - gSlowStartMs, c.ended->boundMs);
    EXPECT_LE(gEndedAtMs - gSlowStartMs, c.ended->boundMs + 2 * clipquote::ReadDeadline::kLookMs + pausedMs);
    const std::wstring line = gDebugLines.empty() ? std::wstring() : gDebugLines.front();
    EXPECT_EQ(line.rfind(c.ended->diagnosis, 0), 0U) << std::string(line.begin(), line.end());
  }
}

// The watch can decide to end the run just as the read it watched returns.
// Once reading is over, the run is no longer ended from outside: never
// between EmptyClipboard and SetClipboardData, which would leave the user
// an empty clipboard.
TEST_F(FaultInjection, RunIsNeverEndedOnceItWrites) {
  gFailureError = ERROR_TIMEOUT;
  gSlow = Slow{Call::kGetClipboardData, 0, 3600000};
  gReader = Reader::kWaits;
  gEndLate = true;
  RunMain({{Call::kSendMessageTimeoutW, 0}});
  EXPECT_TRUE(gEnded);
  EXPECT_FALSE(gEmptiedBeforeTheEnd) << "the clipboard was emptied before the run was ended";
}

TEST_F(FaultInjection, OriginalThatCannotBePutBackIsReported) {
  // The quoted text's SetClipboardData fails, and so does the one that would
  // put the original back: the one outcome that loses the text.
  EXPECT_EQ(RunMain({{Call::kSetClipboardData, 1}, {Call::kSetClipboardData, 2}}), ExitStatus::kRestoreFailed);
  EXPECT_EQ(cb::ReadText(), std::nullopt);
  EXPECT_EQ(cb::Read(), cb::Contents{}) << "a lost text leaves the clipboard empty";
}

// The markers must go with a text, the quoted one or the original; a lost
// locale costs either only its language tag.
TEST_F(FaultInjection, FailedWritePutsTheOriginalBackOnlyWithEveryMarker) {
  cb::Contents contents = {{CF_UNICODETEXT, cb::TextBlock(kText)}, {CF_LOCALE, cb::LocaleBlock(kJapanese)}};
  contents.insert(contents.end(), cb::PrivacyMarkers().begin(), cb::PrivacyMarkers().end());
  enum class After { kUnchanged, kWithoutLocale, kQuotedWithoutLocale, kEmpty };
  struct Case {
    const char* name;
    std::set<std::pair<Call, int>> failures;
    ExitStatus status;
    After after;
    // A marker (its place in PrivacyMarkers) that never goes on the
    // clipboard, however often it is set: the text must not go either.
    std::optional<std::size_t> neverSetMarker = std::nullopt;
  };
  // SetClipboardData #0 is the locale, #1 to #4 the markers, #5 the quoted
  // text when every marker went; after a failure, the formats not yet set
  // are tried once more (#5 or #6 on), then the original text.
  using enum Call;
  const Case cases[] = {
      {"the quoted text", {{kSetClipboardData, 5}}, ExitStatus::kWriteFailed, After::kUnchanged},
      {"the quoted text, then the original",
       {{kSetClipboardData, 5}, {kSetClipboardData, 6}},
       ExitStatus::kRestoreFailed,
       After::kEmpty},
      {"the locale", {{kSetClipboardData, 0}}, ExitStatus::kSuccess, After::kQuotedWithoutLocale},
      {"the locale, then the quoted text",
       {{kSetClipboardData, 0}, {kSetClipboardData, 5}},
       ExitStatus::kWriteFailed,
       After::kUnchanged},
      {"the locale, the quoted text and the locale again",
       {{kSetClipboardData, 0}, {kSetClipboardData, 5}, {kSetClipboardData, 6}},
       ExitStatus::kWriteFailed,
       After::kWithoutLocale},
      {"a marker, once", {{kSetClipboardData, 1}}, ExitStatus::kWriteFailed, After::kUnchanged},
      {"a marker, once", {{kSetClipboardData, 4}}, ExitStatus::kWriteFailed, After::kUnchanged},
      {"a marker, twice", {{kSetClipboardData, 1}, {kSetClipboardData, 5}}, ExitStatus::kRestoreFailed, After::kEmpty},
      {"a marker, twice", {{kSetClipboardData, 2}, {kSetClipboardData, 5}}, ExitStatus::kRestoreFailed, After::kEmpty},
      {"a marker, twice", {{kSetClipboardData, 3}, {kSetClipboardData, 5}}, ExitStatus::kRestoreFailed, After::kEmpty},
      {"a marker, twice", {{kSetClipboardData, 4}, {kSetClipboardData, 5}}, ExitStatus::kRestoreFailed, After::kEmpty},
      {"a marker, every time", {}, ExitStatus::kRestoreFailed, After::kEmpty, 0},
      {"a marker, every time", {}, ExitStatus::kRestoreFailed, After::kEmpty, 1},
      {"a marker, every time", {}, ExitStatus::kRestoreFailed, After::kEmpty, 2},
      {"a marker, every time", {}, ExitStatus::kRestoreFailed, After::kEmpty, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.neverSetMarker
                                            ? ", marker #" + std::to_string(*c.neverSetMarker)
                                            : ", SetClipboardData #" + std::to_string(c.failures.begin()->second)));
    cb::Set(contents);
    before_ = cb::Read();
    if (c.neverSetMarker) {
      gNeverSetFormat = cb::PrivacyMarkers()[*c.neverSetMarker].id;
    }
    EXPECT_EQ(RunMain(c.failures), c.status);
    const cb::Contents after = cb::Read();
    switch (c.after) {
      case After::kUnchanged:
        ExpectUnchanged();
        break;
      case After::kWithoutLocale: {
        // The clipboard makes up a locale of its own, and the ANSI copies
        // it makes of the text follow that: only the text and the markers
        // are ours.
        std::map<UINT, std::vector<std::uint8_t>> formats = cb::ById(after);
        EXPECT_EQ(formats[CF_UNICODETEXT], cb::TextBlock(kText)) << cb::Describe(after);
        for (const cb::Format& marker : cb::PrivacyMarkers()) {
          EXPECT_EQ(formats[marker.id], marker.bytes) << cb::Describe(after);
        }
        break;
      }
      case After::kQuotedWithoutLocale:
        ExpectQuotedWithoutLocale();
        break;
      case After::kEmpty:
        EXPECT_EQ(after, cb::Contents{}) << cb::Describe(after);
        break;
    }
  }
}

// Every byte a run needs comes from GlobalAlloc, whose failures the table
// above turns into kOutOfMemory. The program is built without exceptions, so
// a failing operator new would abort it instead: a run must make none.
TEST_F(FaultInjection, RunMakesNoHeapAllocation) {
  gAllocations = 0;
  gCountAllocations = true;
  const ExitStatus status = RunMain({});
  gCountAllocations = false;
  ASSERT_EQ(status, ExitStatus::kSuccess);
  ExpectQuoted();
  EXPECT_EQ(gAllocations, 0);
}

}  // namespace
