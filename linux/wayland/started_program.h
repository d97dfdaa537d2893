#pragma once

#include <sys/types.h>

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "linux/wayland/owned_fd.h"

namespace clipquote::wayland {

// Where a started program's standard input, output and error go: a pipe to
// or from this process, or /dev/null.
struct ProgramStreams {
  bool input = false;
  bool output = false;
  bool errors = false;
};

// A program started from its argv (never through a shell), found on PATH.
// One still running when this object goes is killed, and always reaped, so
// that a failed press leaves no process behind.
class StartedProgram {
 public:
  // The program, or why it could not be started.
  static std::expected<StartedProgram, std::string> Start(const std::vector<std::string>& argv,
                                                          ProgramStreams streams);
  StartedProgram(StartedProgram&& other) noexcept;
  StartedProgram& operator=(StartedProgram&&) = delete;
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  ~StartedProgram();

  // This end of each pipe asked for; -1 for a stream that has none.
  int input() const { return input_.get(); }
  int output() const { return output_.get(); }
  int errors() const { return errors_.get(); }
  // Closes this end of its standard input: the program reads its end.
  void CloseInput() { input_.reset(); }

  // Its exit status (its signal as 128 + N) once it has ended, waiting at
  // most `bound`; nothing when it is still running then.
  std::optional<int> WaitForExit(std::chrono::milliseconds bound);
  // What it wrote on standard error so far, as one line, without waiting.
  std::string ErrorsSoFar();

 private:
  StartedProgram(pid_t pid, OwnedFd pidfd, OwnedFd input, OwnedFd output, OwnedFd errors);

  pid_t pid_;
  OwnedFd pidfd_;
  OwnedFd input_;
  OwnedFd output_;
  OwnedFd errors_;
  std::optional<int> exitStatus_;
};

// Whether PATH has an executable file of that name.
bool ProgramOnPath(const std::string& name);

}  // namespace clipquote::wayland
