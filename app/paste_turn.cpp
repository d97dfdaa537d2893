#include "app/paste_turn.h"

#include "app/diagnostics.h"

namespace clipquote {

bool PasteTurn::Take() noexcept {
  mutex_ = KernelHandle(win32::CreateMutexW(nullptr, FALSE, L"Local\\clipquote-paste"));
  if (!mutex_) {
    Diagnose("CreateMutexW failed");
    return false;
  }
  // An abandoned turn is ours too: its press ended without giving it back.
  const DWORD waited = win32::WaitForSingleObject(mutex_.get(), kWaitMs);
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  if (!held_) {
    Diagnose("another press of clipquote-paste kept its turn for 30 s");
  }
  return held_;
}

PasteTurn::~PasteTurn() {
  if (held_ && !win32::ReleaseMutex(mutex_.get())) {
    Diagnose("ReleaseMutex failed");
  }
}

}  // namespace clipquote
