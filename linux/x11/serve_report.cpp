/*
 * Passes one message through a pipe: a byte for the outcome, then the reason if it was a failure.
 * No length is sent, so the reader has its result only when the last copy of the writing end is
 * closed. A writer must therefore close its end, or exit, soon after reporting.
 */
#include "linux/x11/serve_report.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

namespace clipquote::x11 {

namespace {

constexpr char kOwned = 'O';
constexpr char kNotOwned = 'N';

void WriteAll(int pipe, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(pipe, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;  // the press is gone: there is no one left to tell
    }
    // A write may take only part of the bytes; the rest goes out on the next turn.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Everything written into `pipe` until its writer closes it; nothing when
// `deadline` came first.
std::optional<std::string> ReadUntilClosed(int pipe, Clock::time_point deadline) {
  std::string message;
  char buffer[512];
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd readable{pipe, POLLIN, 0};
    // With no time left, poll is skipped and 0 stands for its timeout, which the deadline test
    // below turns into the end of the wait.
    const int ready = left > 0 ? poll(&readable, 1, static_cast<int>(std::min<long long>(left, 60'000))) : 0;
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      // Zero before the deadline is only the end of a 60-second slice.
      if (ready == 0 && Clock::now() < deadline) {
        continue;
      }
      return std::nullopt;
    }
    const ssize_t got = read(pipe, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // Zero means the writing end is closed. A failed read ends the message too, and AwaitReport
    // judges what came until then.
    if (got <= 0) {
      return message;
    }
    message.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

void ReportOwned(int pipe) { WriteAll(pipe, std::string_view(&kOwned, 1)); }

void ReportNotOwned(int pipe, std::string_view why) {
  std::string message(1, kNotOwned);
  message.append(why);
  WriteAll(pipe, message);
}

PressResult AwaitReport(int pipe, Clock::time_point deadline) {
  const std::optional<std::string> report = ReadUntilClosed(pipe, deadline);
  if (!report) {
    return Failed(ExitStatus::kWriteFailed, "the X server did not let the quoted text be served in time");
  }
  // A process that exits closes its pipe, so ending without a report shows up as an empty message.
  // This test must precede front(), which needs at least one character.
  if (report->empty()) {
    return Failed(ExitStatus::kWriteFailed, "the process that was to serve the quoted text ended first");
  }
  if (report->front() == kOwned) {
    return Succeeded();
  }
  // The reason follows the first byte: "Nbusy" gives "busy".
  return Failed(ExitStatus::kWriteFailed, report->substr(1));
}

}  // namespace clipquote::x11
