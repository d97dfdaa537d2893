// clipquote-serve [--hint FILE]: leaves the text on standard input on the
// desktop's clipboard (Wayland's where clipquote would quote that one, else
// X's), served as clipquote serves its quoted text, with the password
// manager's hint of FILE's bytes beside it. For a press that quotes by other
// means (the Windows program under Wine), so that its result is served as
// the native press's is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "linux/growing_bytes.h"
#include "linux/password_manager_hint.h"
#include "linux/press_result.h"
#include "linux/wayland/clipboard_connection.h"
#include "linux/wayland/press_lock.h"
#include "linux/wayland/quote_wayland_clipboard.h"
#include "linux/wayland/serve_wayland_clipboard.h"
#include "linux/wayland/wait_bounds.h"
#include "linux/x11/press_lock.h"
#include "linux/x11/read_session.h"
#include "linux/x11/serve_clipboard.h"
#include "linux/x11/serve_connection.h"

namespace {

using namespace clipquote;

// Every byte of `descriptor` until its end, held once (the serving process
// keeps what is held when it starts).
std::expected<GrowingBytes, PressResult> ReadAll(int descriptor, const char* what) {
  constexpr std::size_t kLeastRead = 65536;
  GrowingBytes bytes;
  struct stat file{};
  // Room for the end too: the read that finds it needs no more. A pipe's
  // text grows as it comes, without being copied.
  if (fstat(descriptor, &file) == 0 && S_ISREG(file.st_mode) &&
      !bytes.Reserve(static_cast<std::size_t>(file.st_size) + 1)) {
    return std::unexpected(Failed(ExitStatus::kOutOfMemory, std::string("no memory for ") + what));
  }
  for (;;) {
    char* room = bytes.SpareRoom(bytes.capacity() > bytes.size() ? 1 : kLeastRead);
    if (room == nullptr) {
      return std::unexpected(Failed(ExitStatus::kOutOfMemory, std::string("no memory for ") + what));
    }
    const ssize_t got = read(descriptor, room, bytes.capacity() - bytes.size());
    if (got == 0) {
      break;
    }
    if (got < 0 && errno != EINTR) {
      return std::unexpected(
          Failed(ExitStatus::kReadFailed, std::string(what) + " could not be read: " + std::strerror(errno)));
    }
    if (got > 0) {
      bytes.Extend(static_cast<std::size_t>(got));
    }
  }
  return bytes;
}

struct Options {
  const char* hintFile = nullptr;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--hint" && i + 1 < argc) {
      options.hintFile = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// On X, under the display's press lock, as a press.
PressResult ServeOnX11(x11::ServedText served) {
  std::expected<x11::XDisplay, std::string> display = x11::ConnectToDisplay(x11::ServerDeadline());
  if (!display) {
    return Failed(ExitStatus::kNoClipboard, display.error());
  }
  // As a press: not while another press reads the clipboard, or has yet to
  // leave its text on it.
  const auto lock = x11::PressLock::Take(display->connection.get(), display->root);
  if (!lock) {
    return lock.error();
  }
  return x11::ServeClipboard(std::move(served), kSecretLifetime);
}

PressResult ServeOnWayland(x11::ServedText served) {
  const auto lock = wayland::PressLock::Take(wayland::kPressLockBound);
  if (!lock) {
    return lock.error();
  }
  auto connection = wayland::ConnectToClipboard();
  if (!connection) {
    return connection.error();
  }
  // Served as a press's text: unless another program copies from now on.
  const std::uint64_t now = connection->device->contentsNamed();
  return wayland::ServeWaylandClipboard(*connection, now, served.text, std::move(served.passwordHint), kSecretLifetime);
}

PressResult Serve(const Options& options) {
  x11::ServedText served;
  if (options.hintFile) {
    const int hint = open(options.hintFile, O_RDONLY | O_CLOEXEC);
    if (hint < 0) {
      return Failed(ExitStatus::kReadFailed, std::string("the hint file could not be opened: ") + std::strerror(errno));
    }
    auto bytes = ReadAll(hint, "the hint file");
    close(hint);
    if (!bytes) {
      return bytes.error();
    }
    served.passwordHint = std::string(bytes->view());
  }
  auto text = ReadAll(STDIN_FILENO, "standard input");
  if (!text) {
    return text.error();
  }
  if (text->empty()) {
    return Succeeded();  // nothing to serve: the clipboard stays as it was
  }
  served.text = std::move(*text);
  return WaylandClipboardReachable() ? ServeOnWayland(std::move(served)) : ServeOnX11(std::move(served));
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    (void)std::fprintf(stderr, "usage: clipquote-serve [--hint FILE] < TEXT\n");
    return static_cast<int>(ExitStatus::kInternalError);
  }
  const PressResult result = Serve(*options);
  if (result.status != ExitStatus::kSuccess) {
    (void)std::fprintf(stderr, "clipquote-serve: %s\n", result.why.c_str());
  }
  return static_cast<int>(result.status);
}
