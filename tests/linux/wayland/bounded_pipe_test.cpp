#include "linux/wayland/bounded_pipe.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/linux/wayland/test_pipe.h"

namespace clipquote::wayland {
namespace {

using namespace std::chrono_literals;

TEST(ReadToEnd, TakesEveryByteAsWritten) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3} << 20}) {
    Pipe pipe = MakePipe();
    const std::string written = EveryByte(size);
    std::thread writer([&] {
      Write(pipe.writing.get(), written);
      pipe.writing.reset();
    });
    GrowingBytes read;
    EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s), ReadEnd::kEnded);
    writer.join();
    EXPECT_TRUE(read.view() == written) << size;
  }
}

// Each part, told as it comes, may be changed in place and grown: here each
// byte is doubled, over the part itself, as the quoting rewrites a part.
TEST(ReadToEnd, EachPartIsToldFromWhereItBeginsAndMayBeRewritten) {
  Pipe pipe = MakePipe();
  const std::string written = EveryByte(std::size_t{3} << 20);
  std::thread writer([&] {
    // In parts with pauses, so that the reader sees several.
    for (std::size_t at = 0; at < written.size(); at += 300000) {
      Write(pipe.writing.get(), std::string_view(written).substr(at, 300000));
      std::this_thread::sleep_for(2ms);
    }
    pipe.writing.reset();
  });
  GrowingBytes read;
  std::size_t parts = 0;
  std::size_t partsRead = 0;
  const auto doubled = [&](std::size_t start) {
    EXPECT_EQ(start, 2 * partsRead);
    const std::size_t length = read.size() - start;
    char* room = read.SpareRoom(length);
    if (room == nullptr) {
      return false;
    }
    for (std::size_t i = length; i > 0; --i) {
      read.data()[start + 2 * i - 1] = read.data()[start + i - 1];
      read.data()[start + 2 * i - 2] = read.data()[start + i - 1];
    }
    read.Extend(length);
    partsRead += length;
    ++parts;
    return true;
  };
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s, doubled), ReadEnd::kEnded);
  writer.join();
  std::string expected;
  for (const char byte : written) {
    expected.append(2, byte);
  }
  EXPECT_TRUE(read.view() == expected);
  EXPECT_GT(parts, 1U);
}

TEST(ReadToEnd, APartWithoutRoomEndsTheReading) {
  Pipe pipe = MakePipe();
  Write(pipe.writing.get(), "first part");
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s, [](std::size_t) { return false; }), ReadEnd::kNoMemory);
}

TEST(ReadToEnd, AnEmptyOutputEnds) {
  Pipe pipe = MakePipe();
  pipe.writing.reset();
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s), ReadEnd::kEnded);
  EXPECT_TRUE(read.empty());
}

TEST(ReadToEnd, AWriterThatSendsNothingHasNotBegun) {
  Pipe pipe = MakePipe();
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 50ms, 5s), ReadEnd::kNoFirstBytes);
}

TEST(ReadToEnd, AWriterThatStopsMidwayHasStalled) {
  Pipe pipe = MakePipe();
  Write(pipe.writing.get(), "first part");
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 50ms), ReadEnd::kStalled);
  EXPECT_EQ(read.view(), "first part");
}

}  // namespace
}  // namespace clipquote::wayland
