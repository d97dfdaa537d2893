#pragma once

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
// The deadline is set by asking the owner first whether it handles its
// messages at all. One that does not cannot make a text; one whose text is
// on the clipboard already is not needed, so reading gets a moment. One that
// answers gets room to make a text slowly.
class ReadDeadline {
 public:
  static constexpr DWORD kAnswerMs = 500;
  // Reading a text that is on the clipboard takes milliseconds.
  static constexpr DWORD kUnansweredReadMs = 500;
  // Within Windows' own 30 s, so that Wine, which has no limit, keeps one too.
  static constexpr DWORD kAnsweredReadMs = 25000;

  // Asks the owner, if there is one, and starts the watch: from here the
  // run may end as kClipboardBusy (no answer) or kReadFailed (no text in
  // time), without returning.
  ReadDeadline() noexcept;
  ReadDeadline(const ReadDeadline&) = delete;
  ReadDeadline& operator=(const ReadDeadline&) = delete;
  ~ReadDeadline() { End(); }

  // False when the watch could not be started: nothing may be read then.
  explicit operator bool() const noexcept { return started_; }
  // Reading is over: once this returns, the run is never ended from outside,
  // so the clipboard may be written.
  void End() noexcept;

 private:
  struct Watch {
    HANDLE over = nullptr;  // over_'s event, set when reading is over
    DWORD milliseconds = 0;
    ExitStatus status = ExitStatus::kSuccess;
    const wchar_t* diagnosis = nullptr;
  };
  static DWORD WINAPI WatchReading(void* param) noexcept;
  void Start(HWND owner) noexcept;

  KernelHandle over_;
  Watch watch_;
  KernelHandle thread_;
  bool started_ = true;
};

}  // namespace clipquote
