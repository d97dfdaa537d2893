#include "app/main.h"

#include <string_view>

#include "app/command_line_prefix.h"
#include "app/message_window.h"
#include "app/read_deadline.h"
#include "app/replacement.h"
#include "app/scoped_clipboard.h"

namespace clipquote {
namespace {

ExitStatus QuoteClipboard(std::u16string_view prefix) noexcept {
  const MessageWindow window = CreateMessageWindow();
  if (!window) {
    return ExitStatus::kNoWindow;
  }
  ScopedClipboard clipboard(window.get());
  if (!clipboard.Acquire()) {
    return ExitStatus::kClipboardBusy;
  }
  ReadDeadline reading;
  if (!reading) {
    return ExitStatus::kInternalError;
  }
  ClipboardText source;
  if (const ExitStatus read = ReadText(reading, source); read != ExitStatus::kSuccess || source.text.empty()) {
    return read;
  }
  Replacement replacement;
  if (const ExitStatus prepared = PrepareReplacement(source.text, prefix, reading, replacement);
      prepared != ExitStatus::kSuccess) {
    return prepared;
  }
  source.lock.reset();  // emptying the clipboard frees the text's block
  reading.End();
  return Replace(replacement, prefix);
}

}  // namespace

ExitStatus Main() noexcept { return QuoteClipboard(CommandLinePrefix()); }

}  // namespace clipquote
