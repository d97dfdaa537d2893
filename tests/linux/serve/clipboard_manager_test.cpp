// The hand-over to a clipboard manager (clipboard_manager_fixture, which
// converts each target it is asked to save, then serves them itself).
#include <gtest/gtest.h>

#include "tests/linux/serve/private_x_server.h"
#include "tests/linux/serve/serving.h"
#include "tests/linux/serve/serving_processes.h"

namespace serve_test {
namespace {

constexpr auto kBound = std::chrono::seconds(30);
// A password manager's mark whose value is not a secret's: handed over as
// any text is (a secret's is not).
constexpr const char* kOtherMark = "not a secret";

class ClipboardManagerTest : public testing::Test {
 protected:
  std::unique_ptr<ChildProcess> Manager(const char* mode) {
    auto manager = std::make_unique<ChildProcess>(std::vector<std::string>{ClipboardManagerFixture(), mode});
    EXPECT_EQ(manager->ReadLine(kBound), "ready");
    return manager;
  }

  std::vector<pid_t> ServingProcesses() const { return ProcessesOn(ServeProgram(), server_.display()); }

  PrivateXServer server_;
};

TEST_F(ClipboardManagerTest, TheManagerGetsTheTextAndTheHintAndServingEnds) {
  const auto manager = Manager("saves");
  ASSERT_EQ(ServeText("quoted\n", kOtherMark).status, 0);
  const std::vector<pid_t> serving = ServingProcesses();
  // Every text target and the hint.
  EXPECT_EQ(manager->ReadLine(kBound), "saved 5");
  for (const pid_t process : serving) {
    EXPECT_TRUE(EndsWithin(process, kBound));
  }
  EXPECT_TRUE(ServingProcesses().empty());
  for (const char* target : kTextTargets) {
    EXPECT_EQ(ClipboardAs(target), "quoted\n") << target;
  }
  EXPECT_EQ(ClipboardAs(kHintTarget), kOtherMark);
}

TEST_F(ClipboardManagerTest, NoHintIsInventedForTheManager) {
  const auto manager = Manager("saves");
  ASSERT_EQ(ServeText("quoted\n").status, 0);
  EXPECT_EQ(manager->ReadLine(kBound), "saved 4");
  EXPECT_EQ(ClipboardAs(kHintTarget), std::nullopt);
}

// A manager would keep a password manager's secret beyond its lifetime: it
// is not asked. The manager answers the requests to save in turn: the first
// it answers is for the text served after the secret (4 targets, no hint),
// which it saves; had it been asked for the secret, it would have answered
// that first (5 targets, or a refusal once the next text took the
// clipboard from under it).
TEST_F(ClipboardManagerTest, TheManagerIsNotAskedToSaveASecret) {
  const auto manager = Manager("saves");
  ASSERT_EQ(ServeText(">hunter2", "secret").status, 0);
  ASSERT_EQ(ServeText("quoted\n").status, 0);
  EXPECT_EQ(manager->ReadLine(kBound), "saved 4");
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "quoted\n");
}

// The manager's refusal reaches the serving process before xclip's request.
TEST_F(ClipboardManagerTest, ARefusingManagerLeavesTheTextServed) {
  const auto manager = Manager("refuses");
  ASSERT_EQ(ServeText("quoted\n", kOtherMark).status, 0);
  EXPECT_EQ(manager->ReadLine(kBound), "refused");
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "quoted\n");
  EXPECT_EQ(ClipboardAs(kHintTarget), kOtherMark);
  EXPECT_EQ(ServingProcesses().size(), 1u);
}

// A manager that took every target, and then refuses to keep them, keeps
// nothing: the serving process goes on serving.
TEST_F(ClipboardManagerTest, AManagerThatAsksThenRefusesLeavesTheTextServed) {
  const auto manager = Manager("asks-then-refuses");
  ASSERT_EQ(ServeText("quoted\n", kOtherMark).status, 0);
  EXPECT_EQ(manager->ReadLine(kBound), "asked, refused");
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "quoted\n");
  EXPECT_EQ(ClipboardAs(kHintTarget), kOtherMark);
  EXPECT_EQ(ServingProcesses().size(), 1u);
}

// A manager that says it saved the text without having asked for it has
// nothing to serve: the serving process goes on serving.
TEST_F(ClipboardManagerTest, AManagerThatSavesNothingLeavesTheTextServed) {
  const auto manager = Manager("pretends");
  ASSERT_EQ(ServeText("quoted\n", kOtherMark).status, 0);
  EXPECT_EQ(manager->ReadLine(kBound), "pretended");
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "quoted\n");
  EXPECT_EQ(ClipboardAs(kHintTarget), kOtherMark);
  EXPECT_EQ(ServingProcesses().size(), 1u);
}

}  // namespace
}  // namespace serve_test
