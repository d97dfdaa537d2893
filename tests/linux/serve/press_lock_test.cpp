// The display's press lock: presses that overlap take turns, so that the
// second quotes what the first left (press_fixture is a press the test tells
// when to go on). The presses have a runtime directory of their own, as on a
// desktop, so that the lock file is taken too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "linux/quoted_text.h"
#include "quoting/quoting.h"
#include "tests/linux/serve/private_x_server.h"
#include "tests/linux/serve/serving.h"

namespace serve_test {
namespace {

constexpr auto kBound = std::chrono::seconds(30);

std::string QuotedOnce(const std::string& text) {
  return std::string(
      clipquote::QuoteText(clipquote::GrowingBytes::CopyOf(text).value(), quoting::ChoosePrefix(std::string_view()))
          .value()
          .view());
}

// A directory of the build tree's, made for the test with `mode`, and gone
// with it.
class TestDirectory {
 public:
  TestDirectory(const std::string& name, mode_t mode)
      : path_(std::filesystem::absolute(name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directory(path_);
    // Not as the umask would have it.
    ::chmod(path_.c_str(), mode);
  }
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;
  ~TestDirectory() { std::filesystem::remove_all(path_); }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// XDG_RUNTIME_DIR named, for this process and the programs it starts, while
// this object lives.
class RuntimeDirectory {
 public:
  explicit RuntimeDirectory(const std::filesystem::path& path) { ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1); }
  RuntimeDirectory(const RuntimeDirectory&) = delete;
  RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;
  ~RuntimeDirectory() { ::unsetenv("XDG_RUNTIME_DIR"); }
};

// A file held with flock, as a press of another user's would hold it.
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {}
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  bool held() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int fd_;
};

std::vector<std::string> FilesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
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
  TestDirectory runtime_{"press-lock-runtime", 0700};
  RuntimeDirectory runtimeNamed_{runtime_.path()};
};

// The press before the test's took the lock file: it is there, and it is
// all that is.
TEST_F(PressLockTest, TheLockFileIsInThePrivateRuntimeDirectory) {
  const std::vector<std::string> files = FilesIn(runtime_.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files.front().ends_with(".lock")) << files.front();
}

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

// A runtime directory that another user could write into, or that is not
// itself (a link): its lock file, held there as another user's press would
// hold it, holds no press up, and none is made.
struct OpenDirectoryCase {
  const char* name;
  mode_t mode;
  bool linked;  // named by a link to a private directory
};

void PrintTo(const OpenDirectoryCase& open, std::ostream* out) { *out << open.name; }

class OpenRuntimeDirectoryTest : public PressLockTest, public testing::WithParamInterface<OpenDirectoryCase> {};

TEST_P(OpenRuntimeDirectoryTest, ItsLockFileHoldsNoPress) {
  const std::vector<std::string> ownFiles = FilesIn(runtime_.path());
  ASSERT_EQ(ownFiles.size(), 1u);
  const std::string& lockName = ownFiles.front();
  const TestDirectory open("press-lock-open", GetParam().mode);
  std::filesystem::path named = open.path();
  if (GetParam().linked) {
    named = open.path().string() + "-link";
    std::filesystem::create_directory_symlink(open.path(), named);
  }
  struct Unlinked {
    const std::filesystem::path& link;
    bool linked;
    ~Unlinked() {
      if (linked) {
        std::filesystem::remove(link);
      }
    }
  } unlinked{named, GetParam().linked};
  const HeldFile other(open.path() / lockName);
  ASSERT_TRUE(other.held());
  const RuntimeDirectory runtimeNamed(named);
  ChildProcess press({PressFixture(), "200"});
  EXPECT_EQ(press.ReadLine(kBound), "locked");
  EXPECT_EQ(press.ReadLine(kBound), "read");
  EXPECT_EQ(Finish(press), 0);
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), QuotedOnce(kOriginal));
  EXPECT_EQ(FilesIn(open.path()), std::vector<std::string>{lockName});
}

INSTANTIATE_TEST_SUITE_P(Directories, OpenRuntimeDirectoryTest,
                         testing::Values(OpenDirectoryCase{"WritableByAll", 0777, false},
                                         OpenDirectoryCase{"WritableByTheGroup", 0770, false},
                                         OpenDirectoryCase{"WritableByOthers", 0703, false},
                                         OpenDirectoryCase{"ReadableByOthers", 0755, false},
                                         OpenDirectoryCase{"ALinkToAPrivateOne", 0700, true}),
                         [](const testing::TestParamInfo<OpenDirectoryCase>& named) { return named.param.name; });

}  // namespace
}  // namespace serve_test
