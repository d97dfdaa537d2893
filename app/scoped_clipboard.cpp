#include "app/scoped_clipboard.h"

#include "app/diagnostics.h"

namespace clipquote {

bool ScopedClipboard::Acquire() noexcept {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (attempt != 0) {
      win32::Sleep(kRetryDelayMs);
    }
    if (win32::OpenClipboard(owner_)) {
      open_ = true;
      return true;
    }
  }
  Diagnose(L"OpenClipboard kept failing");
  return false;
}

ScopedClipboard::~ScopedClipboard() {
  if (open_ && !win32::CloseClipboard()) {
    // What was written stays written; the system closes the clipboard when
    // the owner window goes away.
    Diagnose(L"CloseClipboard failed");
  }
}

}  // namespace clipquote
