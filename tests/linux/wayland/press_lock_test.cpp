// The Wayland press lock's file: beside the display's socket, in a
// directory of the user's own that is closed to others, and nowhere else.
#include "linux/wayland/press_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace clipquote::wayland {
namespace {

using namespace std::chrono_literals;

constexpr auto kShortBound = 50ms;

struct LockCase {
  const char* name;
  mode_t mode;    // of the socket's directory
  bool absolute;  // WAYLAND_DISPLAY a path, not a name in XDG_RUNTIME_DIR
  bool locks;     // whether presses take turns there
};

void PrintTo(const LockCase& lock, std::ostream* out) { *out << lock.name; }

class PressLockFileTest : public testing::TestWithParam<LockCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(directory_);
    ::chmod(directory_.c_str(), GetParam().mode);
    const std::string socket = "wayland-test";
    if (GetParam().absolute) {
      ::setenv("WAYLAND_DISPLAY", (directory_ / socket).c_str(), 1);
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", directory_.c_str(), 1);
    }
  }
  void TearDown() override {
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(directory_);
  }

  const std::filesystem::path directory_ =
      std::filesystem::absolute("wayland-press-lock-" + std::to_string(::getpid()));
  const std::filesystem::path lockFile_ = directory_ / "wayland-test-clipquote.lock";
};

TEST_P(PressLockFileTest, PressesTakeTurnsOnlyInAPrivateDirectory) {
  const auto first = PressLock::Take(kShortBound);
  ASSERT_TRUE(first.has_value()) << first.error().why;
  EXPECT_EQ(std::filesystem::exists(lockFile_), GetParam().locks);
  const auto second = PressLock::Take(kShortBound);
  if (GetParam().locks) {
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error().status, ExitStatus::kClipboardBusy);
  } else {
    EXPECT_TRUE(second.has_value());
  }
}

// Another user's press, holding a lock file in a directory open to it,
// holds no press of this user's up.
TEST_P(PressLockFileTest, AFileHeldByAnotherHoldsUpOnlyInAPrivateDirectory) {
  const int other = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  const auto press = PressLock::Take(kShortBound);
  ::close(other);
  EXPECT_EQ(press.has_value(), !GetParam().locks);
}

INSTANTIATE_TEST_SUITE_P(Directories, PressLockFileTest,
                         testing::Values(LockCase{"RuntimeDirectory", 0700, false, true},
                                         LockCase{"BesideAnAbsoluteSocket", 0700, true, true},
                                         LockCase{"RuntimeDirectoryWritableByAll", 0777, false, false},
                                         LockCase{"RuntimeDirectoryOfTheGroup", 0770, false, false},
                                         LockCase{"AbsoluteSocketWritableByAll", 0777, true, false}),
                         [](const testing::TestParamInfo<LockCase>& named) { return named.param.name; });

}  // namespace
}  // namespace clipquote::wayland
