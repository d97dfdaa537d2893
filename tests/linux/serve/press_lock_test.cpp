// The display's press lock: presses that overlap take turns, so that the
// second quotes what the first left (press_fixture is a press the test tells
// when to go on).
#include <gtest/gtest.h>

#include "linux/quoted_text.h"
#include "quoting/quoting.h"
#include "tests/linux/serve/private_x_server.h"
#include "tests/linux/serve/serving.h"

namespace serve_test {
namespace {

constexpr auto kBound = std::chrono::seconds(30);

std::string QuotedOnce(const std::string& text) {
  return clipquote::QuoteText(text, quoting::ChoosePrefix(std::string_view())).value();
}

class PressLockTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ServeText(kOriginal).status, 0); }

  // A press started, once it has taken the lock and read the clipboard.
  std::unique_ptr<ChildProcess> LockedPress() {
    auto press = std::make_unique<ChildProcess>(std::vector<std::string>{PressFixture()});
    EXPECT_EQ(press->ReadLine(kBound), "locked");
    EXPECT_EQ(press->ReadLine(kBound), "read");
    return press;
  }

  static std::optional<int> Finish(ChildProcess& press) {
    press.Write("go\n");
    return press.WaitForEnd(kBound);
  }

  static constexpr const char* kOriginal = "original\nlines\n";
  PrivateXServer server_;
};

TEST_F(PressLockTest, APressThatOverlapsAnotherQuotesItsResult) {
  const auto first = LockedPress();
  ChildProcess second({PressFixture()});
  EXPECT_EQ(second.ReadLine(kBound), "waiting");
  EXPECT_EQ(Finish(*first), 0);
  EXPECT_EQ(second.ReadLine(kBound), "locked");
  EXPECT_EQ(second.ReadLine(kBound), "read");
  EXPECT_EQ(Finish(second), 0);
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), QuotedOnce(QuotedOnce(kOriginal)));
}

TEST_F(PressLockTest, APressThatDiesReleasesTheLock) {
  const auto first = LockedPress();
  ChildProcess second({PressFixture()});
  EXPECT_EQ(second.ReadLine(kBound), "waiting");
  first->Kill();
  EXPECT_EQ(second.ReadLine(kBound), "locked");
  EXPECT_EQ(second.ReadLine(kBound), "read");
  EXPECT_EQ(Finish(second), 0);
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), QuotedOnce(kOriginal));
}

TEST_F(PressLockTest, AWaitBeyondItsBoundIsBusyAndLeavesTheClipboard) {
  const auto first = LockedPress();
  ChildProcess second({PressFixture(), "200"});
  EXPECT_EQ(second.ReadLine(kBound), "waiting");
  EXPECT_EQ(second.WaitForEnd(kBound), 2);
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), kOriginal);
  EXPECT_EQ(Finish(*first), 0);
}

// clipquote-serve is a press too: it leaves its text once the press before
// it has left its own.
TEST_F(PressLockTest, ServingWaitsForThePressThatHoldsTheLock) {
  const auto press = LockedPress();
  ChildProcess serve({ServeProgram()});
  serve.Write("served");
  serve.CloseInput();
  EXPECT_EQ(Finish(*press), 0);
  EXPECT_EQ(serve.WaitForEnd(kBound), 0);
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "served");
}

}  // namespace
}  // namespace serve_test
