#pragma once

#include "app/win32.h"

namespace clipquote {

// One line for a debugger or DebugView, with the thread's last error code.
// The program shows the user nothing; this is the only trace a failure leaves.
void Diagnose(const wchar_t* what) noexcept;

}  // namespace clipquote
