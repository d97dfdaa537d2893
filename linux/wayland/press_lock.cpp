#include "linux/wayland/press_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace clipquote::wayland {
namespace {

// The display's socket, as libwayland finds it: WAYLAND_DISPLAY itself when
// it is a path, else that name in XDG_RUNTIME_DIR.
std::string DisplaySocketPath() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  std::string name = display != nullptr && *display != '\0' ? display : "wayland-0";
  if (name.front() == '/') {
    return name;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return std::string(runtime != nullptr ? runtime : "") + "/" + name;
}

}  // namespace

std::expected<PressLock, PressResult> PressLock::Take(std::chrono::milliseconds bound) {
  // Not the compositor's own "<socket>.lock": the compositor holds that one
  // as long as it runs.
  const std::string path = DisplaySocketPath() + "-clipquote.lock";
  OwnedFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file) {
    return std::unexpected(
        Failed(ExitStatus::kInternalError, "the press lock " + path + " could not be opened: " + std::strerror(errno)));
  }
  // flock itself has no bound: it is tried, and tried again a moment later.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  auto pause = std::chrono::milliseconds(1);
  while (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return std::unexpected(Failed(ExitStatus::kInternalError,
                                    "the press lock " + path + " could not be taken: " + std::strerror(errno)));
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::unexpected(
          Failed(ExitStatus::kClipboardBusy, "another clipquote press held this Wayland display's clipboard for " +
                                                 std::to_string(bound.count() / 1000) + " s: nothing quoted"));
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return PressLock(std::move(file));
}

}  // namespace clipquote::wayland
