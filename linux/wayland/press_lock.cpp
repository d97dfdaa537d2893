#include "linux/wayland/press_lock.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace clipquote::wayland {
namespace {

struct LockFile {
  std::string directory;
  std::string name;
};

// Beside the display's socket, as libwayland finds it: WAYLAND_DISPLAY
// itself when it is a path, else that name in XDG_RUNTIME_DIR. Not the
// compositor's own "<socket>.lock": the compositor holds that one as long as
// it runs.
LockFile DisplayLockFile() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  std::string socket = display != nullptr && *display != '\0' ? display : "wayland-0";
  if (socket.front() == '/') {
    const std::size_t slash = socket.rfind('/');
    return {slash == 0 ? "/" : socket.substr(0, slash), socket.substr(slash + 1) + "-clipquote.lock"};
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return {runtime != nullptr ? runtime : "", socket + "-clipquote.lock"};
}

}  // namespace

std::expected<PressLock, PressResult> PressLock::Take(std::chrono::milliseconds bound) {
  const LockFile lockFile = DisplayLockFile();
  auto lock = FileLock::Take(lockFile.directory, lockFile.name, bound,
                             "another clipquote press held this Wayland display's clipboard for " +
                                 std::to_string(bound.count() / 1000) + " s: nothing quoted");
  if (!lock) {
    return std::unexpected(std::move(lock.error()));
  }
  return PressLock(std::move(*lock));
}

}  // namespace clipquote::wayland
