#include "tests/linux/serve/private_x_server.h"

#include <signal.h>

#include <cstdlib>
#include <stdexcept>

namespace serve_test {

PrivateXServer::PrivateXServer(const std::vector<std::string>& extraArguments) {
  // Xvfb names its display on standard output (-displayfd 1) once it takes
  // connections.
  std::vector<std::string> argv = {"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp"};
  argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
  server_ = std::make_unique<ChildProcess>(argv, true);
  const std::optional<std::string> number = server_->ReadLine(std::chrono::seconds(30));
  if (!number || number->empty()) {
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = ":" + *number;
  setenv("DISPLAY", display_.c_str(), 1);
}

PrivateXServer::~PrivateXServer() {
  // Asked to end, it removes its socket and lock file from /tmp.
  server_->Kill(SIGTERM);
  server_->WaitForEnd(std::chrono::seconds(30));
  unsetenv("DISPLAY");
}

}  // namespace serve_test
