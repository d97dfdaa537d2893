/*
 * Puts a zeroed DWORD block on the clipboard under each marker name, and stops at the first
 * failure with the earlier markers left there.
 */
#include "app/privacy_markers.h"

#include "app/diagnostics.h"
#include "app/global_memory.h"
#include "app/win32.h"

namespace clipquote {

bool MarkAsPrivate() noexcept {
  for (const wchar_t* name : kMarkerNames) {
    const UINT id = win32::RegisterClipboardFormatW(name);
    GlobalBlock no = AllocateGlobalBlock(sizeof(DWORD));  // 0: not into history, not to the cloud
    if (id == 0 || !no) {
      return false;
    }
    {
      const GlobalLockGuard lock(no.get());
      if (!lock) {
        return false;
      }
      *static_cast<DWORD*>(lock.data()) = 0;
    }
    if (win32::SetClipboardData(id, no.get()) == nullptr) {
      Diagnose("SetClipboardData failed for a privacy marker");
      return false;
    }
    // The clipboard owns the block now, so freeing it here too would corrupt it.
    no.Release();
  }
  return true;
}

}  // namespace clipquote
