/*
 * Carries a short exchange of one-letter words over a stream socket pair. The press speaks with
 * KeysSent or NoKeys, which AwaitKeys reads; the serving process sends any number of StillTaking
 * marks and then one result, Taken or NotTaken, which AwaitResult reads. A stream keeps no message
 * bounds, so a reason in plain text runs to the end of what its sender wrote, and each side shuts
 * down its writing half after its last word.
 */
#include "linux/paste_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "linux/ready_within.h"

namespace clipquote {
namespace {

constexpr char kKeysSent = 'K';
constexpr char kNoKeys = 'G';
constexpr char kStillTaking = '.';
constexpr char kTaken = 'T';
constexpr char kNotTaken = 'N';

// The descriptor becomes -1 as it is closed, so a second call, as from the destructor after
// CloseServingEnd, does nothing.
void CloseIfOpen(int& descriptor) {
  if (descriptor >= 0) {
    ::close(std::exchange(descriptor, -1));
  }
}

// What is read from `descriptor` until it closes, or `deadline` passes
// (then `ended` is false).
std::string ReadUntil(int descriptor, std::chrono::steady_clock::time_point deadline, bool& ended) {
  std::string said;
  char chunk[512];
  ended = false;
  while (ReadyBefore(descriptor, POLLIN, deadline)) {
    const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // A read error other than EINTR ends the wait just as the other end's close does.
    if (got <= 0) {
      ended = true;
      return said;
    }
    said.append(chunk, static_cast<std::size_t>(got));
  }
  return said;
}

void Say(int descriptor, std::string_view word) {
  while (!word.empty()) {
    // Never a signal: the other end gone is a word not heard.
    const ssize_t put = ::send(descriptor, word.data(), word.size(), MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return;
    }
    // A send may take only part of the word; the rest goes in the next round.
    word.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace

std::optional<PasteChannel> PasteChannel::Make() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return std::nullopt;
  }
  return PasteChannel(ends[0], ends[1]);
}

PasteChannel::PasteChannel(PasteChannel&& other) noexcept
    : pressEnd_(std::exchange(other.pressEnd_, -1)), servingEnd_(std::exchange(other.servingEnd_, -1)) {}

PasteChannel::~PasteChannel() {
  CloseIfOpen(pressEnd_);
  CloseIfOpen(servingEnd_);
}

// While the press holds this copy, a serving process that dies without a result causes no end of
// file, and AwaitResult would wait out its bound.
void PasteChannel::CloseServingEnd() { CloseIfOpen(servingEnd_); }

void PasteChannel::KeysSent() {
  Say(pressEnd_, std::string_view(&kKeysSent, 1));
  // The press says nothing more: the serving process may read to the end.
  ::shutdown(pressEnd_, SHUT_WR);
}

void PasteChannel::NoKeys(std::string_view why) {
  Say(pressEnd_, std::string_view(&kNoKeys, 1));
  Say(pressEnd_, why);
  ::shutdown(pressEnd_, SHUT_WR);
}

std::optional<std::string> PasteChannel::AwaitKeys(std::chrono::steady_clock::time_point deadline) {
  bool ended = false;
  const std::string said = ReadUntil(servingEnd_, deadline, ended);
  // The first byte alone settles it, even if the deadline passed before the end was seen.
  if (!said.empty() && said.front() == kKeysSent) {
    return std::nullopt;
  }
  // A reason counts only once the end was seen, since before that it may be cut short.
  if (!said.empty() && said.front() == kNoKeys && ended) {
    return said.substr(1);
  }
  return ended ? "clipquote-paste ended before it sent the paste keys"
               : "clipquote-paste did not send the paste keys in time";
}

void PasteChannel::StillTaking() { Say(servingEnd_, std::string_view(&kStillTaking, 1)); }

void PasteChannel::Taken() {
  Say(servingEnd_, std::string_view(&kTaken, 1));
  ::shutdown(servingEnd_, SHUT_WR);
}

void PasteChannel::NotTaken(ExitStatus status, std::string_view why) {
  // The status travels as a single byte, which AwaitResult casts back.
  const char marked[] = {kNotTaken, static_cast<char>(status)};
  Say(servingEnd_, std::string_view(marked, sizeof marked));
  Say(servingEnd_, why);
  ::shutdown(servingEnd_, SHUT_WR);
}

PressResult PasteChannel::AwaitResult(std::chrono::milliseconds bound) {
  std::string said;
  char chunk[512];
  for (;;) {
    if (!ReadyWithin(pressEnd_, POLLIN, bound)) {
      return Failed(ExitStatus::kNotPasted, "the quoted text's serving process said nothing for " +
                                                std::to_string(bound.count()) + " ms: the paste was not waited for");
    }
    const ssize_t got = ::read(pressEnd_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    said.append(chunk, static_cast<std::size_t>(got));
  }
  // Marks may arrive run together with the result: in "..T" the search stops at index 2.
  const std::size_t result = said.find_first_not_of(kStillTaking);
  if (result == std::string::npos) {
    return Failed(ExitStatus::kNotPasted, "the quoted text's serving process ended before the paste");
  }
  if (said[result] == kTaken) {
    return Succeeded();
  }
  // For ".N", a status byte and "x", result is 1, the status is at 2 and the reason starts at 3;
  // an N without its status falls through.
  if (said[result] == kNotTaken && said.size() >= result + 2) {
    return Failed(static_cast<ExitStatus>(said[result + 1]), said.substr(result + 2));
  }
  return Failed(ExitStatus::kNotPasted, "the quoted text's serving process said what it cannot say");
}

}  // namespace clipquote
