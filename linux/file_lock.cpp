#include "linux/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace clipquote {
namespace {

// A directory opened by this process, closed when it goes.
class OpenDirectory {
 public:
  explicit OpenDirectory(int fd) : fd_(fd) {}
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  ~OpenDirectory() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// `path` opened, when it is a directory of this user's that no one else may
// enter (mode 0700, as the XDG rules require of the runtime directory); -1
// otherwise. Looked at once opened, not by its name: the name may be made to
// lead elsewhere between a look and an open, the open directory may not.
int OpenPrivateDirectory(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  struct stat directory{};
  if (::fstat(fd, &directory) != 0 || !S_ISDIR(directory.st_mode) || directory.st_uid != ::geteuid() ||
      (directory.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::expected<std::optional<FileLock>, PressResult> FileLock::Take(const std::string& directory,
                                                                   const std::string& name,
                                                                   std::chrono::milliseconds bound,
                                                                   std::string_view busy,
                                                                   const std::function<void()>& onWait) {
  const OpenDirectory own(OpenPrivateDirectory(directory));
  if (own.get() < 0) {
    return std::nullopt;
  }
  const std::string path = directory + "/" + name;
  FileLock lock(::openat(own.get(), name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (lock.fd_ < 0) {
    return std::unexpected(
        Failed(ExitStatus::kInternalError, "the press lock " + path + " could not be opened: " + std::strerror(errno)));
  }
  // flock itself has no bound: it is tried, and tried again a moment later.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  auto pause = std::chrono::milliseconds(1);
  while (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return std::unexpected(Failed(ExitStatus::kInternalError,
                                    "the press lock " + path + " could not be taken: " + std::strerror(errno)));
    }
    if (pause == std::chrono::milliseconds(1) && onWait) {
      onWait();
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::unexpected(Failed(ExitStatus::kClipboardBusy, std::string(busy)));
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return std::optional<FileLock>(std::move(lock));
}

FileLock::~FileLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace clipquote
