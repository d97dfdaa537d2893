#include "app/read_deadline.h"

#include <algorithm>
#include <cstdint>

#include "app/diagnostics.h"

namespace clipquote {
namespace {

// In the order of the bounds in ReadDeadline::Start.
enum class Answer : std::uint8_t { kAnswered, kRefused, kNone };

// Whether the clipboard's owner handles its messages: a harmless message
// that any running message loop answers at once. Windows and Wine both give
// up on a window at once when it has not looked at its messages for five
// seconds, and otherwise when the time is up. A message that Windows does
// not let through to the owner (one running with higher rights) fails at
// once too, with ERROR_ACCESS_DENIED: that says nothing of the owner.
Answer AskOwner(HWND owner) noexcept {
  DWORD_PTR result = 0;
  if (win32::SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, ReadDeadline::kAnswerMs,
                                 &result) != 0) {
    return Answer::kAnswered;
  }
  return win32::GetLastError() == ERROR_ACCESS_DENIED ? Answer::kRefused : Answer::kNone;
}

ULONGLONG Ticks(const FILETIME& time) noexcept {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32U) | time.dwLowDateTime;
}

// The processor time `thread` has used, in 100 ns units. Zero when it
// cannot be had: then the thread always looks as if it waited, and every
// read is bounded as a wait.
ULONGLONG RunTime(HANDLE thread) noexcept {
  FILETIME creation{};
  FILETIME exit{};
  FILETIME kernel{};
  FILETIME user{};
  if (!win32::GetThreadTimes(thread, &creation, &exit, &kernel, &user)) {
    return 0;
  }
  return Ticks(kernel) + Ticks(user);
}

}  // namespace

void CloseKernelHandle(HANDLE handle) noexcept {
  if (!win32::CloseHandle(handle)) {
    Diagnose("CloseHandle failed");
  }
}

ReadDeadline::ReadDeadline() noexcept {
  // Without an owner nobody is asked to render, so reading cannot wait.
  if (const HWND owner = win32::GetClipboardOwner()) {
    Start(owner);
  }
}

void ReadDeadline::Start(HWND owner) noexcept {
  struct Bound {
    DWORD milliseconds;
    ExitStatus status;
    const char* diagnosis;
  };
  static constexpr Bound kBounds[] = {
      {kAnsweredWaitMs, ExitStatus::kReadFailed, "the clipboard's owner answers, but a read waited 25 s on it"},
      {kAnsweredWaitMs, ExitStatus::kReadFailed, "the clipboard's owner refused a message; a read waited 25 s on it"},
      {kUnansweredWaitMs, ExitStatus::kClipboardBusy, "the clipboard's owner does not answer; a read waited on it"},
  };
  const Bound& bound = kBounds[static_cast<int>(AskOwner(owner))];
  watch_.milliseconds = bound.milliseconds;
  watch_.status = bound.status;
  watch_.diagnosis = bound.diagnosis;
  over_ = KernelHandle(win32::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  reader_ = KernelHandle(win32::OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, win32::GetCurrentThreadId()));
  watch_.over = over_.get();
  watch_.reader = reader_.get();
  if (over_ && reader_) {
    thread_ = KernelHandle(win32::CreateThread(nullptr, 0, &WatchReading, &watch_, 0, nullptr));
  }
  if (!thread_) {
    Diagnose("the watch on reading could not be started");
    started_ = false;
  }
}

// cppcheck-suppress constParameterCallback ; CreateThread's start routine takes a void*
DWORD WINAPI ReadDeadline::WatchReading(void* param) noexcept {
  const Watch& watch = *static_cast<const Watch*>(param);
  ULONGLONG seen = 0;
  ULONGLONG looked = win32::GetTickCount64();  // when the watch last looked
  ULONGLONG waited = 0;                        // how long a wait has not run
  while (!watch.ended.load() && win32::WaitForSingleObject(watch.over, kLookMs) != WAIT_OBJECT_0) {
    const unsigned calls = watch.calls.load();
    const ULONGLONG now = win32::GetTickCount64();
    const ULONGLONG ran = std::min<ULONGLONG>(now - looked, kLongestLookMs);
    looked = now;
    // Both only grow: the sum stays only while one wait goes on, not running.
    const ULONGLONG progress = RunTime(watch.reader) + calls;
    if (calls % 2 == 0 || progress != seen) {
      // No wait, a new one, or one that ran: the program is at work.
      seen = progress;
      waited = 0;
      continue;
    }
    waited += ran;
    if (waited >= watch.milliseconds) {
      // The run's thread is still waiting on the owner. Ending the process
      // is the one way out of that call, and nothing has been written yet:
      // the system closes the clipboard as it was.
      Diagnose(watch.diagnosis);
      win32::TerminateProcess(win32::GetCurrentProcess(), static_cast<UINT>(watch.status));
      return 1;  // it failed: nothing else ends the wait
    }
  }
  return 0;
}

void ReadDeadline::End() noexcept {
  if (thread_) {
    // Once the watch has ended it can no longer end the run. Should the
    // event not be set, the watch sees the flag at its next look.
    watch_.ended.store(true);
    win32::SetEvent(over_.get());
    win32::WaitForSingleObject(thread_.get(), INFINITE);
    thread_ = KernelHandle();
  }
}

}  // namespace clipquote
