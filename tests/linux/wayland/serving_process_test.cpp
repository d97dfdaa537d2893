#include "linux/serving_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  struct Case {
    std::function<int(ServingReport&)> serve;
    ExitStatus status;
    std::string why;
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
       ExitStatus::kWriteFailed, "the quoted text could not be served in time: the clipboard left as it was"},
  };
  for (const Case& each : cases) {
    const PressResult result = StartServingProcess(each.serve, 200ms);
    EXPECT_EQ(result.status, each.status) << each.why;
    EXPECT_EQ(result.why, each.why);
  }
}

}  // namespace
}  // namespace clipquote
