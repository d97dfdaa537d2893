// A password manager's secret, served for its lifetime only (serve_fixture,
// with a lifetime of the test's), then gone from the clipboard; every other
// text served until another program copies.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "tests/linux/serve/private_x_server.h"
#include "tests/linux/serve/serving.h"
#include "tests/linux/serve/serving_processes.h"
#include "tests/linux/serve/test_x_client.h"

namespace serve_test {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLifetime = 300ms;
// A lifetime that is a bound on the test's own next step: a copy, or a read
// that begins, before the end, however busy the machine.
constexpr std::chrono::milliseconds kLifetimeToActIn = 3s;
// Bounds on waits for the serving process, never a measure of it.
constexpr auto kBound = std::chrono::seconds(30);

// Long enough after `lifetime` for a serving process that was to empty the
// clipboard to have done so, on a machine that is not too busy: a faulty
// one is then caught, a correct one never fails.
constexpr std::chrono::milliseconds WellAfter(std::chrono::milliseconds lifetime) { return 5 * lifetime; }

// The serving processes of serve_fixture on the test's display.
std::vector<pid_t> ServingProcesses(const PrivateXServer& server) {
  return ProcessesOn(ServeFixture(), server.display());
}

Outcome ServeWithLifetime(std::string_view text, const std::optional<std::string>& hint,
                          std::chrono::milliseconds lifetime = kLifetime) {
  std::vector<std::string> argv = {ServeFixture(), std::to_string(lifetime.count())};
  if (hint) {
    argv.push_back(*hint);
  }
  return Run(argv, text);
}

// Whether `done` holds within `bound`, looked at again and again.
bool Within(std::chrono::milliseconds bound, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

bool EmptiedWithin(TestXClient& client, std::chrono::milliseconds bound) {
  return Within(bound, [&] { return client.ClipboardOwner() == XCB_WINDOW_NONE; });
}

// Whether every serving process on `server` has ended within `bound`: looked
// for afterwards, as one that serves a short while may end before it is
// seen.
bool NoneServesWithin(const PrivateXServer& server, std::chrono::milliseconds bound) {
  return Within(bound, [&] { return ServingProcesses(server).empty(); });
}

struct MarkCase {
  const char* name;
  std::optional<std::string> hint;
  bool expires;
};

void PrintTo(const MarkCase& mark, std::ostream* out) { *out << mark.name; }

class SecretLifetimeTest : public testing::TestWithParam<MarkCase> {
 protected:
  PrivateXServer server_;
  TestXClient client_;
};

TEST_P(SecretLifetimeTest, ASecretIsGoneAfterItsLifetimeAndEveryOtherTextStays) {
  ASSERT_EQ(ServeWithLifetime(">hunter2", GetParam().hint).status, 0);
  if (GetParam().expires) {
    EXPECT_TRUE(EmptiedWithin(client_, kBound)) << "the secret is still on the clipboard";
    EXPECT_TRUE(NoneServesWithin(server_, kBound));
    EXPECT_EQ(ClipboardAs("UTF8_STRING"), std::nullopt);
  } else {
    const std::vector<pid_t> serving = ServingProcesses(server_);
    ASSERT_EQ(serving.size(), 1u);
    std::this_thread::sleep_for(WellAfter(kLifetime));
    EXPECT_EQ(ClipboardAs("UTF8_STRING"), ">hunter2");
    EXPECT_EQ(ClipboardAs(kHintTarget), GetParam().hint);
    EXPECT_EQ(ServingProcesses(server_), serving);
  }
}

INSTANTIATE_TEST_SUITE_P(Marks, SecretLifetimeTest,
                         testing::Values(MarkCase{"MarkedSecret", "secret", true},
                                         MarkCase{"OtherMarkValue", "not a secret", false},
                                         MarkCase{"SecretAndMore", "secret\n", false}, MarkCase{"EmptyMark", "", false},
                                         MarkCase{"NoMark", std::nullopt, false}),
                         [](const testing::TestParamInfo<MarkCase>& param) { return param.param.name; });

class SecretEndTest : public testing::Test {
 protected:
  PrivateXServer server_;
};

// The newest copy wins: the secret's end takes nothing from it.
TEST_F(SecretEndTest, ACopyMadeBeforeTheEndStays) {
  TestXClient copier;
  ASSERT_EQ(ServeWithLifetime(">hunter2", "secret", kLifetimeToActIn).status, 0);
  const auto served = std::chrono::steady_clock::now();
  ASSERT_TRUE(copier.TakeClipboard());
  EXPECT_TRUE(NoneServesWithin(server_, kBound));
  std::this_thread::sleep_until(served + kLifetimeToActIn + WellAfter(kLifetime));
  EXPECT_EQ(copier.ClipboardOwner(), copier.window());
}

// Larger than the largest request the server takes: the secret goes in
// pieces (INCR), and the reader takes the rest once the clipboard is empty.
TEST_F(SecretEndTest, AReadUnderWayAtTheEndEndsWhole) {
  std::string text(40'000'000, 'x');
  for (std::size_t i = 0; i < text.size(); i += 4096) {
    text[i] = static_cast<char>('a' + i / 4096 % 26);
  }
  TestXClient reader;
  TestXClient watcher;
  ASSERT_EQ(ServeWithLifetime(text, "secret", kLifetimeToActIn).status, 0);
  const TestXClient::Read read = reader.ReadClipboard("UTF8_STRING", [&] { return EmptiedWithin(watcher, kBound); });
  EXPECT_TRUE(read.inPieces);
  EXPECT_EQ(read.bytes.size(), text.size());
  EXPECT_TRUE(read.bytes == text) << "the text came back with other bytes";
  EXPECT_EQ(watcher.ClipboardOwner(), xcb_window_t{XCB_WINDOW_NONE});
  EXPECT_TRUE(NoneServesWithin(server_, kBound));
}

}  // namespace
}  // namespace serve_test
