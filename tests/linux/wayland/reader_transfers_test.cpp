#include "linux/wayland/reader_transfers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "linux/wayland/bounded_pipe.h"
#include "tests/linux/wayland/test_pipe.h"

namespace clipquote::wayland {
namespace {

using namespace std::chrono_literals;

// A reader that takes its transfer to the end in a thread of its own,
// `pause` between its parts.
class Reader {
 public:
  explicit Reader(ReaderTransfers& transfers, std::string_view text,
                  std::chrono::milliseconds pause = std::chrono::milliseconds::zero())
      : pipe_(MakePipe()) {
    transfers.Start(std::move(pipe_.writing), text);
    thread_ = std::thread([this, pause] { ReadParts(pause); });
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { Join(); }

  // What it got, once the transfer has ended.
  const std::string& Got() {
    Join();
    return got_;
  }

 private:
  void ReadParts(std::chrono::milliseconds pause) {
    char part[65536];
    for (;;) {
      const ssize_t count = read(pipe_.reading.get(), part, sizeof part);
      if (count <= 0) {
        return;
      }
      got_.append(part, static_cast<std::size_t>(count));
      std::this_thread::sleep_for(pause);
    }
  }

  void Join() {
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  Pipe pipe_;
  std::string got_;
  std::thread thread_;
};

TEST(ReaderTransfers, EachReaderGetsEveryByteBesideOnesThatStopOrGo) {
  std::signal(SIGPIPE, SIG_IGN);  // as in the serving process
  const std::string text = EveryByte(std::size_t{2} << 20);
  ReaderTransfers transfers(2s);
  Pipe stopped = MakePipe();  // never read: it takes the pipe's room, then nothing
  transfers.Start(std::move(stopped.writing), text);
  Pipe gone = MakePipe();
  gone.reading.reset();
  transfers.Start(std::move(gone.writing), text);
  Reader first(transfers, text);
  Reader second(transfers, text);
  transfers.Finish();
  EXPECT_TRUE(transfers.empty());
  EXPECT_EQ(first.Got(), text);
  EXPECT_EQ(second.Got(), text);
  // Dropped after its bound, its pipe closed: what it holds, then its end.
  GrowingBytes held;
  EXPECT_EQ(ReadToEnd(stopped.reading.get(), held, 5s, 5s), ReadEnd::kEnded);
  EXPECT_GT(held.size(), 0U);
  EXPECT_LT(held.size(), text.size());
  EXPECT_TRUE(held.view() == std::string_view(text).substr(0, held.size()));
}

TEST(ReaderTransfers, TheBoundIsOnEachPartNotOnTheWhole) {
  const std::string text = EveryByte(std::size_t{4} << 20);
  ReaderTransfers transfers(1500ms);
  Reader slow(transfers, text, 40ms);  // some 64 parts: longer than the bound in all
  transfers.Finish();
  EXPECT_EQ(slow.Got(), text);
}

TEST(ReaderTransfers, AnEmptyTextEndsAtOnce) {
  ReaderTransfers transfers(1h);
  Pipe pipe = MakePipe();
  transfers.Start(std::move(pipe.writing), "");
  EXPECT_TRUE(transfers.empty());
  GrowingBytes read;
  EXPECT_EQ(ReadToEnd(pipe.reading.get(), read, 5s, 5s), ReadEnd::kEnded);
  EXPECT_TRUE(read.empty());
}

// The paste is a watched transfer written whole: one whose reader went, or
// stopped, midway, is not; an unwatched one written whole is not either.
TEST(ReaderTransfers, CountsTheWatchedTransfersWrittenWhole) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::string text = EveryByte(std::size_t{1} << 20);
  ReaderTransfers transfers(500ms);
  Pipe gone = MakePipe();
  gone.reading.reset();
  transfers.Start(std::move(gone.writing), text, true);
  Pipe stopped = MakePipe();  // never read past the pipe's room
  transfers.Start(std::move(stopped.writing), text, true);
  Pipe empty = MakePipe();
  transfers.Start(std::move(empty.writing), "", true);  // no transfer at all
  EXPECT_EQ(transfers.watchedUnderway(), 2U);
  Reader unwatched(transfers, text);
  transfers.Finish();
  EXPECT_EQ(unwatched.Got(), text);
  EXPECT_EQ(transfers.watchedWritten(), 0U);
  EXPECT_EQ(transfers.watchedUnderway(), 0U);

  Pipe watched = MakePipe();
  transfers.Start(std::move(watched.writing), text, true);
  EXPECT_EQ(transfers.watchedUnderway(), 1U);
  std::thread reader([&] {
    GrowingBytes got;
    EXPECT_EQ(ReadToEnd(watched.reading.get(), got, 5s, 5s), ReadEnd::kEnded);
    EXPECT_TRUE(got.view() == text);
  });
  transfers.Finish();
  reader.join();
  EXPECT_EQ(transfers.watchedWritten(), 1U);
  EXPECT_EQ(transfers.watchedUnderway(), 0U);
}

}  // namespace
}  // namespace clipquote::wayland
