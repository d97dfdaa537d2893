#include "linux/serving_process.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "linux/detached_process.h"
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

// Its mark and the press's status, then why: separate writes, which the
// press reads until the pipe closes (one string made of them meets a false
// -Wrestrict of GCC 12 at -O3).
void WriteNotOwned(int pipe, ExitStatus status, std::string_view why) {
  const char marked[] = {kNotOwned, static_cast<char>(status)};
  WriteReport(pipe, std::string_view(marked, sizeof marked));
  WriteReport(pipe, why);
}

// The press's result from a report of not owning: its mark, status, why.
PressResult NotOwnedFrom(std::string_view report) {
  if (report.size() < 2) {
    return Failed(ExitStatus::kWriteFailed, "the process that was to serve the quoted text ended first");
  }
  return Failed(static_cast<ExitStatus>(report[1]), std::string(report.substr(2)));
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
                                int passed, const std::function<PressResult()>& unstarted) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // What the caller freed before (the original text, the room it was read
  // into) the allocator may have kept: given back before the fork, it is not
  // the serving process's either.
  static_cast<void>(malloc_trim(0));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    return unstarted ? unstarted()
                     : Failed(ExitStatus::kWriteFailed, "no pipe could be made to start serving the quoted text");
  }
  // The serving process keeps the report's pipe, and the connection passed
  // to it: nothing else of the press's.
  const int reportPipe = ends[1];
  const auto body = [&serve, reportPipe] {
    ServingReport told(reportPipe);
    return serve(told);
  };
  const std::optional<pid_t> serving =
      passed < 0 ? StartDetachedProcess({reportPipe}, body) : StartDetachedProcess({reportPipe, passed}, body);
  ::close(ends[1]);
  if (!serving) {
    ::close(ends[0]);
    return unstarted ? unstarted()
                     : Failed(ExitStatus::kWriteFailed, "no process could be started to serve the quoted text");
  }
  if (passed >= 0) {
    LeadNowhere(passed);
  }
  const std::optional<std::string> report = ReportBy(ends[0], deadline);
  ::close(ends[0]);
  if (report && !report->empty() && report->front() == kOwned) {
    return Succeeded();
  }
  // Late, it must not take the clipboard after all: it, and whatever it
  // started, are in the process group of its session, which bears its id;
  // it alone when it has not made its session yet. Its id is no other's: it
  // is this process's child, not waited for.
  ::kill(-*serving, SIGKILL);
  ::kill(*serving, SIGKILL);
  if (!report) {
    return Failed(ExitStatus::kWriteFailed,
                  "the quoted text could not be served in time: the clipboard left as it was");
  }
  return NotOwnedFrom(*report);
}

}  // namespace clipquote
