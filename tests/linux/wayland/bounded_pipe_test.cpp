/*
 * Tests reading a pipe to its end and writing all of a text to one, each under time bounds. Both
 * ends live in the test's process, so a test plays the other side itself: it closes its end,
 * leaves it idle, or moves the bytes on a second thread when they are more than a pipe holds.
 */
#include "linux/wayland/bounded_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "linux/wayland/owned_fd.h"

namespace clipquote::wayland {
namespace {

using namespace std::chrono_literals;

struct Pipe {
  OwnedFd reading;
  OwnedFd writing;
};

Pipe MakePipe() {
  int ends[2];
  EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
  return {OwnedFd(ends[0]), OwnedFd(ends[1])};
}

// One write may take only part of the bytes, so it goes on with the rest.
void Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    ASSERT_GT(put, 0);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

// Bytes of every value, CR LF, NUL and bytes that are not UTF-8 among them,
// over several of the reader's parts.
std::string EveryByte(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    // i * 7 alone repeats every 256 bytes; i / 251 shifts the pattern, so a lost or doubled part
    // shows. Byte 0 is 0, while byte 256 is (1792 + 1) % 256 = 1.
    bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
  }
  return bytes + "\r\n\xE9";
}

TEST(ReadToEnd, TakesEveryByteAsWritten) {
  // Size 0 still writes the three closing bytes of EveryByte; a truly empty output has its own
  // test below.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3} << 20}) {
    Pipe pipe = MakePipe();
    const std::string written = EveryByte(size);
    std::thread writer([&] {
      Write(pipe.writing.get(), written);
      // The reader sees the end only when the last writing end is closed.
      pipe.writing.reset();
    });
    std::string read;
    EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s), ReadEnd::kEnded);
    writer.join();
    EXPECT_EQ(read, written) << size;
  }
}

TEST(ReadToEnd, AnEmptyOutputEnds) {
  Pipe pipe = MakePipe();
  pipe.writing.reset();
  std::string read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s), ReadEnd::kEnded);
  EXPECT_TRUE(read.empty());
}

// The writing end stays open, so there is no end to read and the first bound, 50ms, runs out.
TEST(ReadToEnd, AWriterThatSendsNothingHasNotBegun) {
  Pipe pipe = MakePipe();
  std::string read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 50ms, 5s), ReadEnd::kNoFirstBytes);
}

// Here the short bound is the second one, which applies once bytes have come.
TEST(ReadToEnd, AWriterThatStopsMidwayHasStalled) {
  Pipe pipe = MakePipe();
  Write(pipe.writing.get(), "first part");
  std::string read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 50ms), ReadEnd::kStalled);
  EXPECT_EQ(read, "first part");
}

// 1 MiB is more than a pipe holds by default, so the writing must wait for a reader that never
// reads.
TEST(WriteAll, AReaderThatTakesNothingStallsTheWriter) {
  Pipe pipe = MakePipe();
  EXPECT_FALSE(WriteAll(pipe.writing.get(), std::string(1 << 20, 'x'), 50ms));
}

TEST(WriteAll, AReaderGoneEndsTheWriting) {
  Pipe pipe = MakePipe();
  pipe.reading.reset();
  // By default SIGPIPE would end the test program; ignored, it lets the write fail with an error.
  // It stays ignored for the rest of the process.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(WriteAll(pipe.writing.get(), "text", 5s));
}

TEST(WriteAll, AReaderGetsEveryByte) {
  Pipe pipe = MakePipe();
  const std::string written = EveryByte(std::size_t{2} << 20);
  std::string read;
  std::thread reader([&] { ReadToEnd(pipe.reading.get(), read, 5s, 5s); });
  EXPECT_TRUE(WriteAll(pipe.writing.get(), written, 5s));
  // Closed before the join, as the reader ends on the closed pipe and would otherwise wait out its
  // bound.
  pipe.writing.reset();
  reader.join();
  EXPECT_EQ(read, written);
}

}  // namespace
}  // namespace clipquote::wayland
