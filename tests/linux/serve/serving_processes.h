#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace serve_test {

// The live processes (not ended, not zombies) that run the program at
// `path` on `display` (DISPLAY in their environment): a press's serving
// processes are copies of the press.
std::vector<pid_t> ProcessesOn(const std::string& path, const std::string& display);

// Whether process `pid` (any process's, not only a child's) ended within
// `bound`.
bool EndsWithin(pid_t pid, std::chrono::milliseconds bound);

}  // namespace serve_test
