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
  const std::optional<int> closeWatch = watched ? closes_.Watch(reader.get()) : std::nullopt;
  transfers_.push_back(
      {std::move(reader), bytes, std::chrono::steady_clock::now() + progress_, watched, false, closeWatch});
}

std::size_t ReaderTransfers::watchedUnderway() const {
  return closing_.size() +
         static_cast<std::size_t>(std::ranges::count_if(transfers_, [](const Transfer& each) { return each.watched; }));
}

std::vector<pollfd> ReaderTransfers::Waits() const {
  std::vector<pollfd> waits(transfers_.size());
  std::ranges::transform(transfers_, waits.begin(),
                         [](const Transfer& transfer) { return pollfd{transfer.reader.get(), POLLOUT, 0}; });
  if (!closing_.empty()) {
    waits.push_back({closes_.fd(), POLLIN, 0});
  }
  return waits;
}

ReaderTransfers::Deadline ReaderTransfers::NextBound() const {
  Deadline next = Deadline::max();
  for (const Transfer& transfer : transfers_) {
    next = std::min(next, transfer.bound);
  }
  for (const Closing& closing : closing_) {
    next = std::min(next, closing.bound);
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
  ReadersClosed(now);
  std::erase_if(transfers_, [this, now](const Transfer& each) {
    const bool ended = each.left.empty() || each.failed || each.bound <= now;
    if (ended) {
      Ended(each, now);
    }
    return ended;
  });
}

// A watched transfer's end: written whole, it is read to its end once its
// reader closes its end, after this process's (the pipe's last writer's)
// close tells the reader it has it all.
void ReaderTransfers::Ended(const Transfer& transfer, Deadline now) {
  if (!transfer.watched) {
    return;
  }
  if (!transfer.left.empty()) {
    if (transfer.closeWatch) {
      closes_.Forget(*transfer.closeWatch);
    }
    return;
  }
  if (transfer.closeWatch && !transfer.readerClosed) {
    closing_.push_back({*transfer.closeWatch, now + progress_});
  } else {
    ++watchedWritten_;
  }
}

// The readers' closes told of since the last look, and those not told of
// within their bound: a reader that keeps its end has still been written
// its text whole.
void ReaderTransfers::ReadersClosed(Deadline now) {
  if (closes_.fd() < 0) {
    return;
  }
  for (const int watch : closes_.Closed()) {
    const auto closed = std::ranges::find(closing_, watch, &Closing::watch);
    if (closed != closing_.end()) {
      ++watchedWritten_;
      closing_.erase(closed);
    }
    // One that closed before this process: it took all it wanted.
    const auto early = std::ranges::find(transfers_, std::optional<int>(watch), &Transfer::closeWatch);
    if (early != transfers_.end()) {
      early->readerClosed = true;
    }
  }
  std::erase_if(closing_, [this, now](const Closing& each) {
    const bool past = each.bound <= now;
    if (past) {
      closes_.Forget(each.watch);
      ++watchedWritten_;
    }
    return past;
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

void ReaderTransfers::Drop() {
  transfers_.clear();
  closing_.clear();
}

}  // namespace clipquote::wayland
