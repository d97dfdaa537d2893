/*
 * Starts a program with pipes on its standard input and output, and bounds the waits for its
 * output and its end. A test either talks to it step by step through Write, ReadLine and
 * WaitForEnd, or hands the whole exchange to Run, which feeds the input and gathers the output in
 * one poll loop. The waits for the end rest on a pidfd, which turns readable when the child ends,
 * and on status_, which is set once the child is reaped and stops later signals to its pid.
 */
#include "tests/linux/serve/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace serve_test {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Rounded up, so that 0.4 ms left gives 1 and not an early 0. A deadline that has passed gives
  // 0, since poll takes a negative timeout as no bound at all.
  return left > 0 ? static_cast<int>(left) : 0;
}

void Close(int& descriptor) {
  if (descriptor >= 0) {
    close(descriptor);
    descriptor = -1;
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, bool quiet) {
  int in[2];
  int out[2];
  // Close-on-exec keeps these ends out of other programs the test starts, where a stray copy of
  // in[1] would hold back this child's end of input. The copies dup2 makes lack the flag and
  // survive the exec.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<char*> arguments;
  for (const std::string& argument : argv) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);
  const pid_t test = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Ended with the test, however it ends (a test that crashed too), so
    // that no X server of its outlives it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Had the test died before the prctl call, no signal would follow; a changed parent pid shows
    // that.
    if (getppid() != test) {
      _exit(127);
    }
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (quiet) {
      const int nothing = open("/dev/null", O_WRONLY);
      dup2(nothing, 2);
    }
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  // If the test kept out[1] open, its reads would not see the end of the output.
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
  if (pid_ < 0) {
    throw std::runtime_error("could not start " + argv[0]);
  }
  pidfd_ = pidfd_open(pid_, 0);
  signal(SIGPIPE, SIG_IGN);  // a child that ended early closes its input
}

ChildProcess::~ChildProcess() {
  if (!status_) {
    Kill();
    WaitForEnd(std::chrono::seconds(30));
  }
  Close(input_);
  Close(output_);
  Close(pidfd_);
}

void ChildProcess::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(input_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ChildProcess::CloseInput() { Close(input_); }

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds bound) {
  const Clock::time_point deadline = Clock::now() + bound;
  for (;;) {
    // What follows the LF stays for the next call: from "a\nb" this returns "a" and keeps "b".
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd readable{output_, POLLIN, 0};
    if (poll(&readable, 1, MillisecondsUntil(deadline)) <= 0) {
      return std::nullopt;
    }
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) {
      return std::nullopt;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<int> ChildProcess::WaitForEnd(std::chrono::milliseconds bound) {
  if (status_) {
    return status_;
  }
  pollfd ended{pidfd_, POLLIN, 0};
  if (poll(&ended, 1, static_cast<int>(bound.count())) <= 0) {
    return std::nullopt;
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  // An exit with 3 gives 3, an end by signal 15 gives 143.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_;
}

void ChildProcess::Kill(int signal) {
  if (!status_) {
    kill(pid_, signal);
  }
}

Outcome Run(const std::vector<std::string>& argv, std::string_view input, std::chrono::milliseconds bound,
            bool quiet) {
  const Clock::time_point deadline = Clock::now() + bound;
  ChildProcess child(argv, quiet);
  // A large input can fill the pipe while the child itself waits for its output to be read; a
  // blocking write would leave both stuck.
  fcntl(child.input_, F_SETFL, O_NONBLOCK);
  Outcome outcome;
  if (input.empty()) {
    child.CloseInput();
  }
  bool reading = true;
  while (reading) {
    pollfd streams[2] = {{child.output_, POLLIN, 0}, {child.input_, POLLOUT, 0}};
    const int ready = poll(streams, child.input_ >= 0 ? 2 : 1, MillisecondsUntil(deadline));
    if (ready <= 0) {
      throw std::runtime_error(argv[0] + " did not end in time");
    }
    if (streams[0].revents != 0) {
      char buffer[65536];
      const ssize_t got = read(child.output_, buffer, sizeof buffer);
      reading = got > 0;
      outcome.output.append(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    if (child.input_ >= 0 && streams[1].revents != 0) {
      const ssize_t written = write(child.input_, input.data(), input.size());
      if (written > 0) {
        input.remove_prefix(static_cast<std::size_t>(written));
      }
      if (written < 0 || input.empty()) {
        child.CloseInput();
      }
    }
  }
  // A child may close its output first and still read on, so it needs the end of its input before
  // the wait.
  child.CloseInput();
  const std::optional<int> status = child.WaitForEnd(std::chrono::milliseconds(MillisecondsUntil(deadline)));
  if (!status) {
    throw std::runtime_error(argv[0] + " did not end in time");
  }
  outcome.status = *status;
  return outcome;
}

}  // namespace serve_test
