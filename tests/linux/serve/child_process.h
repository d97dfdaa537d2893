#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serve_test {

struct Outcome {
  int status = -1;
  std::string output;
};

// A program started with `argv` (no shell), its standard input and output
// pipes of the test's, its standard error the test's own (or none, when
// `quiet`). Killed and waited for when this object goes, if it still runs.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv, bool quiet = false);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  void Write(std::string_view bytes);
  void CloseInput();
  // The next line of its output, without its LF; nothing once it ended
  // without one, or `bound` passed first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds bound);
  // Its exit status (128 + the signal that ended it), once it ended within
  // `bound`.
  std::optional<int> WaitForEnd(std::chrono::milliseconds bound);
  void Kill(int signal = 9);  // SIGKILL unless told

  pid_t pid() const { return pid_; }

 private:
  friend Outcome Run(const std::vector<std::string>& argv, std::string_view input,
                     std::chrono::milliseconds bound, bool quiet);

  pid_t pid_ = -1;
  int pidfd_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  std::optional<int> status_;
};

// Runs `argv` with `input` on its standard input, and returns its status and
// its standard output once it ends. Throws when it has not ended within
// `bound`. Its standard error is the test's, or none when `quiet`.
Outcome Run(const std::vector<std::string>& argv, std::string_view input = {},
            std::chrono::milliseconds bound = std::chrono::seconds(60), bool quiet = false);

}  // namespace serve_test
