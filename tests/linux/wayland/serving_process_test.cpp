#include "linux/serving_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "linux/wayland/bounded_pipe.h"
#include "linux/wayland/owned_fd.h"

namespace clipquote {
namespace {

using namespace std::chrono_literals;

TEST(StartServingProcess, ReturnsOnceTheProcessOwnsTheClipboard) {
  const PressResult result = StartServingProcess(
      [](ServingReport& report) {
        report.Owned();
        return 0;
      },
      5s);
  EXPECT_EQ(result.status, ExitStatus::kSuccess) << result.why;
}

TEST(StartServingProcess, SaysWhyTheProcessCouldNotOwnIt) {
  // A process that reports gets a bound that a busy machine keeps; the one
  // that never does is waited for a moment only.
  struct Case {
    std::function<int(ServingReport&)> serve;
    ExitStatus status;
    std::string why;
    std::chrono::milliseconds bound = 10s;
  };
  const Case cases[] = {
      {[](ServingReport& report) {
         report.NotOwned("the compositor said no");
         return 1;
       },
       ExitStatus::kWriteFailed, "the compositor said no"},
      {[](ServingReport& report) {
         report.NotOwned("another program copied meanwhile", ExitStatus::kNewerCopy);
         return 1;
       },
       ExitStatus::kNewerCopy, "another program copied meanwhile"},
      {[](ServingReport& report) {
         report.NotOwned("", ExitStatus::kNewerCopy);
         return 1;
       },
       ExitStatus::kNewerCopy, ""},
      {[](ServingReport&) { return 1; }, ExitStatus::kWriteFailed,
       "the process that was to serve the quoted text ended first"},
      {[](ServingReport&) {
         pause();  // never reports: killed once the bound has passed
         return 0;
       },
       ExitStatus::kWriteFailed, "the quoted text could not be served in time: the clipboard left as it was", 200ms},
  };
  for (const Case& each : cases) {
    const PressResult result = StartServingProcess(each.serve, each.bound);
    EXPECT_EQ(result.status, each.status) << each.why;
    EXPECT_EQ(result.why, each.why);
  }
}

// The press's connection, passed on: the serving process writes through it,
// and what the press writes to its own copy afterwards reaches no one.
TEST(StartServingProcess, PassesADescriptorThatThePressNoLongerReaches) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const wayland::OwnedFd reading(ends[0]);
  const wayland::OwnedFd writing(ends[1]);
  const PressResult result = StartServingProcess(
      [&](ServingReport& report) {
        report.Owned();
        return write(writing.get(), "served", 6) == 6 ? 0 : 1;
      },
      5s, writing.get());
  ASSERT_EQ(result.status, ExitStatus::kSuccess) << result.why;
  EXPECT_EQ(write(writing.get(), "press", 5), 5);
  GrowingBytes got;
  EXPECT_EQ(wayland::ReadToEnd(reading.get(), got, 5s, 5s), wayland::ReadEnd::kEnded);
  EXPECT_EQ(got.view(), "served");
}

}  // namespace
}  // namespace clipquote
