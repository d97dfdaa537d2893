#pragma once

#include "app/win32_api.h"

namespace clipquote {

// One line for a debugger or DebugView, with the thread's last error code.
// The program shows the user nothing; this is the only trace a failure leaves.
void Diagnose(const Win32Api& api, const wchar_t* what) noexcept;

}  // namespace clipquote
