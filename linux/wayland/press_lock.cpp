#include "linux/wayland/press_lock.h"

#include <cstdlib>
#include <string>
#include <utility>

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
  auto lock = FileLock::Take(DisplaySocketPath() + "-clipquote.lock", bound,
                             "another clipquote press held this Wayland display's clipboard for " +
                                 std::to_string(bound.count() / 1000) + " s: nothing quoted");
  if (!lock) {
    return std::unexpected(std::move(lock.error()));
  }
  return PressLock(std::move(*lock));
}

}  // namespace clipquote::wayland
