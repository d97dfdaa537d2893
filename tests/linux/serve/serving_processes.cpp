/*
 * Finds running processes through /proc and waits for a process to end through a pidfd. A process
 * counts when its exe link names the program and its environment holds the display, so the same
 * program on another display is left out.
 */
#include "tests/linux/serve/serving_processes.h"

#include <poll.h>
#include <sys/pidfd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace serve_test {

namespace {

// Entries in environ are separated by NUL. The NUL put in front lets the first entry match too,
// and searching for a whole entry keeps DISPLAY=:1 from matching DISPLAY=:10 or
// WAYLAND_DISPLAY=:1.
bool HasVariable(const std::filesystem::path& process, const std::string& assignment) {
  std::ifstream environment(process / "environ", std::ios::binary);
  const std::string variables{std::istreambuf_iterator<char>(environment), {}};
  const std::string nul(1, '\0');
  return (nul + variables).find(nul + assignment + nul) != std::string::npos;
}

}  // namespace

std::vector<pid_t> ProcessesOn(const std::string& path, const std::string& display) {
  std::vector<pid_t> found;
  std::error_code ignored;
  // The exe links hold resolved paths, so symlinks in `path` must be resolved before the two can
  // compare equal.
  const std::filesystem::path program = std::filesystem::canonical(path, ignored);
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    // A zombie, or a process that ended meanwhile, has no program any more.
    std::error_code gone;
    if (std::filesystem::read_symlink(entry.path() / "exe", gone) == program && !gone &&
        HasVariable(entry.path(), "DISPLAY=" + display)) {
      found.push_back(static_cast<pid_t>(std::stol(name)));
    }
  }
  return found;
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds bound) {
  const int process = pidfd_open(pid, 0);
  if (process < 0) {
    return true;  // ended already
  }
  // A pidfd becomes readable when its process ends; poll gives 0 when the bound passes first.
  pollfd ended{process, POLLIN, 0};
  const bool done = poll(&ended, 1, static_cast<int>(bound.count())) > 0;
  close(process);
  return done;
}

}  // namespace serve_test
