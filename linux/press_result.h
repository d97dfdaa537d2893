#pragma once

#include <string>

#include "app/exit_status.h"

namespace clipquote {

// How a press on a Linux desktop ended: its status, and for a failure the
// one line that says why, for standard error.
struct PressResult {
  ExitStatus status = ExitStatus::kSuccess;
  std::string why;
};

inline PressResult Succeeded() { return {}; }
inline PressResult Failed(ExitStatus status, std::string why) { return {status, std::move(why)}; }

}  // namespace clipquote
