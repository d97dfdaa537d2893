// press_fixture [BOUND_MS]: a press as clipquote makes one, that the test
// tells when to go on. It takes the display's press lock (saying "waiting"
// when another press holds it, "locked" once it does; BOUND_MS bounds the
// wait), reads the clipboard's text with xclip ("read"), waits for a line on
// standard input, and leaves the text quoted with the default prefix on the
// clipboard. Its status is the press's.
#include <cstdio>
#include <iostream>
#include <string>

#include "linux/password_manager_hint.h"
#include "linux/quoted_text.h"
#include "linux/x11/press_lock.h"
#include "linux/x11/serve_clipboard.h"
#include "linux/x11/serve_connection.h"
#include "quoting/quoting.h"
#include "tests/linux/serve/child_process.h"

namespace {

using namespace clipquote;

void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

PressResult Press(std::chrono::milliseconds bound) {
  std::expected<x11::XDisplay, std::string> display =
      x11::ConnectToDisplay(x11::Clock::now() + std::chrono::seconds(30));
  if (!display) {
    return Failed(ExitStatus::kNoClipboard, display.error());
  }
  const auto lock = x11::PressLock::Take(display->connection.get(), display->root, bound, [] { Say("waiting"); });
  if (!lock) {
    return lock.error();
  }
  Say("locked");
  serve_test::Outcome read = serve_test::Run({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"});
  if (read.status != 0) {
    return Failed(ExitStatus::kReadFailed, "xclip could not read the clipboard");
  }
  Say("read");
  std::string go;
  std::getline(std::cin, go);
  auto original = GrowingBytes::CopyOf(read.output);
  read.output = {};
  if (!original) {
    return Failed(ExitStatus::kOutOfMemory, "no memory for the clipboard's text");
  }
  auto quoted = QuoteText(std::move(*original), quoting::ChoosePrefix(std::string_view()));
  if (!quoted) {
    return quoted.error();
  }
  return x11::ServeClipboard({std::move(*quoted), std::nullopt}, kSecretLifetime);
}

}  // namespace

int main(int argc, char** argv) {
  const std::chrono::milliseconds bound =
      argc > 1 ? std::chrono::milliseconds(std::stol(argv[1])) : x11::PressLock::kWaitBound;
  const PressResult result = Press(bound);
  if (result.status != ExitStatus::kSuccess) {
    std::fprintf(stderr, "press_fixture: %s\n", result.why.c_str());
  }
  return static_cast<int>(result.status);
}
