// clipquote [PREFIX...]: quotes the desktop's clipboard (see README).
#include <cstdio>
#include <string>

#include "linux/argument_text.h"
#include "linux/password_manager_hint.h"
#include "linux/press_result.h"
#include "linux/wayland/quote_wayland_clipboard.h"
#include "linux/x11/quote_x11_clipboard.h"
#include "quoting/quoting.h"

int main(int argc, char** argv) {
  using namespace clipquote;
  const std::string argumentText = ArgumentText(argc, argv);
  const std::string_view prefix = quoting::ChoosePrefix(argumentText);
  // A Wayland desktop's own clipboard where the compositor lets a program
  // without a window reach it; else the X clipboard, which the compositor
  // bridges (GNOME) or which is the desktop's own.
  const PressResult result = WaylandClipboardReachable() ? QuoteWaylandClipboard(prefix, kSecretLifetime)
                                                         : QuoteX11Clipboard(prefix, kSecretLifetime);
  if (result.status != ExitStatus::kSuccess) {
    // Nothing is left to tell when standard error itself fails.
    static_cast<void>(std::fprintf(stderr, "clipquote: %s\n", result.why.c_str()));
  }
  return static_cast<int>(result.status);
}
