#include "app/scoped_clipboard.h"

#include "app/diagnostics.h"

namespace clipquote {

bool ScopedClipboard::Acquire() noexcept {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (attempt != 0) {
      api_.Sleep(kRetryDelayMs);
    }
    if (api_.OpenClipboard(owner_)) {
      open_ = true;
      return true;
    }
  }
  Diagnose(api_, L"OpenClipboard kept failing");
  return false;
}

ScopedClipboard::~ScopedClipboard() {
  if (open_ && !api_.CloseClipboard()) {
    // What was written stays written; the system closes the clipboard when
    // the owner window goes away.
    Diagnose(api_, L"CloseClipboard failed");
  }
}

}  // namespace clipquote
