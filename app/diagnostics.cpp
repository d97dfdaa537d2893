#include "app/diagnostics.h"

namespace clipquote {

void Diagnose(const char* what) noexcept {
  const unsigned long error = ::GetLastError();
  // user32's formatter rather than the C runtime's: the program carries no
  // printf of its own. It knows no buffer size, so the precision bounds the
  // text to what the line holds. It widens the text (%hs), which is plain
  // ASCII, stored in half the bytes of a wide one.
  wchar_t line[256];
  ::wsprintfW(line, L"clipquote: %.200hs (error %lu)\n", what, error);
  win32::OutputDebugStringW(line);
}

}  // namespace clipquote
