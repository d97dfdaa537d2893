// wayland_types: the Wayland clipboard's types, one a line, as data-control
// names them by the compositor's answer to a round trip; "nothing copied",
// with status 1, when it names no content by then. KWin names none to a new
// device while the clipboard is empty, where wl-paste waits for a word that
// never comes.
#include <cstdio>

#include "linux/wayland/clipboard_connection.h"

int main() {
  const auto connection = clipquote::wayland::ConnectToClipboard();
  if (!connection) {
    static_cast<void>(std::fprintf(stderr, "wayland_types: %s\n", connection.error().why.c_str()));
    return 2;
  }
  const clipquote::wayland::ClipboardOffer* content = connection->device->selection();
  if (content == nullptr) {
    static_cast<void>(std::puts("nothing copied"));
    return 1;
  }
  for (const std::string& type : content->types()) {
    static_cast<void>(std::puts(type.c_str()));
  }
  return 0;
}
