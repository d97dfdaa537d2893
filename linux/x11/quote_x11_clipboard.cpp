#include "linux/x11/quote_x11_clipboard.h"

#include "linux/quoted_text.h"
#include "linux/x11/clipboard_reader.h"
#include "linux/x11/connection.h"

namespace clipquote {

PressResult QuoteX11Clipboard(std::string_view prefix) {
  const auto connection = x11::Connect();
  if (!connection) {
    return connection.error();
  }
  auto original = x11::ReadClipboard(*connection);
  if (!original) {
    return original.error();
  }
  if (!*original) {
    return Succeeded();  // nothing to quote: the clipboard stays as it was
  }
  auto quoted = QuoteText((*original)->text, prefix);
  if (!quoted) {
    return quoted.error();
  }
  // SCAFFOLD until the serving half is merged.
  return Failed(ExitStatus::kWriteFailed, "serving the quoted text is not built yet");
}

}  // namespace clipquote
