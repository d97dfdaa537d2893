#pragma once

#include "app/exit_status.h"

namespace clipquote {

// The whole run of clipquote-paste: quote the clipboard's text as
// clipquote.exe does, offer it unrendered, type the paste keys into the
// window focused when the press began, hand the quoted text to that
// window's program when it asks, then give the original back. When nothing
// asks within the paste bound, the quoted text is left on the clipboard as
// clipquote.exe leaves it (kNotPasted). Never throws; shows nothing.
ExitStatus PasteMain() noexcept;

}  // namespace clipquote
