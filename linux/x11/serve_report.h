#pragma once

#include <string_view>

#include "linux/press_result.h"
#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// What the serving process tells the press through a pipe, once: that it
// owns the clipboard, or why it could not take it.
void ReportOwned(int pipe);
void ReportNotOwned(int pipe, std::string_view why);

// The press's side: the serving process's report, read by `deadline`. A
// process that ended without one, or did not send it in time, failed.
PressResult AwaitReport(int pipe, Clock::time_point deadline);

}  // namespace clipquote::x11
