#include "linux/wayland/reader_transfers.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "linux/ready_within.h"
#include "linux/wayland/bounded_pipe.h"

namespace clipquote::wayland {

void ReaderTransfers::Start(OwnedFd reader, std::string_view bytes, bool watched) {
  if (bytes.empty() || !MakeNonBlocking(reader.get())) {
    return;  // closed at once: the reader has all there is, or nothing
  }
  transfers_.push_back({std::move(reader), bytes, std::chrono::steady_clock::now() + progress_, watched});
}

std::size_t ReaderTransfers::watchedUnderway() const {
  return static_cast<std::size_t>(std::ranges::count_if(transfers_, [](const Transfer& each) { return each.watched; }));
}

std::vector<pollfd> ReaderTransfers::Waits() const {
  std::vector<pollfd> waits(transfers_.size());
  std::ranges::transform(transfers_, waits.begin(),
                         [](const Transfer& transfer) { return pollfd{transfer.reader.get(), POLLOUT, 0}; });
  return waits;
}

ReaderTransfers::Deadline ReaderTransfers::NextBound() const {
  Deadline next = Deadline::max();
  for (const Transfer& transfer : transfers_) {
    next = std::min(next, transfer.bound);
  }
  return next;
}

void ReaderTransfers::WriteSome(Transfer& transfer, Deadline now) const {
  const ssize_t put = ::write(transfer.reader.get(), transfer.left.data(), transfer.left.size());
  if (put > 0) {
    transfer.left.remove_prefix(static_cast<std::size_t>(put));
    transfer.bound = now + progress_;
  } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
    transfer.failed = true;  // the reader is gone (EPIPE: SIGPIPE is the caller's to ignore)
  }
}

void ReaderTransfers::Advance(std::span<const pollfd> waits) {
  const Deadline now = std::chrono::steady_clock::now();
  // Matched by descriptor: transfers begun since Waits come after those it
  // named, and none of those has ended meanwhile.
  for (const pollfd& wait : waits) {
    const auto transfer =
        std::ranges::find_if(transfers_, [&](const Transfer& each) { return each.reader.get() == wait.fd; });
    if (wait.revents != 0 && transfer != transfers_.end()) {
      WriteSome(*transfer, now);
    }
  }
  std::erase_if(transfers_, [this, now](const Transfer& each) {
    const bool written = each.left.empty();
    watchedWritten_ += written && each.watched ? 1 : 0;
    return written || each.failed || each.bound <= now;
  });
}

void ReaderTransfers::Finish() {
  while (!empty()) {
    std::vector<pollfd> waits = Waits();
    if (::poll(waits.data(), waits.size(), PollTimeout(NextBound())) < 0) {
      for (pollfd& wait : waits) {
        wait.revents = 0;  // a signal: the bounds are looked at, and the wait goes on
      }
    }
    Advance(waits);
  }
}

}  // namespace clipquote::wayland
