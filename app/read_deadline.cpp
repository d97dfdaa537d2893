#include "app/read_deadline.h"

#include "app/diagnostics.h"

namespace clipquote {
namespace {

// Whether the clipboard's owner handles its messages: a harmless message
// that any running message loop answers at once. Windows and Wine both give
// up on a window at once when it has not looked at its messages for five
// seconds, and otherwise when the time is up.
bool OwnerAnswers(HWND owner) noexcept {
  DWORD_PTR result = 0;
  return win32::SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, ReadDeadline::kAnswerMs,
                                    &result) != 0;
}

}  // namespace

void CloseKernelHandle(HANDLE handle) noexcept {
  if (!win32::CloseHandle(handle)) {
    Diagnose(L"CloseHandle failed");
  }
}

ReadDeadline::ReadDeadline() noexcept {
  // Without an owner nobody is asked to render, so reading cannot wait.
  if (const HWND owner = win32::GetClipboardOwner()) {
    Start(owner);
  }
}

void ReadDeadline::Start(HWND owner) noexcept {
  if (OwnerAnswers(owner)) {
    watch_.milliseconds = kAnsweredReadMs;
    watch_.status = ExitStatus::kReadFailed;
    watch_.diagnosis = L"the clipboard's owner did not render its text in time";
  } else {
    watch_.milliseconds = kUnansweredReadMs;
    watch_.status = ExitStatus::kClipboardBusy;
    watch_.diagnosis = L"the clipboard's owner does not answer, and its text is not there";
  }
  over_ = KernelHandle(win32::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  watch_.over = over_.get();
  if (over_) {
    thread_ = KernelHandle(win32::CreateThread(nullptr, 0, &WatchReading, &watch_, 0, nullptr));
  }
  if (!thread_) {
    Diagnose(L"the watch on reading could not be started");
    started_ = false;
  }
}

// cppcheck-suppress constParameterCallback ; CreateThread's start routine takes a void*
DWORD WINAPI ReadDeadline::WatchReading(void* param) noexcept {
  const Watch& watch = *static_cast<const Watch*>(param);
  if (win32::WaitForSingleObject(watch.over, watch.milliseconds) != WAIT_OBJECT_0) {
    // The run's thread is still waiting on the owner. Ending the process is
    // the one way out of that call, and nothing has been written yet: the
    // system closes the clipboard as it was.
    Diagnose(watch.diagnosis);
    win32::TerminateProcess(win32::GetCurrentProcess(), static_cast<UINT>(watch.status));
  }
  return 0;
}

void ReadDeadline::End() noexcept {
  if (thread_) {
    // Once the watch has ended it can no longer end the run. Should the
    // event not be set, the watch ends the run when its time is up, which
    // is later, but still before anything is written.
    win32::SetEvent(over_.get());
    win32::WaitForSingleObject(thread_.get(), INFINITE);
    thread_ = KernelHandle();
  }
  watch_.over = nullptr;
  over_ = KernelHandle();
}

}  // namespace clipquote
