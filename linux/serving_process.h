#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "linux/press_result.h"

namespace clipquote {

// What a serving process tells the press that started it, once: that it
// owns the clipboard, or why it could not take it. The press waits until
// the report's pipe is closed, which the report does.
class ServingReport {
 public:
  explicit ServingReport(int pipe) : pipe_(pipe) {}
  ServingReport(const ServingReport&) = delete;
  ServingReport& operator=(const ServingReport&) = delete;
  ~ServingReport() { Close(); }
  void Owned();
  // The press ends with `status` and `why`.
  void NotOwned(std::string_view why, ExitStatus status = ExitStatus::kWriteFailed);

 private:
  void Close();
  int pipe_;
};

// Starts `serve` in a process that outlives the press, to serve its text
// until another program takes the clipboard, and returns once it has
// reported owning it: kWriteFailed, with why, when it did not within
// `bound` (the clipboard is then as it was), or the status it reported
// with why. The process is the first of a session of its own (no
// terminal), the press's child, never waited for (detached_process.h), its
// standard streams on /dev/null, every
// descriptor of the press closed but its report's and `passed`, when there
// is one (the press's connection, which the serving process goes on with).
// The press's own copy of `passed` then leads nowhere (/dev/null): whatever
// the press does with it afterwards, such as tearing down its connection,
// reaches no one. It is a copy of this one (fork): call it from a single
// thread, with no other large text alive. `serve`'s result is its status.
// When no process could be started, `unstarted` (when given) is what the
// press does instead, and its result the press's.
PressResult StartServingProcess(const std::function<int(ServingReport&)>& serve, std::chrono::milliseconds bound,
                                int passed = -1, const std::function<PressResult()>& unstarted = {});

}  // namespace clipquote
