#include "linux/serving_process.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <string>

#include "linux/ready_within.h"

namespace clipquote {
namespace {

constexpr char kOwned = 'O';
constexpr char kNotOwned = 'N';

void WriteReport(int pipe, std::string_view report) {
  while (!report.empty()) {
    const ssize_t put = ::write(pipe, report.data(), report.size());
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return;  // the press is gone: no one is left to tell
    }
    report.remove_prefix(static_cast<std::size_t>(put));
  }
}

// Its mark, the press's status, then why: three writes, which the press
// reads until the pipe closes (one string made of them meets a false
// -Wrestrict of GCC 12 at -O3).
void WriteNotOwned(int pipe, ExitStatus status, std::string_view why) {
  const auto code = static_cast<char>(status);
  WriteReport(pipe, std::string_view(&kNotOwned, 1));
  WriteReport(pipe, std::string_view(&code, 1));
  WriteReport(pipe, why);
}

// Closes the descriptors from `first` to `last`, never a standard stream.
void CloseBetween(int first, int last) {
  first = std::max(first, 3);
  if (first <= last) {
    ::close_range(static_cast<unsigned>(first), static_cast<unsigned>(last), 0);
  }
}

// The serving process keeps the report's pipe alone (at 3, or at 4 when
// `passed` is at 3), `passed` where it is (libwayland knows its connection
// by its number), and /dev/null for its standard streams: not the press's
// lock, its other connections, nor the pipe that a hotkey daemon or a shell
// reads the press's output from.
int KeepReportAlone(int report, int passed) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int stream = 0; stream <= 2; ++stream) {
    if (stream != passed) {
      ::dup2(nothing, stream);
    }
  }
  const int kept = passed == 3 ? 4 : 3;
  ::dup2(report, kept);
  const auto [low, high] = std::minmax(kept, passed);
  CloseBetween(3, low - 1);
  CloseBetween(low + 1, high - 1);
  CloseBetween(high + 1, std::numeric_limits<int>::max());
  return kept;
}

[[noreturn]] void BecomeServingProcess(const std::function<int(ServingReport&)>& serve, int report, int passed) {
  ::setsid();
  const pid_t server = ::fork();
  if (server != 0) {
    if (server < 0) {
      WriteNotOwned(report, ExitStatus::kWriteFailed, "no process could be started to serve the quoted text");
    }
    ::_exit(0);
  }
  if (::chdir("/") != 0) {
    ::_exit(1);
  }
  // A reader gone mid-text, or a lost connection, is an error to handle,
  // not a signal that ends the serving.
  static_cast<void>(::signal(SIGPIPE, SIG_IGN));
  int status = 0;
  {
    ServingReport told(KeepReportAlone(report, passed));
    status = serve(told);
  }
  ::_exit(status);
}

// What the serving process reported, until it closed the pipe; nothing when
// the deadline came first.
std::optional<std::string> ReportBy(int pipe, std::chrono::steady_clock::time_point deadline) {
  std::string report;
  char chunk[512];
  for (;;) {
    if (!ReadyBefore(pipe, POLLIN, deadline)) {
      return std::nullopt;
    }
    const ssize_t got = ::read(pipe, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return report;
    }
    report.append(chunk, static_cast<std::size_t>(got));
  }
}

// The press's copy of what it passed to the serving process becomes
// /dev/null: what the press still writes to it (its connection's last
// requests, as it tears the connection down) goes nowhere, and its close
// closes nothing of the serving process's.
void LeadNowhere(int passed) {
  if (passed < 0) {
    return;
  }
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing >= 0) {
    ::dup3(nothing, passed, O_CLOEXEC);
    ::close(nothing);
  }
}

}  // namespace

void ServingReport::Owned() {
  WriteReport(pipe_, std::string_view(&kOwned, 1));
  Close();
}

void ServingReport::NotOwned(std::string_view why, ExitStatus status) {
  WriteNotOwned(pipe_, status, why);
  Close();
}

void ServingReport::Close() {
  if (pipe_ >= 0) {
    ::close(pipe_);
    pipe_ = -1;
  }
}

PressResult StartServingProcess(const std::function<int(ServingReport&)>& serve, std::chrono::milliseconds bound,
                                int passed) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // What the caller freed before (the original text, the room it was read
  // into) the allocator may have kept: given back before the fork, it is not
  // the serving process's either.
  static_cast<void>(malloc_trim(0));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    return Failed(ExitStatus::kWriteFailed, "no pipe could be made to start serving the quoted text");
  }
  const pid_t session = ::fork();
  if (session < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return Failed(ExitStatus::kWriteFailed, "no process could be started to serve the quoted text");
  }
  if (session == 0) {
    ::close(ends[0]);
    BecomeServingProcess(serve, ends[1], passed);
  }
  ::close(ends[1]);
  LeadNowhere(passed);
  int ignored = 0;
  ::waitpid(session, &ignored, 0);  // it ends as soon as it has started the serving process
  const std::optional<std::string> report = ReportBy(ends[0], deadline);
  ::close(ends[0]);
  if (report && !report->empty() && report->front() == kOwned) {
    return Succeeded();
  }
  // Late, it must not take the clipboard after all: it is in the process
  // group of the session that its parent started, which bears that id.
  ::kill(-session, SIGKILL);
  if (!report) {
    return Failed(ExitStatus::kWriteFailed,
                  "the quoted text could not be served in time: the clipboard left as it was");
  }
  if (report->size() < 2) {
    return Failed(ExitStatus::kWriteFailed, "the process that was to serve the quoted text ended first");
  }
  return Failed(static_cast<ExitStatus>((*report)[1]), report->substr(2));
}

}  // namespace clipquote
