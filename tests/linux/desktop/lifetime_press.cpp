// lifetime_press LIFETIME_MS: a press on the Wayland clipboard, as
// clipquote's with no argument, but with LIFETIME_MS as a secret's lifetime:
// the test's own, shorter than the program's. Its status is the press's.
#include <cstdio>
#include <string>
#include <string_view>

#include "linux/wayland/quote_wayland_clipboard.h"
#include "quoting/quoting.h"

int main(int argc, char** argv) {
  using namespace clipquote;
  if (argc != 2) {
    return static_cast<int>(ExitStatus::kInternalError);
  }
  const PressResult result =
      QuoteWaylandClipboard(quoting::ChoosePrefix(std::string_view()), std::chrono::milliseconds(std::stol(argv[1])));
  if (result.status != ExitStatus::kSuccess) {
    static_cast<void>(std::fprintf(stderr, "lifetime_press: %s\n", result.why.c_str()));
  }
  return static_cast<int>(result.status);
}
