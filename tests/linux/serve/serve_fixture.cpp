// serve_fixture LIFETIME_MS [HINT] < TEXT: serves TEXT on the X clipboard
// as a press does, with HINT as the password manager's mark when given, and
// LIFETIME_MS as a secret's lifetime: the test's own, shorter than a press's.
// Its status is the press's.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "linux/growing_bytes.h"
#include "linux/x11/serve_clipboard.h"

int main(int argc, char** argv) {
  using namespace clipquote;
  if (argc < 2 || argc > 3) {
    return static_cast<int>(ExitStatus::kInternalError);
  }
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  std::optional<GrowingBytes> bytes = GrowingBytes::CopyOf(text);
  if (!bytes) {
    return static_cast<int>(ExitStatus::kOutOfMemory);
  }
  x11::ServedText served;
  served.text = std::move(*bytes);
  if (argc == 3) {
    served.passwordHint = argv[2];
  }
  const PressResult result = x11::ServeClipboard(std::move(served), std::chrono::milliseconds(std::stol(argv[1])));
  if (result.status != ExitStatus::kSuccess) {
    static_cast<void>(std::fprintf(stderr, "serve_fixture: %s\n", result.why.c_str()));
  }
  return static_cast<int>(result.status);
}
