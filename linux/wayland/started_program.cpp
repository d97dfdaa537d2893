/*
 * Starts a program with chosen pipes, waits for it and collects its errors, and looks programs up
 * on PATH. Start makes the pipes, spawns, and opens a pidfd on the child; WaitForExit polls that
 * pidfd and then reaps. An exitStatus_ that is set means the child is reaped and its pid may
 * belong to another process, so the destructor signals only while it is unset and pid_ is
 * positive.
 */
#include "linux/wayland/started_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "linux/wayland/ready_within.h"

extern char** environ;

namespace clipquote::wayland {
namespace {

// An end that was not made holds -1, which SpawnSetup's Stream turns into /dev/null.
struct Pipe {
  OwnedFd reading;
  OwnedFd writing;
};

std::expected<Pipe, std::string> MakePipe() {
  int ends[2];
  // Close-on-exec: no program started later inherits this process's end.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    return std::unexpected(std::string("no pipe: ") + std::strerror(errno));
  }
  return Pipe{OwnedFd(ends[0]), OwnedFd(ends[1])};
}

// The file actions and attributes of a spawn, freed when it goes.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    // A program starts with the signals as it expects them, whatever this
    // process ignores or blocks.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    // The two signal sets above are ignored unless these flags are set.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  // Stream `target` of the program: the pipe end `fd`, or /dev/null.
  void Stream(int target, int fd, int nullFlags) {
    if (fd >= 0) {
      // The duplicate does not inherit close-on-exec, so the stream survives the exec while the
      // pipe's original ends close.
      posix_spawn_file_actions_adddup2(&actions_, fd, target);
    } else {
      posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", nullFlags, 0);
    }
  }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// An exit with 3 gives 3; death by SIGKILL, signal 9, gives 137.
int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace

std::expected<StartedProgram, std::string> StartedProgram::Start(const std::vector<std::string>& argv,
                                                                 ProgramStreams streams) {
  Pipe input, output, errors;
  // The pairs hold pointers, so the pipes filled are the ones declared above. If a later pipe
  // fails, those already made are closed on return.
  for (auto [wanted, pipe] : {std::pair{streams.input, &input}, {streams.output, &output}, {streams.errors, &errors}}) {
    if (wanted) {
      auto made = MakePipe();
      if (!made) {
        return std::unexpected(made.error());
      }
      *pipe = std::move(*made);
    }
  }
  SpawnSetup setup;
  setup.Stream(STDIN_FILENO, input.reading.get(), O_RDONLY);
  setup.Stream(STDOUT_FILENO, output.writing.get(), O_WRONLY);
  setup.Stream(STDERR_FILENO, errors.writing.get(), O_WRONLY);

  std::vector<char*> arguments;
  for (const std::string& argument : argv) {
    // Borrowed pointers: argv must stay unchanged until the spawn returns. The cast is there
    // because posix_spawnp takes char*.
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int failure = posix_spawnp(&pid, arguments[0], setup.actions(), setup.attributes(), arguments.data(), environ);
  if (failure != 0) {
    return std::unexpected(argv[0] + " could not be started: " + std::strerror(failure));
  }
  // The pid still names this child, since a child that has not been reaped keeps its pid.
  OwnedFd pidfd(pidfd_open(pid, 0));
  if (!pidfd) {
    // Copied before kill and waitpid, either of which may overwrite errno.
    const std::string why = std::strerror(errno);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::unexpected(argv[0] + " could not be watched: " + why);
  }
  // Only this process's ends move on. The child's ends close here with the Pipe objects; a writing
  // end kept open would hold back the end of file on output and errors.
  return StartedProgram(pid, std::move(pidfd), std::move(input.writing), std::move(output.reading),
                        std::move(errors.reading));
}

StartedProgram::StartedProgram(pid_t pid, OwnedFd pidfd, OwnedFd input, OwnedFd output, OwnedFd errors)
    : pid_(pid), pidfd_(std::move(pidfd)), input_(std::move(input)), output_(std::move(output)),
      errors_(std::move(errors)) {}

// The pid of -1 left behind keeps the moved-from object's destructor from killing the program.
StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), pidfd_(std::move(other.pidfd_)), input_(std::move(other.input_)),
      output_(std::move(other.output_)), errors_(std::move(other.errors_)), exitStatus_(other.exitStatus_) {}

StartedProgram::~StartedProgram() {
  if (pid_ > 0 && !exitStatus_) {
    // Its own pid until it is reaped below: the signal cannot reach another.
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::optional<int> StartedProgram::WaitForExit(std::chrono::milliseconds bound) {
  // A child can be reaped only once, so later calls answer from the stored status.
  if (exitStatus_) {
    return exitStatus_;
  }
  // The pidfd turns readable when the program has ended.
  if (!ReadyWithin(pidfd_.get(), POLLIN, bound)) {
    return std::nullopt;
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      return std::nullopt;
    }
  }
  exitStatus_ = StatusOf(status);
  return exitStatus_;
}

std::string StartedProgram::ErrorsSoFar() {
  std::string said;
  if (!errors_) {
    return said;
  }
  pollfd readable{errors_.get(), POLLIN, 0};
  char chunk[512];
  // A poll with timeout 0 asks without waiting. The size is checked before each read of up to 512
  // bytes, so the result can pass 4096 slightly, to 4607 at most.
  while (said.size() < 4096 && ::poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) != 0) {
    const ssize_t got = ::read(errors_.get(), chunk, sizeof chunk);
    if (got <= 0) {
      break;
    }
    said.append(chunk, static_cast<std::size_t>(got));
  }
  // Trailing newlines go first, so "a\nb\n" becomes "a b" without a space at the end.
  while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) {
    said.pop_back();
  }
  for (char& c : said) {
    if (c == '\n') {
      c = ' ';
    }
  }
  return said;
}

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  for (;;) {
    const std::size_t colon = rest.find(':');
    // For the last entry colon is npos, and substr takes all that is left.
    std::string directory(rest.substr(0, colon));
    if (directory.empty()) {
      // An empty entry in PATH means the current directory, as the middle one in "/bin::/usr/bin".
      directory = ".";
    }
    const std::string candidate = directory + "/" + name;
    struct stat status {};
    // Directories commonly pass the X_OK check too, hence the test for a regular file.
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    if (colon == std::string_view::npos) {
      return false;
    }
    // After a trailing colon the rest is empty, which gives one more round for the current
    // directory.
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace clipquote::wayland
