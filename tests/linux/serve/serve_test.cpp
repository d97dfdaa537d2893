// The serving of a text on the X clipboard (clipquote-serve, as every press
// serves), read back by another X client (xclip) on an X server of the
// test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/linux/serve/private_x_server.h"
#include "tests/linux/serve/serving.h"
#include "tests/linux/serve/serving_processes.h"
#include "tests/linux/serve/test_x_client.h"

namespace serve_test {
namespace {

using namespace std::string_literals;

constexpr auto kEndBound = std::chrono::seconds(10);
// How long the serving process waits for a reader to take its next piece.
constexpr auto kStalledReaderBound = std::chrono::seconds(10);

// A set, so that neither the order of the lines nor a repeated one counts in a comparison.
std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.insert(line);
  }
  return lines;
}

struct ServedCase {
  const char* name;
  std::string text;
  std::optional<std::string> hint;
  std::string latin1;  // what STRING gives
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const ServedCase& served, std::ostream* out) { *out << served.name; }

// Serves the case's text before each test, between two readings of the server's clock. The server
// is declared before the client because it sets DISPLAY, and it outlives the client for the same
// reason of order.
class ServedTargetsTest : public testing::TestWithParam<ServedCase> {
 protected:
  void SetUp() override {
    before_ = client_.ServerTime();
    ASSERT_EQ(ServeText(GetParam().text, GetParam().hint).status, 0);
    after_ = client_.ServerTime();
  }

  PrivateXServer server_;
  TestXClient client_;
  xcb_timestamp_t before_ = 0;
  xcb_timestamp_t after_ = 0;
};

TEST_P(ServedTargetsTest, EveryTextTargetGivesTheTextInItsEncoding) {
  for (const char* target : kTextTargets) {
    EXPECT_EQ(ClipboardAs(target), target == "STRING"s ? GetParam().latin1 : GetParam().text) << target;
  }
}

TEST_P(ServedTargetsTest, TheHintIsThereExactlyWhenGiven) { EXPECT_EQ(ClipboardAs(kHintTarget), GetParam().hint); }

TEST_P(ServedTargetsTest, TargetsNameWhatIsServed) {
  std::set<std::string> expected = {"TARGETS", "TIMESTAMP", "MULTIPLE"};
  expected.insert(std::begin(kTextTargets), std::end(kTextTargets));
  if (GetParam().hint) {
    expected.insert(kHintTarget);
  }
  // Equal sets are asked for, so a target too many fails as well as one too few. A failed read
  // becomes an empty set, which fails too.
  EXPECT_EQ(Lines(ClipboardAs("TARGETS").value_or("")), expected);
}

TEST_P(ServedTargetsTest, TimestampIsTheServersTimeOfTakingTheClipboard) {
  const std::optional<std::string> timestamp = ClipboardAs("TIMESTAMP");
  ASSERT_TRUE(timestamp);
  const std::uint64_t taken = std::stoull(*timestamp);
  // Both bounds are inclusive, as the clock counts milliseconds and the readings may fall in the
  // same one.
  EXPECT_GE(taken, before_);
  EXPECT_LE(taken, after_);
}

TEST_P(ServedTargetsTest, ManyTargetsAskedAtOnceGiveEachItsOwn) {
  const auto values = client_.ClipboardAsMultiple({"UTF8_STRING", kHintTarget, "image/png", "STRING"});
  ASSERT_TRUE(values);
  const std::vector<std::optional<std::string>> expected = {GetParam().text, GetParam().hint, std::nullopt,
                                                            GetParam().latin1};
  EXPECT_EQ(*values, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ServedTargetsTest,
    testing::Values(ServedCase{"EveryByteKept", "a\r\nb\n caf\xE9 \0 c\n"s, "secret", "a\r\nb\n caf? \0 c\n"s},
                    ServedCase{"NoHint", "> quoted\n", std::nullopt, "> quoted\n"},
                    ServedCase{"BeyondLatin1", ">caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x98\x80\n", std::nullopt,
                               ">caf\xE9 ? ?\n"},
                    ServedCase{"HintOfOddBytes", "x", "\0\xFF\r\n"s, "x"}, ServedCase{"EmptyHint", "x", "", "x"}),
    [](const testing::TestParamInfo<ServedCase>& param) { return param.param.name; });

class ServeTest : public testing::Test {
 protected:
  // Limited to this server's display, so that serving processes on other displays are not counted.
  std::vector<pid_t> ServingProcesses() const { return ProcessesOn(ServeProgram(), server_.display()); }

  PrivateXServer server_;
};

// Larger than the largest request the server takes: the text goes in pieces
// (INCR), each taken before the next.
std::string HundredMegabytes() {
  std::string text(100'000'000, '\0');
  std::mt19937_64 bytes(25);
  for (std::size_t i = 0; i + 8 <= text.size(); i += 8) {
    const std::uint64_t value = bytes();
    std::memcpy(&text[i], &value, 8);
  }
  return text;
}

TEST_F(ServeTest, HundredMegabytesArriveExactly) {
  const std::string text = HundredMegabytes();
  ASSERT_EQ(ServeText(text).status, 0);
  const std::optional<std::string> read = ClipboardAs("UTF8_STRING");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), text.size());
  EXPECT_TRUE(*read == text) << "the text came back with other bytes";
}

// A paste under way when another program copies still gets the whole text;
// the serving process ends once it has.
TEST_F(ServeTest, AReadUnderWayWhenAnotherClientCopiesEndsWhole) {
  const std::string text = HundredMegabytes();
  ASSERT_EQ(ServeText(text).status, 0);
  const std::vector<pid_t> serving = ServingProcesses();
  ASSERT_EQ(serving.size(), 1u);
  TestXClient reader;
  TestXClient copier;
  const TestXClient::Read read = reader.ReadClipboard("UTF8_STRING", [&] { return copier.TakeClipboard(); });
  EXPECT_TRUE(read.inPieces);
  EXPECT_EQ(read.bytes.size(), text.size());
  EXPECT_TRUE(read.bytes == text) << "the text came back with other bytes";
  EXPECT_TRUE(EndsWithin(serving.front(), kEndBound));
}

// A reader that goes away in the middle leaves the text to the next.
TEST_F(ServeTest, AReaderThatLeavesMidWayLeavesTheTextToOthers) {
  const std::string text = HundredMegabytes();
  ASSERT_EQ(ServeText(text).status, 0);
  EXPECT_TRUE(TestXClient().ReadClipboard("UTF8_STRING", [] { return false; }).inPieces);
  const std::optional<std::string> read = ClipboardAs("UTF8_STRING");
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == text) << "the text came back with other bytes";
}

// A megabyte, more than readers take in one property (Tk 400,000 bytes),
// goes in pieces; a reader that stops taking them holds up no other, and
// keeps the serving process no longer than the bound on its next piece
// once another client has copied.
TEST_F(ServeTest, AReaderThatStopsHoldsUpNoOther) {
  const std::string text(1'000'000, 'x');
  ASSERT_EQ(ServeText(text).status, 0);
  const std::vector<pid_t> serving = ServingProcesses();
  ASSERT_EQ(serving.size(), 1u);
  TestXClient stopped;
  const TestXClient::Read read = stopped.ReadClipboard("UTF8_STRING", [&] {
    const TestXClient::Read other = TestXClient().ReadClipboard("UTF8_STRING");
    EXPECT_TRUE(other.bytes == text) << "another reader got " << other.bytes.size() << " bytes";
    EXPECT_TRUE(TestXClient().TakeClipboard());
    EXPECT_TRUE(EndsWithin(serving.front(), kStalledReaderBound + kEndBound));
    return false;
  });
  EXPECT_TRUE(read.inPieces);
}

TEST_F(ServeTest, ServingEndsWhenAnotherClientTakesTheClipboard) {
  ASSERT_EQ(ServeText("served").status, 0);
  // Listed before the other client takes the clipboard, while the process is still sure to be
  // found.
  const std::vector<pid_t> serving = ServingProcesses();
  ASSERT_EQ(serving.size(), 1u);
  TestXClient other;
  ASSERT_TRUE(other.TakeClipboard());
  EXPECT_TRUE(EndsWithin(serving.front(), kEndBound));
}

// Each serve takes the clipboard from the one before, which ends.
TEST_F(ServeTest, AHundredServesLeaveOneServingProcess) {
  std::set<pid_t> earlier;
  std::optional<pid_t> current;
  for (int serve = 0; serve < 100; ++serve) {
    ASSERT_EQ(ServeText("serve " + std::to_string(serve)).status, 0);
    // A process that lost the clipboard may still be listed while it ends. After serve 1 the list
    // may hold A and B; A is in the earlier set by then, so B alone becomes the current one.
    if (current) {
      earlier.insert(*current);
    }
    current.reset();
    for (const pid_t process : ServingProcesses()) {
      if (!earlier.contains(process)) {
        ASSERT_FALSE(current) << "two new serving processes";
        current = process;
      }
    }
    ASSERT_TRUE(current) << "no serving process";
  }
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "serve 99");
  for (const pid_t process : earlier) {
    EXPECT_TRUE(EndsWithin(process, kEndBound)) << "process " << process;
  }
  // Exact only because the loop above has waited for the earlier processes to end.
  EXPECT_EQ(ServingProcesses(), std::vector<pid_t>{*current});
}

TEST_F(ServeTest, AnEmptyTextLeavesTheClipboardAsItWas) {
  ASSERT_EQ(ServeText("original").status, 0);
  EXPECT_EQ(ServeText("").status, 0);
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "original");
  // The one process left is the first text's.
  EXPECT_EQ(ServingProcesses().size(), 1u);
}

// On a server that takes one more client only, clipquote-serve's own
// connection takes that one, and the serving process's is turned away.
TEST(ServeFailureTest, AClipboardThatCannotBeTakenFailsAndTheOriginalStays) {
  PrivateXServer server({"-maxclients", "64"});
  ASSERT_EQ(ServeText("original").status, 0);
  std::vector<std::unique_ptr<TestXClient>> clients;
  try {
    // Connects clients until the server turns one away, which ends the loop by the exception.
    for (;;) {
      clients.push_back(std::make_unique<TestXClient>());
    }
  } catch (const std::runtime_error&) {
  }
  // The first client watches the last one's window go, so they must be two different clients.
  ASSERT_GE(clients.size(), 2u);
  const xcb_window_t last = clients.back()->window();
  clients.pop_back();
  // Its window gone, which the server destroys as it frees the client's
  // place, that place is free.
  ASSERT_TRUE(clients.front()->EndsWithin(last, kEndBound));
  const Outcome failed = ServeText("quoted");
  // Frees the places before the clipboard is read, as xclip needs a connection of its own.
  clients.clear();
  EXPECT_EQ(failed.status, 6);
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), "original");
}

TEST(ServeWithoutDisplayTest, SaysThereIsNoClipboard) {
  setenv("DISPLAY", ":99999", 1);
  EXPECT_EQ(ServeText("text").status, 10);
  unsetenv("DISPLAY");
}

}  // namespace
}  // namespace serve_test
