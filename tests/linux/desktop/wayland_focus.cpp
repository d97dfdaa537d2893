// wayland_focus: the app_id of the window that has the focus, as
// foreign-toplevel tells clipquote-paste of it; "no window focused", with
// status 1, when none has.
#include <cstdio>

#include "linux/wayland/clipboard_connection.h"
#include "linux/wayland/paste_tools.h"
#include "linux/wayland/wait_bounds.h"

int main() {
  using namespace clipquote::wayland;
  const auto connection = ConnectToClipboard();
  if (!connection) {
    static_cast<void>(std::fprintf(stderr, "wayland_focus: %s\n", connection.error().why.c_str()));
    return 2;
  }
  const auto tools = PasteTools::Prepare(*connection, std::chrono::steady_clock::now() + kCompositorBound);
  if (!tools->whyNot().empty()) {
    static_cast<void>(std::printf("%s\n", tools->whyNot().c_str()));
    return 1;
  }
  static_cast<void>(std::printf("[%s]\n", tools->focusedAppId().c_str()));
  return 0;
}
