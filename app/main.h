#pragma once

#include "app/exit_status.h"
#include "app/win32.h"

namespace clipquote {

// The whole run: choose the prefix from the argument text, then, in one
// clipboard session, read the text, quote it straight into a new clipboard
// block and put that in its place. Never throws; shows nothing.
ExitStatus Main() noexcept;

}  // namespace clipquote
