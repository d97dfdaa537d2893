/*
 * Runs the program under test through Run with the text as input, and reads the result back
 * through xclip, so the clipboard is judged by another program.
 */
#include "tests/linux/serve/serving.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace serve_test {

const std::string& ServeProgram() {
  static const std::string path = CLIPQUOTE_SERVE_PROGRAM;
  return path;
}

const std::string& PressFixture() {
  static const std::string path = PRESS_FIXTURE_PROGRAM;
  return path;
}

const std::string& ClipboardManagerFixture() {
  static const std::string path = CLIPBOARD_MANAGER_FIXTURE_PROGRAM;
  return path;
}

const std::string& ServeFixture() {
  static const std::string path = SERVE_FIXTURE_PROGRAM;
  return path;
}

Outcome ServeText(std::string_view text, const std::optional<std::string>& hint) {
  // An empty hint still counts as given: it makes an empty file and passes --hint.
  if (!hint) {
    return Run({ServeProgram()}, text);
  }
  // In the working directory (the build tree's), not in /tmp.
  const std::filesystem::path file = std::filesystem::absolute("serve-test-hint-" + std::to_string(getpid()));
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the program starts.
  std::ofstream(file, std::ios::binary) << *hint;
  // Destroyed only after Run has returned or thrown, so the file is there for the whole run.
  struct Removed {
    const std::filesystem::path& file;
    ~Removed() { std::filesystem::remove(file); }
  } removed{file};
  return Run({ServeProgram(), "--hint", file.string()}, text);
}

std::optional<std::string> ClipboardAs(const std::string& target) {
  // xclip waits without end for an owner that does not answer.
  Outcome read = Run({"xclip", "-selection", "clipboard", "-o", "-t", target}, {}, std::chrono::seconds(90), true);
  if (read.status != 0) {
    return std::nullopt;
  }
  return std::move(read.output);
}

}  // namespace serve_test
