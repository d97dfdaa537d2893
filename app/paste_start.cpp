#include "app/paste_main.h"
#include "app/win32.h"

// Where Windows starts clipquote-paste.exe, with no C runtime, as
// clipquote.exe starts (start.cpp).
extern "C" [[noreturn]] void ClipquotePasteStart() noexcept {
  ::ExitProcess(static_cast<UINT>(clipquote::PasteMain()));
}
