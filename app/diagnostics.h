#pragma once

#include "app/win32.h"

namespace clipquote {

// One line for a debugger or DebugView, with the thread's last error code.
// The program shows the user nothing; this is the only trace a failure leaves.
// `what` is ASCII.
void Diagnose(const char* what) noexcept;

}  // namespace clipquote
