#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/linux/serve/child_process.h"

namespace serve_test {

// An Xvfb of the test's own, on a display it picked itself, named in this
// process's DISPLAY (and so in every program the test starts) while it
// runs. -noreset: a server that resets when its last client leaves would
// lose its selections between two programs.
class PrivateXServer {
 public:
  explicit PrivateXServer(const std::vector<std::string>& extraArguments = {});
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  ~PrivateXServer();

  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace serve_test
