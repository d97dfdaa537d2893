#include "app/diagnostics.h"

#include <cwchar>

namespace clipquote {

void Diagnose(const wchar_t* what) noexcept {
  const unsigned long error = ::GetLastError();
  wchar_t line[256];
  if (std::swprintf(line, sizeof line / sizeof line[0], L"clipquote: %ls (error %lu)\n", what, error) < 0) {
    return;
  }
  win32::OutputDebugStringW(line);
}

}  // namespace clipquote
