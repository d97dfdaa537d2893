#include "app/scoped_clipboard.h"

#include "app/diagnostics.h"

namespace clipquote {

bool ScopedClipboard::Acquire() noexcept {
  // By the clock: a Sleep lasts whole timer ticks, 15.6 ms on Windows.
  const ULONGLONG first = win32::GetTickCount64();
  while (!win32::OpenClipboard(owner_)) {
    if (win32::GetTickCount64() - first + kRetryDelayMs >= kRetryMs) {
      Diagnose("OpenClipboard kept failing for a second");
      return false;
    }
    win32::Sleep(kRetryDelayMs);
  }
  open_ = true;
  return true;
}

ScopedClipboard::~ScopedClipboard() {
  if (open_ && !win32::CloseClipboard()) {
    // What was written stays written; the system closes the clipboard when
    // the owner window goes away.
    Diagnose("CloseClipboard failed");
  }
}

}  // namespace clipquote
