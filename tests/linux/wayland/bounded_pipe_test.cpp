/*
 * Runs ReadToEnd on real pipes and checks both the bytes delivered and the reason given for
 * stopping. The first duration bounds the wait for any bytes, the second a silence after some have
 * come. Tests that expect a timeout shorten just the bound they are about.
 */
#include "linux/wayland/bounded_pipe.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/linux/wayland/test_pipe.h"

namespace clipquote::wayland {
namespace {

using namespace std::chrono_literals;

TEST(ReadToEnd, TakesEveryByteAsWritten) {
  // EveryByte appends three bytes, so size 0 still writes three. The 3 MiB text exceeds a pipe's
  // default room, so its writer blocks until someone reads and needs its own thread.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3} << 20}) {
    Pipe pipe = MakePipe();
    const std::string written = EveryByte(size);
    std::thread writer([&] {
      Write(pipe.writing.get(), written);
      // The reader sees the end only once the writing descriptor is closed.
      pipe.writing.reset();
    });
    GrowingBytes read;
    EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s), ReadEnd::kEnded);
    writer.join();
    EXPECT_TRUE(read.view() == written) << size;
  }
}

// Each part as it comes, in order, several of them for an output larger
// than the pipe; a part that finds no room ends the reading.
TEST(ReadToEnd, HandsOverEachPartInOrderUntilOneFindsNoRoom) {
  Pipe pipe = MakePipe();
  const std::string written = EveryByte(std::size_t{3} << 20);
  std::thread writer([&] {
    Write(pipe.writing.get(), written);
    pipe.writing.reset();
  });
  std::string taken;
  std::size_t parts = 0;
  const auto take = [&](std::string_view part) {
    EXPECT_FALSE(part.empty());
    taken += part;
    ++parts;
    return true;
  };
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), take, 5s, 5s), ReadEnd::kEnded);
  writer.join();
  EXPECT_TRUE(taken == written);
  EXPECT_GT(parts, 1U);

  // The writing end stays open here, so the reading stops because the part was refused, not
  // because the output ended.
  Pipe refused = MakePipe();
  Write(refused.writing.get(), "first part");
  EXPECT_EQ(ReadToEnd(refused.reading.get(), [](std::string_view) { return false; }, 5s, 5s), ReadEnd::kNoMemory);
}

TEST(ReadToEnd, AnEmptyOutputEnds) {
  Pipe pipe = MakePipe();
  pipe.writing.reset();
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s), ReadEnd::kEnded);
  EXPECT_TRUE(read.empty());
}

TEST(ReadToEnd, AWriterThatSendsNothingHasNotBegun) {
  // The pipe keeps its writing end open, so the reader meets silence rather than an end.
  Pipe pipe = MakePipe();
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 50ms, 5s), ReadEnd::kNoFirstBytes);
}

TEST(ReadToEnd, AWriterThatStopsMidwayHasStalled) {
  Pipe pipe = MakePipe();
  Write(pipe.writing.get(), "first part");
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 50ms), ReadEnd::kStalled);
  // What arrived before the stall stays in the buffer.
  EXPECT_EQ(read.view(), "first part");
}

}  // namespace
}  // namespace clipquote::wayland
