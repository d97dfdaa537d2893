// SCAFFOLD: replaced by the X11 press.
#include "linux/x11/quote_x11_clipboard.h"

namespace clipquote {

PressResult QuoteX11Clipboard(std::string_view) { return Failed(ExitStatus::kNoClipboard, "the X11 press is not built yet"); }

}  // namespace clipquote
