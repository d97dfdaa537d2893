#pragma once

#include <atomic>

#include "app/exit_status.h"
#include "app/unique_handle.h"
#include "app/win32.h"

namespace clipquote {

void CloseKernelHandle(HANDLE handle) noexcept;
using KernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;

// Reading the clipboard can wait on another program. A text copied with
// delayed rendering is made by the program that copied it, its owner, only
// when it is read, and while the read waits for it, every other program of
// the desktop is kept off the clipboard: by Windows for up to 30 s, by Wine
// for as long as the owner does not answer. Nothing ends that wait from
// inside the read, so a deadline watches it from a thread of its own and
// ends the run when it is up, which lets the clipboard go as it was.
//
// Only waiting is bounded, never the program's own work. The watch runs
// only while a call that can wait on the owner is made (GetClipboardData),
// and that same call also copies a block that is on the clipboard already
// into one of ours, which for a big text takes longer than any bound on an
// owner. No call tells beforehand which of the two it will do, but the
// reading thread does: while it waits on the owner it uses no processor
// time, while it copies it does. So the deadline counts the time in which
// the reading thread has not run at all, and a copy of any size, on however
// busy a machine, keeps moving it back.
//
// Nor is a pause a wait. A process that is stopped for a moment (by a
// debugger, a job's limit, a suspended virtual machine) or not scheduled on
// a starved machine does not run its reading thread either, while the clock
// goes on. So the deadline counts only time in which the watch itself ran:
// the time from one look to the next, but never more than two looks' worth.
// A pause, however long, is then a moment, and the next look sees the copy
// move on; a wait on the owner is one look after another without progress.
//
// The deadline is set by asking the owner first whether it handles its
// messages at all. One that does not cannot make a text; one whose text is
// on the clipboard already is not needed, so a wait gets a moment. One that
// answers gets room to make a text slowly, and so does one that refuses the
// question (an owner running with higher rights, which Windows keeps our
// messages from): it may well be alive.
class ReadDeadline {
 public:
  static constexpr DWORD kAnswerMs = 500;
  // An owner that does not answer cannot make a text.
  static constexpr DWORD kUnansweredWaitMs = 500;
  // Within Windows' own 30 s, so that Wine, which has no limit, keeps one too.
  static constexpr DWORD kAnsweredWaitMs = 25000;
  // How often the watch looks whether the reading thread has run.
  static constexpr DWORD kLookMs = 50;
  // The most that the time from one look to the next counts for.
  static constexpr DWORD kLongestLookMs = 2 * kLookMs;

  // Asks the owner, if there is one, and starts the watch: from here the
  // run may end as kClipboardBusy (no answer) or kReadFailed (no data in
  // time) inside a Wait, without returning.
  ReadDeadline() noexcept;
  ReadDeadline(const ReadDeadline&) = delete;
  ReadDeadline& operator=(const ReadDeadline&) = delete;
  ~ReadDeadline() { End(); }

  // False when the watch could not be started: nothing may be read then.
  explicit operator bool() const noexcept { return started_; }
  // Reading is over: once this returns, the run is never ended from outside,
  // so the clipboard may be written.
  void End() noexcept;

  // Held around each call that can wait on the owner, on the reading thread.
  class Wait {
   public:
    explicit Wait(ReadDeadline& deadline) noexcept : calls_(deadline.watch_.calls) { calls_.fetch_add(1); }
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    ~Wait() { calls_.fetch_add(1); }

   private:
    std::atomic<unsigned>& calls_;
  };

 private:
  struct Watch {
    HANDLE over = nullptr;    // over_'s event, set when reading is over
    HANDLE reader = nullptr;  // reader_, the reading thread
    DWORD milliseconds = 0;
    ExitStatus status = ExitStatus::kSuccess;
    const char* diagnosis = nullptr;
    // Odd while a Wait is held; every start and end of one counts.
    std::atomic<unsigned> calls{0};
    std::atomic<bool> ended{false};  // reading is over
  };
  static DWORD WINAPI WatchReading(void* param) noexcept;
  void Start(HWND owner) noexcept;

  KernelHandle over_;
  KernelHandle reader_;
  Watch watch_;
  KernelHandle thread_;
  bool started_ = true;
};

}  // namespace clipquote
